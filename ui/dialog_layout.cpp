/*
 * Converts the dialogs' design measures from dialog units to pixels and builds their common
 * pieces: labels and buttons with a minimum size, the Ok and Cancel row and the outer margin. The
 * three font getters read the shared fonts from the application state's window resources through
 * one pointer to member. A dialog opened before those resources exist, or before a font is valid,
 * gets the desktop's default GUI font instead. Callers add controls into sizers and end with
 * FinishDialogLayout, which fits the dialog and centres it.
 */
#include "ui/dialog_layout.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/app_state.h"
#include "ui/ui_resources.h"

namespace {

// The resources' font is returned only when the resources exist and that font is valid.
wxFont SharedFont(wxFont CUiWindowResources::*member) {
    const CUiWindowResources* resources = g_appState.m_ui.m_windowResources;
    if (resources && (resources->*member).IsOk()) {
        return resources->*member;
    }
    return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
}

}  // namespace

// Integer arithmetic truncates before FromDIP scales for the screen: 4 by 8 units give 6 by 13
// pixels at 96 DPI, and 90 by 18 units give 135 by 29, since 18 * 13 / 8 is 29.25.
wxSize DialogUnits(const wxWindow* window, int x, int y) {
    return window->FromDIP(wxSize(x * 6 / 4, y * 13 / 8));
}

wxRect DialogRect(const wxWindow* window, int x, int y, int w, int h) {
    const wxSize origin = DialogUnits(window, x, y);
    return wxRect(wxPoint(origin.x, origin.y), DialogUnits(window, w, h));
}

wxFont HeaderFont() {
    return SharedFont(&CUiWindowResources::m_headerFont);
}
wxFont NormalFont() {
    return SharedFont(&CUiWindowResources::m_normalFont);
}
wxFont SmallFont() {
    return SharedFont(&CUiWindowResources::m_smallFont);
}

wxStaticText* CreateLabel(wxWindow* parent, const wxString& text, const wxFont& font, int widthDu,
                          int heightDu) {
    auto* label = new wxStaticText(parent, wxID_ANY, text);
    label->SetFont(font);
    label->SetMinSize(DialogUnits(parent, widthDu, heightDu));
    return label;
}

wxButton* CreateButton(wxWindow* parent, wxWindowID id, const wxString& text, int widthDu,
                       int heightDu) {
    auto* button = new wxButton(parent, id, text);
    button->SetFont(NormalFont());
    button->SetMinSize(DialogUnits(parent, widthDu, heightDu));
    return button;
}

wxSizer* CreateOkCancelRow(wxWindow* parent, const wxString& ok, const wxString& cancel,
                           int widthDu, int heightDu) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    wxButton* okButton = CreateButton(parent, wxID_OK, ok, widthDu, heightDu);
    okButton->SetDefault();
    row->AddStretchSpacer();
    // The gap between the two buttons is 6 units across, which is 9 pixels at 96 DPI; the stretch
    // spacer before them pushes the pair to the right edge.
    row->Add(okButton, 0, wxRIGHT, DialogUnits(parent, 6, 0).x);
    row->Add(CreateButton(parent, wxID_CANCEL, cancel, widthDu, heightDu));
    return row;
}

void FinishDialogLayout(wxDialog& dialog, wxSizer* content) {
    auto* outer = new wxBoxSizer(wxVERTICAL);
    // Proportion 1 with wxEXPAND lets the content grow with the dialog; SetSizerAndFit then makes
    // the content's minimum sizes plus the margin on every side the dialog's size.
    outer->Add(content, 1, wxEXPAND | wxALL, DialogUnits(&dialog, 12, 12).x);
    dialog.SetSizerAndFit(outer);
    dialog.CentreOnParent();
}
