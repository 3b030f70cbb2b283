/*
 * Tests RunEditWebsite, which shows a dialog with a designation field and a location field. On OK
 * it writes cleaned values back into its two string arguments; on Cancel it leaves them unchanged.
 */
#include "ui/edit_website_dlg.h"

#include <wx/textctrl.h>

#include "dialog_test_fixture.h"
#include "gui_test_support.h"
#include "modal_driver.h"
#include "ui/dialog_layout.h"

namespace {

class EditWebsiteDlgTest : public DialogTest {};

// The two edit fields in their order: designation, location.
std::vector<wxTextCtrl*> Edits(wxDialog& dialog) {
    std::vector<wxTextCtrl*> edits;
    // Text controls are collected in child order, so index 0 is the designation and index 1 the
    // location only while the dialog creates them in that order.
    for (wxWindow* child : dialog.GetChildren()) {
        if (auto* edit = dynamic_cast<wxTextCtrl*>(child))
            edits.push_back(edit);
    }
    return edits;
}

TEST_F(EditWebsiteDlgTest, OkReturnsTheCleanedValues) {
    // The designation starts as UI text 70, which the field is expected to show as "My Website"
    // (checked after the dialog closes).
    std::wstring designation = UiText(70);
    std::wstring location = L"https://";
    std::vector<wxString> shown;
    WhenModalShown([&](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Edit Website");
        const auto edits = Edits(dialog);
        ASSERT_EQ(edits.size(), 2u);
        shown = {edits[0]->GetValue(), edits[1]->GetValue()};
        // The location field must be at least 414 dialog units wide, converted to pixels for this
        // dialog's font.
        EXPECT_GE(edits[1]->GetSize().x, DialogUnits(&dialog, 414, 18).x);
        SaveScreenshot(dialog, "edit_website");
        edits[0]->SetValue("Shop");
        edits[1]->SetValue("  www.example-shop.tld/my shop/ ");
        ClickButton(dialog, wxID_OK);
    });
    ASSERT_TRUE(RunEditWebsite(nullptr, designation, location));
    EXPECT_EQ(shown, (std::vector<wxString>{"My Website", "https://"}));
    EXPECT_EQ(designation, L"Shop");
    EXPECT_EQ(location, L"https://www.example-shop.tld/my shop/");
}

// Edits made before Cancel must not reach the caller's strings.
TEST_F(EditWebsiteDlgTest, CancelKeepsTheValues) {
    std::wstring designation = L"Old";
    std::wstring location = L"https://old.example.tld/";
    WhenModalShown([](wxDialog& dialog) {
        Edits(dialog)[0]->SetValue("New");
        ClickButton(dialog, wxID_CANCEL);
    });
    EXPECT_FALSE(RunEditWebsite(nullptr, designation, location));
    EXPECT_EQ(designation, L"Old");
    EXPECT_EQ(location, L"https://old.example.tld/");
}

}  // namespace
