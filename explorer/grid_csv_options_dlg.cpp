/*
 * Lays out the CSV options dialog in dialog units and keeps its state in the public fields
 * m_comma, m_semicolon and m_charset. TransferDataToWindow fills the two check boxes and the
 * charset choice from those fields, and TransferDataFromWindow reads them back. Options then
 * builds a CCsvOptions from the fields. The two boxes behave as a pair through OnDelimiterClicked,
 * which keeps exactly one of them ticked.
 */
#include "explorer/grid_csv_options_dlg.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include "core/ui_text.h"
#include "explorer/dialog_layout_wx.h"
#include "explorer/dialog_units.h"
#include "ui/ui_resources.h"

namespace {

// Control ids local to this dialog; only kIdComma and kIdSemicolon are bound to handlers.
enum GridCsvOptionsId {
    kIdCharsetLabel = 1007,
    kIdNote = 1013,
    kIdComma = 1039,
    kIdSemicolon = 1041,
    kIdCharset = 1043,
};

}  // namespace

// The delimiter fields start as opposites, so a false m_semicolon always means comma is ticked.
CGridCSVOptions::CGridCSVOptions(wxWindow* owner, const CCsvOptions& options)
    : wxDialog(owner, wxID_ANY, UiText(561), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_comma(options.m_semicolon ? 0 : 1),
      m_semicolon(options.m_semicolon ? 1 : 0),
      m_charset(options.m_charset) {
    const CUiWindowResources* resources = g_appState.m_ui.m_windowResources;
    if (resources)
        SetFont(resources->m_normalFont);
    // The rectangle starts at 0,0, so its right and bottom are the client width and height in
    // pixels for 357 by 160 dialog units.
    const CRect32 client = DialogUnitsToPixels(0, 0, 357, 160);
    SetClientSize(client.right, client.bottom);
    m_commaBox = new wxCheckBox(this, kIdComma, UiText(562));
    PlaceInDialogUnits(m_commaBox, 12, 12, 336, 18);
    m_semicolonBox = new wxCheckBox(this, kIdSemicolon, UiText(563));
    PlaceInDialogUnits(m_semicolonBox, 12, 36, 336, 18);
    auto* note = new wxStaticText(this, kIdNote, UiText(564), wxDefaultPosition, wxDefaultSize,
                                  wxST_NO_AUTORESIZE);
    if (resources)
        note->SetFont(resources->m_smallFont);
    // Wraps at the pixel width of 336 dialog units, the same width the note is placed at, so its
    // two-line text fits the 29-unit height.
    note->Wrap(DialogUnitsToPixels(0, 0, 336, 0).right);
    PlaceLabelInDialogUnits(note, 12, 60, 336, 29, false);
    auto* label = new wxStaticText(this, kIdCharsetLabel, UiText(565), wxDefaultPosition,
                                   wxDefaultSize, wxST_NO_AUTORESIZE);
    PlaceLabelInDialogUnits(label, 12, 96, 132, 18, true);
    wxArrayString names;
    // The choice lists kCsvCharsets in order, so a selection index maps straight back to a name in
    // TransferDataFromWindow.
    for (std::wstring_view name : kCsvCharsets)
        names.Add(wxString(name.data(), name.size()));
    m_charsetBox = new wxChoice(this, kIdCharset, wxDefaultPosition, wxDefaultSize, names);
    PlaceInDialogUnits(m_charsetBox, 150, 96, 198, 18);
    AddOkCancelButtons(this, UiText(566), UiText(567), 150, 252, 132, 96, 18);
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnDelimiterClicked(true); }, kIdComma);
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnDelimiterClicked(false); }, kIdSemicolon);
    CentreOnParent();
}

bool CGridCSVOptions::TransferDataToWindow() {
    m_commaBox->SetValue(m_comma != 0);
    m_semicolonBox->SetValue(m_semicolon != 0);
    // FindCsvCharsetIndex turns the stored name into the choice's index.
    m_charsetBox->SetSelection(FindCsvCharsetIndex(m_charset));
    return true;
}

bool CGridCSVOptions::TransferDataFromWindow() {
    m_comma = m_commaBox->GetValue() ? 1 : 0;
    m_semicolon = m_semicolonBox->GetValue() ? 1 : 0;
    const int selected = m_charsetBox->GetSelection();
    // With no selection the charset becomes empty, which Options passes on unchanged.
    m_charset = selected == wxNOT_FOUND ? std::wstring() : std::wstring(kCsvCharsets[selected]);
    return true;
}

CCsvOptions CGridCSVOptions::Options() const {
    CCsvOptions options;
    // The comma flag is not stored; a CCsvOptions holds only whether the delimiter is a semicolon.
    options.m_semicolon = m_semicolon != 0;
    options.m_charset = m_charset;
    return options;
}

// Runs for a click on either box, even one that unticks it: the clicked box is set back to ticked
// and the other unticked, so there is never zero or two delimiters.
void CGridCSVOptions::OnDelimiterClicked(bool comma) {
    m_comma = comma ? 1 : 0;
    m_semicolon = comma ? 0 : 1;
    m_commaBox->SetValue(comma);
    m_semicolonBox->SetValue(!comma);
}
