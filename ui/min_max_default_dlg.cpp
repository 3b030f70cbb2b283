/*
 * Builds and runs the value editor over its own copy of the model: a range line, a digits-only
 * field and Default, Ok and Cancel buttons. Default writes the model's default into model and
 * field; Ok lets the model confirm the typed text, warns and keeps the dialog open when it
 * refuses, and otherwise shows the stored value and closes. RunMinMaxDefault prepares the model
 * and returns its value only when Ok ended the dialog.
 */
#include "ui/min_max_default_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "core/ui_text.h"
#include "ui/dialog_layout.h"
#include "ui/message_box.h"

CMinMaxDefault::CMinMaxDefault(wxWindow* owner, const CMinMaxDefaultModel& model)
    : wxDialog(owner, wxID_ANY, model.m_title), m_model(model) {
    // Six dialog units converted to pixels; the horizontal measure serves as the spacing
    // everywhere in the layout.
    const int gap = DialogUnits(this, 6, 6).x;
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(CreateLabel(this, m_model.RangeLine(), NormalFont(), 342, 18), 0, wxEXPAND | wxBOTTOM,
             gap);

    auto* valueRow = new wxBoxSizer(wxHORIZONTAL);
    valueRow->Add(CreateLabel(this, m_model.m_label, NormalFont(), 162, 12), 0,
                  wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    m_valueEdit =
        new wxTextCtrl(this, wxID_ANY, std::to_wstring(m_model.m_value), wxDefaultPosition,
                       wxDefaultSize, 0, wxTextValidator(wxFILTER_DIGITS));
    m_valueEdit->SetFont(NormalFont());
    m_valueEdit->SetMinSize(DialogUnits(this, 174, 18));
    valueRow->Add(m_valueEdit, 1, wxEXPAND);
    top->Add(valueRow, 0, wxEXPAND | wxBOTTOM, gap * 3);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(CreateButton(this, kIdDefaultButton, UiText(253), 84, 18));
    buttons->Add(CreateOkCancelRow(this, UiText(254), UiText(255), 84, 18), 1, wxEXPAND);
    top->Add(buttons, 0, wxEXPAND);

    FinishDialogLayout(*this, top);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnDefaultClicked(); }, kIdDefaultButton);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
}

void CMinMaxDefault::OnDefaultClicked() {
    m_model.m_value = m_model.m_default;
    // ChangeValue, unlike SetValue, sends no text event, so filling the field raises no handler of
    // its own.
    m_valueEdit->ChangeValue(std::to_wstring(m_model.m_value));
}

void CMinMaxDefault::OnOK() {
    if (!m_model.Confirm(m_valueEdit->GetValue().ToStdWstring())) {
        // Closing would store a value the user did not enter.
        ShowMessageBox(this, UiText(kEnterIntegerText), m_model.m_title, wxOK | wxICON_EXCLAMATION);
        m_valueEdit->SetFocus();
        return;
    }
    // The field is rewritten from the model's stored value so it shows exactly what Value() will
    // return.
    m_valueEdit->ChangeValue(std::to_wstring(m_model.m_value));
    EndModal(wxID_OK);
}

std::optional<int> RunMinMaxDefault(wxWindow* owner, const std::wstring& title,
                                    const std::wstring& label, int value, int minimum, int maximum,
                                    int defaultValue) {
    CMinMaxDefaultModel model;
    model.Setup(title, label, value, minimum, maximum, defaultValue);
    CMinMaxDefault dialog(owner, model);
    // Cancel or closing the window gives nothing; the model's value is then ignored.
    if (dialog.ShowModal() != wxID_OK) {
        return std::nullopt;
    }
    return dialog.Value();
}
