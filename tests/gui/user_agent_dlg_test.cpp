/*
 * Drives RunUserAgentDlg through the DialogTest fixture. WhenModalShown queues a callback that
 * runs while the dialog is modal: it reads the check boxes in kUserAgentBoxIds order and the text
 * field, clicks, and closes the dialog. After the run, the test checks the returned flag and the
 * string passed in by reference.
 */
#include "ui/user_agent_dlg.h"

#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "dialog_test_fixture.h"
#include "gui_test_support.h"
#include "modal_driver.h"

namespace {

class UserAgentDlgTest : public DialogTest {};

wxTextCtrl* Edit(wxDialog& dialog) {
    return FirstChild<wxTextCtrl>(dialog);
}

// Which boxes are set, as a string of 0 and 1 in choice order.
std::string Boxes(wxDialog& dialog) {
    std::string set;
    for (int id : kUserAgentBoxIds)
        set += Child<wxCheckBox>(dialog, id)->GetValue() ? '1' : '0';
    return set;
}

// Flips the box, then sends the wxEVT_CHECKBOX it would raise, carrying the new state, through the
// box so the dialog's handler sees it. The index counts in kUserAgentBoxIds order.
void ClickBox(wxDialog& dialog, int index) {
    auto* box = Child<wxCheckBox>(dialog, kUserAgentBoxIds[index]);
    box->SetValue(!box->GetValue());  // the box flips itself, as on a real click
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(box->GetValue());
    box->ProcessWindowEvent(event);
}

TEST_F(UserAgentDlgTest, OpensOnThePresetAndTakesACustomText) {
    std::wstring userAgent = L"GBM";
    WhenModalShown([](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "User-Agent");
        // A preset value sets exactly one box and leaves the custom text empty and disabled.
        // Clicking the last box enables the text.
        EXPECT_EQ(Boxes(dialog), "00010");
        EXPECT_EQ(Edit(dialog)->GetValue(), "");
        EXPECT_FALSE(Edit(dialog)->IsEnabled());
        ClickBox(dialog, 4);
        EXPECT_EQ(Boxes(dialog), "00001");
        EXPECT_TRUE(Edit(dialog)->IsEnabled());
        Edit(dialog)->SetValue("MyBot/1.0");
        SaveScreenshot(dialog, "user_agent");
        ClickButton(dialog, wxID_OK);
    });
    ASSERT_TRUE(RunUserAgentDlg(nullptr, userAgent));
    EXPECT_EQ(userAgent, L"MyBot/1.0");
}

TEST_F(UserAgentDlgTest, PresetClickEmptiesTheCustomTextAndCancelKeeps) {
    std::wstring userAgent = L"MyBot/1.0";
    WhenModalShown([](wxDialog& dialog) {
        EXPECT_EQ(Boxes(dialog), "00001");
        EXPECT_EQ(Edit(dialog)->GetValue(), "MyBot/1.0");
        ClickBox(dialog, 1);
        EXPECT_EQ(Boxes(dialog), "01000");
        EXPECT_EQ(Edit(dialog)->GetValue(), "");
        ClickBox(dialog, 1);  // a click on the set box leaves it set
        EXPECT_EQ(Boxes(dialog), "01000");
        ClickButton(dialog, wxID_OK);
    });
    ASSERT_TRUE(RunUserAgentDlg(nullptr, userAgent));
    EXPECT_EQ(userAgent, L"M");

    WhenModalShown([](wxDialog& dialog) {
        ClickBox(dialog, 0);
        ClickButton(dialog, wxID_CANCEL);
    });
    // Cancel returns false and leaves the string unchanged, even though another box was clicked.
    EXPECT_FALSE(RunUserAgentDlg(nullptr, userAgent));
    EXPECT_EQ(userAgent, L"M");
}

}  // namespace
