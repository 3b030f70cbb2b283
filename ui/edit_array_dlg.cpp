/*
 * Builds the list editor for one of the project's string lists around a CEditArrayModel that sits
 * between the text field, the list box and the project. Each button handler hands the list's
 * selection and the field's text to the model, runs the model's change, and then redraws the list
 * and the field from the model, so the model holds the state the controls show. Ok writes the
 * model's result into the project's list and ends the dialog. Cancel and the close box keep the
 * toolkit's default handling, which ends the dialog without touching the project.
 */
#include "ui/edit_array_dlg.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/app_state.h"
#include "core/ui_text.h"
#include "ui/dialog_layout.h"

// The model starts from the project's list for the mode before any control exists.
CEditArray::CEditArray(wxWindow* owner, int mode)
    : wxDialog(owner, wxID_ANY, UiText(EditArrayTexts(mode).m_caption)),
      m_mode(mode),
      m_model(mode, EditedList(g_appState.m_project, mode)) {
    const CEditArrayTexts texts = EditArrayTexts(mode);
    const int gap = DialogUnits(this, 6, 6).y;
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(CreateLabel(this, UiText(texts.m_label), HeaderFont(), 504, 24), 0,
             wxEXPAND | wxBOTTOM, gap);
    wxStaticText* hint = CreateLabel(this, UiText(texts.m_hint), NormalFont(), 504, 30);
    hint->Wrap(DialogUnits(this, 504, 0).x);
    top->Add(hint, 0, wxEXPAND | wxBOTTOM, gap * 2);

    // Two columns with a gap of 6 units: the edit field and the list fill column 0, which takes
    // the extra width, and row 1, holding the list and its buttons, takes the extra height.
    auto* grid = new wxFlexGridSizer(2, gap, gap);
    grid->AddGrowableCol(0);
    grid->AddGrowableRow(1);
    m_edit = new wxTextCtrl(this, wxID_ANY, "");
    m_edit->SetFont(NormalFont());
    m_edit->SetMinSize(DialogUnits(this, 408, 18));
    grid->Add(m_edit, 1, wxEXPAND);
    grid->Add(CreateButton(this, kIdEditArrayAdd, UiText(248), 90, 18));
    m_list = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                           wxLB_SINGLE | wxLB_NEEDED_SB);
    m_list->SetFont(NormalFont());
    m_list->SetMinSize(DialogUnits(this, 408, 150));
    grid->Add(m_list, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(CreateButton(this, kIdEditArrayUpdate, UiText(249), 90, 18), 0, wxBOTTOM, gap);
    buttons->Add(CreateButton(this, kIdEditArrayDelete, UiText(250), 90, 18));
    grid->Add(buttons);
    top->Add(grid, 1, wxEXPAND);
    top->Add(CreateOkCancelRow(this, UiText(246), UiText(247), 90, 18), 0, wxEXPAND | wxTOP,
             gap * 3);

    FinishDialogLayout(*this, top);
    // The list is filled from the model once the layout is done and before any handler is bound.
    ShowEntries();

    m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnListSelChange(); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Change(&CEditArrayModel::Add); }, kIdEditArrayAdd);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Change(&CEditArrayModel::Update); },
        kIdEditArrayUpdate);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Change(&CEditArrayModel::Delete); },
        kIdEditArrayDelete);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
}

// Rebuilds the whole list from the model and then restores the model's selection; a negative
// selection leaves no row selected.
void CEditArray::ShowEntries() {
    m_list->Clear();
    for (const std::wstring& entry : m_model.Entries()) {
        m_list->Append(entry);
    }
    if (m_model.Selection() >= 0) {
        m_list->SetSelection(m_model.Selection());
    }
}

void CEditArray::OnListSelChange() {
    // Select runs with the field's current text already in the model, and the field then shows
    // whatever text the model holds afterwards.
    m_model.m_editText = m_edit->GetValue().ToStdWstring();
    m_model.Select(m_list->GetSelection());
    m_edit->ChangeValue(m_model.m_editText);
}

void CEditArray::Change(void (CEditArrayModel::*change)()) {
    // wxNOT_FOUND becomes -1 for the model. Both the selection and the text are handed over before
    // the change, so the change sees the controls as they are now.
    m_model.Select(m_list->GetSelection() == wxNOT_FOUND ? -1 : m_list->GetSelection());
    m_model.m_editText = m_edit->GetValue().ToStdWstring();
    (m_model.*change)();
    ShowEntries();
    // ChangeValue rather than SetValue, so putting the model's text back raises no text event.
    m_edit->ChangeValue(m_model.m_editText);
}

void CEditArray::OnOK() {
    // This is the only place the project's list is replaced; every other way out of the dialog
    // leaves it as it was.
    EditedList(g_appState.m_project, m_mode) = m_model.Result();
    EndModal(wxID_OK);
}

bool RunEditArray(wxWindow* owner, int mode) {
    // The dialog lives on the stack, and ShowModal returns the id given to EndModal.
    CEditArray dialog(owner, mode);
    return dialog.ShowModal() == wxID_OK;
}
