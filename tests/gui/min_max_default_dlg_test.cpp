/*
 * Tests the dialog that asks for a whole number within a range, opened through RunThreads for the
 * range 1 to 50 with default 20 and the caller's value as the start value. Each test registers a
 * WhenModalShown callback before the call that runs the dialog. The callback checks the open
 * dialog, edits its text field and clicks a button from inside the modal loop. The test then
 * checks what the run returns: a number, or nullopt after Cancel.
 */
#include "ui/min_max_default_dlg.h"

#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialog_test_fixture.h"
#include "gui_test_support.h"
#include "modal_driver.h"

namespace {

class MinMaxDefaultDlgTest : public DialogTest {};

// Returns the first wxTextCtrl among the dialog's direct children, so every test edits that field.
wxTextCtrl* Edit(wxDialog& dialog) {
    return FirstChild<wxTextCtrl>(dialog);
}

// Looks only at direct children and needs an exact label match, so a label inside a nested panel
// would not be found.
bool HasLabel(wxDialog& dialog, const wxString& text) {
    for (wxWindow* child : dialog.GetChildren()) {
        auto* label = dynamic_cast<wxStaticText*>(child);
        if (label && label->GetLabel() == text)
            return true;
    }
    return false;
}

std::optional<int> RunThreads(int value) {
    return RunMinMaxDefault(nullptr, UiText(256), UiText(257), value, 1, 50, 20);
}

TEST_F(MinMaxDefaultDlgTest, OkLimitsTheValueIntoTheRange) {
    struct Case {
        const char* name;
        const char* typed;
        int expected;
    };
    // Typed values outside the range come back as the nearest limit: 80 yields 50 and 0 yields 1,
    // while 12 lies inside and is returned unchanged.
    const Case cases[] = {{"80 gives 50", "80", 50}, {"0 gives 1", "0", 1}, {"12", "12", 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Registered before RunThreads so the driver is waiting when the modal loop starts;
        // capturing c by reference holds because RunThreads returns only after the dialog has
        // closed.
        WhenModalShown([&c](wxDialog& dialog) {
            EXPECT_EQ(dialog.GetTitle(), "Edit Max. Threads");
            EXPECT_TRUE(HasLabel(dialog, "Please enter a value between 1 and 50."));
            EXPECT_TRUE(HasLabel(dialog, "Max. Threads"));
            EXPECT_EQ(Edit(dialog)->GetValue(), "20");
            // Only the first case saves a screenshot, taken before the field is edited, so it
            // shows the dialog as it opened.
            if (c.expected == 50)
                SaveScreenshot(dialog, "min_max_default");
            Edit(dialog)->SetValue(c.typed);
            ClickButton(dialog, wxID_OK);
        });
        EXPECT_EQ(RunThreads(20), c.expected);
    }
}

TEST_F(MinMaxDefaultDlgTest, DefaultButtonAndCancel) {
    WhenModalShown([](wxDialog& dialog) {
        // The dialog opened with 7, yet the default button puts 20 in the field, and OK then
        // returns it.
        ClickButton(dialog, kIdDefaultButton);
        EXPECT_EQ(Edit(dialog)->GetValue(), "20");
        ClickButton(dialog, wxID_OK);
    });
    EXPECT_EQ(RunThreads(7), 20);

    WhenModalShown([](wxDialog& dialog) {
        Edit(dialog)->SetValue("33");
        ClickButton(dialog, wxID_CANCEL);
    });
    // Cancel discards the typed 33, so the run returns no value.
    EXPECT_EQ(RunThreads(7), std::nullopt);
}

TEST_F(MinMaxDefaultDlgTest, NoIntegerSaysSoAndStaysOpen) {
    // The recorder answers message boxes for the whole test, so the error box does not wait for a
    // user.
    CMessageBoxRecorder boxes;
    bool stillOpen = false;
    WhenModalShown([&stillOpen](wxDialog& dialog) {
        Edit(dialog)->SetValue("");
        ClickButton(dialog, wxID_OK);
        // OK with an empty field must leave the dialog modal, so Cancel is needed afterwards to
        // end the loop.
        stillOpen = dialog.IsModal();
        ClickButton(dialog, wxID_CANCEL);
    });
    EXPECT_EQ(RunThreads(7), std::nullopt);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(boxes.m_boxes, std::vector<wxString>{"Edit Max. Threads|Enter an integer."});
}

}  // namespace
