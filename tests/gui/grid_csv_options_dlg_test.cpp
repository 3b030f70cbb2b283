/*
 * Tests the CSV options dialog without a modal loop. Each test builds the dialog over the
 * fixture's main window from stored CCsvOptions and waits until it is on screen. It reads the
 * controls through the dialog's accessors and commits them with TransferDataFromWindow before
 * reading Options(). The dialog is created with new and never run modally, so each test destroys
 * it itself.
 */
#include "explorer/grid_csv_options_dlg.h"

#include <wx/checkbox.h>
#include <wx/choice.h>

#include "grid_dialogs_fixture.h"

namespace {

using GridCsvOptionsTest = GridDialogTest;

TEST_F(GridCsvOptionsTest, OpensWithTheStoredChoicesAndTheBoxesWorkAsAPair) {
    CCsvOptions stored;
    stored.m_semicolon = false;
    // The stored "UTF" is expected to select the "utf-8" entry among the 38 charsets.
    stored.m_charset = L"UTF";
    auto* options = new CGridCSVOptions(m_main, stored);
    ShowOnScreen(*options);
    EXPECT_EQ(options->GetTitle(), "CSV Options");
    EXPECT_TRUE(options->CommaBox().GetValue());
    EXPECT_FALSE(options->SemicolonBox().GetValue());
    EXPECT_EQ(options->CharsetBox().GetCount(), 38u);
    EXPECT_EQ(options->CharsetBox().GetStringSelection(), "utf-8");
    SaveScreenshot(*options, "explorer_csv_options");
    // A click on a ticked box leaves it ticked; the charset stays as chosen.
    for (wxCheckBox* box :
         {&options->SemicolonBox(), &options->SemicolonBox(), &options->CommaBox()}) {
        // Flipping the value imitates the click, but SetValue emits no event. The wxEVT_CHECKBOX
        // below is what makes the dialog's pairing handler run.
        box->SetValue(!box->GetValue());
        wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
        click.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(click);
    }
    // The three clicks must end with comma ticked and semicolon unticked. Per the comment above,
    // the second click on the already ticked semicolon box is not allowed to clear it.
    EXPECT_TRUE(options->CommaBox().GetValue());
    EXPECT_FALSE(options->SemicolonBox().GetValue());
    ASSERT_TRUE(options->TransferDataFromWindow());
    EXPECT_FALSE(options->Options().m_semicolon);
    EXPECT_EQ(options->Options().m_charset, L"utf-8");
    // Destroy is needed because no modal loop owns or ends this dialog.
    options->Destroy();
}

// "latin-9" is not in the charset list, so nothing is selected. TransferDataFromWindow still
// succeeds and the charset falls back to "unicode". The stored semicolon choice makes the
// delimiter ';'.
TEST_F(GridCsvOptionsTest, AnUnknownCharsetSelectsNothingAndConfirmsTheDefault) {
    CCsvOptions stored;
    stored.m_semicolon = true;
    stored.m_charset = L"latin-9";
    auto* options = new CGridCSVOptions(m_main, stored);
    ShowOnScreen(*options);
    EXPECT_TRUE(options->SemicolonBox().GetValue());
    EXPECT_EQ(options->CharsetBox().GetSelection(), wxNOT_FOUND);
    ASSERT_TRUE(options->TransferDataFromWindow());
    EXPECT_EQ(options->Options().CharsetOrDefault(), L"unicode");
    EXPECT_EQ(options->Options().Delimiter(), L';');
    options->Destroy();
}

}  // namespace
