/*
 * Tests the list editor that RunEditArray opens in include or exclude mode. A callback registered
 * with WhenModalShown drives the open dialog through its edit field, list and buttons. The test
 * then checks the value RunEditArray returns and the project list it leaves behind. OK writes the
 * edited list into the project; Cancel leaves it as it was.
 */
#include "ui/edit_array_dlg.h"

#include <wx/listbox.h>
#include <wx/textctrl.h>

#include "dialog_test_fixture.h"
#include "gui_test_support.h"
#include "modal_driver.h"

namespace {

// The list editor's modes, as the commands number them.
constexpr int kEditIncludes = 0;
constexpr int kEditExcludes = 1;

// Adds nothing to DialogTest; it exists only to give these tests their own suite name.
class EditArrayDlgTest : public DialogTest {};

wxTextCtrl* Edit(wxDialog& dialog) {
    return FirstChild<wxTextCtrl>(dialog);
}

wxListBox* List(wxDialog& dialog) {
    return FirstChild<wxListBox>(dialog);
}

// wxListBox::SetSelection sends no event by itself, so a wxEVT_LISTBOX is built and processed by
// hand. The dialog's selection handler only runs through this event; here that handler copies the
// chosen row into the edit field.
void SelectRow(wxDialog& dialog, int row) {
    wxListBox* list = List(dialog);
    list->SetSelection(row);
    wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
    event.SetEventObject(list);
    event.SetInt(row);
    list->ProcessWindowEvent(event);
}

wxArrayString Rows(wxDialog& dialog) {
    return List(dialog)->GetStrings();
}

TEST_F(EditArrayDlgTest, ButtonsEditTheListAndOkWritesItIntoTheProject) {
    // The project holds the entries unsorted. The dialog is expected to list them in code-point
    // order: '/' comes before 'A', and 'A' before 'b'.
    g_appState.m_project.m_excludes = {L"b", L"A", L"/Intern/"};
    WhenModalShown([](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "URI Excludes");
        EXPECT_EQ(Rows(dialog),
                  wxArrayString(3, std::array<wxString, 3>{"/Intern/", "A", "b"}.data()));
        SaveScreenshot(dialog, "edit_array");
        Edit(dialog)->SetValue(".php");
        ClickButton(dialog, kIdEditArrayAdd);
        // A successful Add empties the field. Compare the includes test below, where a refused
        // entry stays in the field.
        EXPECT_EQ(Edit(dialog)->GetValue(), "");
        // After ".php" is added the rows are ".php", "/Intern/", "A", "b", because '.' sorts
        // before '/'. That puts "/Intern/" at row 1.
        SelectRow(dialog, 1);  // "/Intern/"
        EXPECT_EQ(Edit(dialog)->GetValue(), "/Intern/");
        Edit(dialog)->SetValue("/intern/");
        ClickButton(dialog, kIdEditArrayUpdate);
        // Update replaced row 1 with "/intern/", so the rows are ".php", "/intern/", "A", "b" and
        // "A" is row 2. Deleting it leaves the three entries checked after OK.
        SelectRow(dialog, 2);  // "A"
        ClickButton(dialog, kIdEditArrayDelete);
        ClickButton(dialog, wxID_OK);
    });
    // OK makes RunEditArray return true; a null parent is accepted.
    ASSERT_TRUE(RunEditArray(nullptr, kEditExcludes));
    EXPECT_EQ(g_appState.m_project.m_excludes,
              (std::vector<std::wstring>{L".php", L"/intern/", L"b"}));
}

// A bare host name is not added: it stays in the field and the count stays at 1. The full https
// address is added.
TEST_F(EditArrayDlgTest, IncludesWantAnAddressAndCancelKeepsTheList) {
    g_appState.m_project.m_includes = {L"https://cdn.example.tld/"};
    WhenModalShown([](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Additional Includes");
        Edit(dialog)->SetValue("cdn2.example.tld");
        ClickButton(dialog, kIdEditArrayAdd);
        EXPECT_EQ(Edit(dialog)->GetValue(), "cdn2.example.tld");
        EXPECT_EQ(List(dialog)->GetCount(), 1u);
        Edit(dialog)->SetValue("https://cdn2.example.tld/");
        ClickButton(dialog, kIdEditArrayAdd);
        EXPECT_EQ(List(dialog)->GetCount(), 2u);
        ClickButton(dialog, wxID_CANCEL);
    });
    // Cancel returns false, and the project list ignores the entry the dialog had added.
    EXPECT_FALSE(RunEditArray(nullptr, kEditIncludes));
    EXPECT_EQ(g_appState.m_project.m_includes,
              std::vector<std::wstring>{L"https://cdn.example.tld/"});
}

}  // namespace
