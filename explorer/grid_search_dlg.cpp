/*
 * Builds the explorer's search dialog, with every control placed in dialog units and its texts
 * taken from UiText. The three fields turn typed capitals into small letters as they are typed.
 * wx's transfer pair copies the phrases into the fields when the dialog is shown and back from
 * them on OK. Reset empties both the phrases and the fields but leaves the dialog open.
 */
#include "explorer/grid_search_dlg.h"

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/ui_text.h"
#include "explorer/dialog_layout_wx.h"
#include "explorer/dialog_units.h"
#include "platform/unicode.h"
#include "ui/ui_resources.h"

namespace {

enum GridSearchId {
    kIdReset = 1005,
    kIdHeading = 1007,
    kIdUriField = 1011,
    kIdUriLabel = 1014,
    kIdTitleLabel = 1018,
    kIdTitleField = 1021,
    kIdNote = 1022,
    kIdDescriptionLabel = 1025,
    kIdDescriptionField = 1030,
};

// Typed capitals become small letters, as the fields take phrases in small letters only.
void KeepLowerCase(wxTextCtrl* field) {
    // If the text is already in small letters, nothing happens, so the caret is left alone.
    const std::wstring text = field->GetValue().ToStdWstring();
    const std::wstring lower = ToLowerCopy(text);
    if (lower == text)
        return;
    // The caret position is saved and restored; otherwise replacing the text would move the caret.
    const long at = field->GetInsertionPoint();
    // ChangeValue sends no wxEVT_TEXT, so this handler does not call itself again.
    field->ChangeValue(lower);
    field->SetInsertionPoint(at);
}

}  // namespace

CGridSearch::CGridSearch(wxWindow* owner)
    : wxDialog(owner, wxID_ANY, UiText(526), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX) {
    // The resources may be missing; fonts are set only when they exist.
    const CUiWindowResources* resources = g_appState.m_ui.m_windowResources;
    if (resources)
        SetFont(resources->m_normalFont);
    // Because the origin is 0,0, right and bottom serve as the client width and height.
    const CRect32 client = DialogUnitsToPixels(0, 0, 471, 182);
    SetClientSize(client.right, client.bottom);
    AddLabel(kIdHeading, 527, 12, 12, 450, 24, false);
    if (resources) {
        FindWindow(kIdHeading)->SetFont(resources->m_headerFont);
    }
    AddLabel(kIdUriLabel, 531, 12, 48, 102, 18, true);
    m_uriField = AddField(kIdUriField, 48);
    AddLabel(kIdTitleLabel, 532, 12, 72, 102, 18, true);
    m_titleField = AddField(kIdTitleField, 72);
    AddLabel(kIdDescriptionLabel, 545, 12, 96, 102, 18, true);
    m_descriptionField = AddField(kIdDescriptionField, 96);
    AddLabel(kIdNote, 533, 114, 120, 342, 18, false);
    // Reset is not a closing button; its click only goes to OnResetClicked.
    auto* reset = new wxButton(this, kIdReset, UiText(530));
    PlaceInDialogUnits(reset, 12, 156, 102, 18);
    AddOkCancelButtons(this, UiText(528), UiText(529), 246, 354, 156, 102, 18);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnResetClicked(); }, kIdReset);
    CentreOnParent();
}

void CGridSearch::AddLabel(int id, int textId, int left, int top, int width, int height,
                           bool centred) {
    auto* label = new wxStaticText(this, id, UiText(textId), wxDefaultPosition, wxDefaultSize,
                                   wxST_NO_AUTORESIZE);
    PlaceLabelInDialogUnits(label, left, top, width, height, centred);
}

wxTextCtrl* CGridSearch::AddField(int id, int top) {
    auto* field = new wxTextCtrl(this, id);
    PlaceInDialogUnits(field, 114, top, 342, 18);
    // Bound on the field itself, so each field folds only its own text.
    field->Bind(wxEVT_TEXT, [field](wxCommandEvent&) { KeepLowerCase(field); });
    return field;
}

bool CGridSearch::TransferDataToWindow() {
    // ChangeValue sends no text event, so phrases given here keep any capitals they hold.
    m_uriField->ChangeValue(m_uriPhrase);
    m_titleField->ChangeValue(m_titlePhrase);
    m_descriptionField->ChangeValue(m_descriptionPhrase);
    return true;
}

bool CGridSearch::TransferDataFromWindow() {
    m_uriPhrase = m_uriField->GetValue().ToStdWstring();
    m_titlePhrase = m_titleField->GetValue().ToStdWstring();
    m_descriptionPhrase = m_descriptionField->GetValue().ToStdWstring();
    return true;
}

void CGridSearch::OnResetClicked() {
    // Clears the members, then shows them, which blanks all three fields without closing the
    // dialog.
    m_titlePhrase.clear();
    m_uriPhrase.clear();
    m_descriptionPhrase.clear();
    TransferDataToWindow();
}
