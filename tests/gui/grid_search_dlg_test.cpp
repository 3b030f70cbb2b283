/*
 * Tests the search dialog without a modal loop. Phrases set in its public fields before it is
 * shown appear in the text fields. Text typed into a field is turned into small letters at once.
 * TransferDataFromWindow copies the fields back into the phrases. The reset button empties both
 * fields and phrases and leaves the dialog open.
 */
#include "explorer/grid_search_dlg.h"

#include <wx/textctrl.h>

#include "grid_dialogs_fixture.h"

namespace {

using GridSearchTest = GridDialogTest;

TEST_F(GridSearchTest, ShowsThePhrasesInForceAndTakesTypedTextInSmallLetters) {
    auto* search = new CGridSearch(m_main);
    search->m_titlePhrase = L"kaffee";
    ShowOnScreen(*search);
    EXPECT_EQ(search->GetTitle(), "Search");
    EXPECT_EQ(search->TitleField().GetValue(), "kaffee");
    // The lowercasing covers non-ASCII letters too, so "Ä" becomes "ä".
    search->UriField().SetValue(wxString(L"Shop/ÄRGER"));
    EXPECT_EQ(search->UriField().GetValue(), wxString(L"shop/ärger"));
    SaveScreenshot(*search, "explorer_search");
    ASSERT_TRUE(search->TransferDataFromWindow());
    EXPECT_EQ(search->m_uriPhrase, L"shop/ärger");
    EXPECT_EQ(search->m_titlePhrase, L"kaffee");
    search->Destroy();
}

TEST_F(GridSearchTest, ResetEmptiesTheFieldsAndKeepsTheDialogOpen) {
    auto* search = new CGridSearch(m_main);
    search->m_uriPhrase = L"a";
    search->m_titlePhrase = L"b";
    search->m_descriptionPhrase = L"c";
    ShowOnScreen(*search);
    // The reset button's command is sent directly. m_titlePhrase is empty right afterwards,
    // without a call to TransferDataFromWindow.
    wxCommandEvent reset(wxEVT_BUTTON, 1005);
    search->GetEventHandler()->ProcessEvent(reset);
    EXPECT_TRUE(search->IsShown());
    EXPECT_EQ(search->UriField().GetValue(), "");
    EXPECT_EQ(search->DescriptionField().GetValue(), "");
    EXPECT_EQ(search->m_titlePhrase, L"");
    search->Destroy();
}

}  // namespace
