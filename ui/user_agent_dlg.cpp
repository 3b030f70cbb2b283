/*
 * The dialog holds no state of its own beyond the widgets. Each check-box click goes to the model,
 * and ShowModel then rewrites every box and the edit field from it. Ok hands the edited text to
 * the model, and RunUserAgentDlg copies the result out only when Ok closes the dialog.
 */
#include "ui/user_agent_dlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/ui_text.h"
#include "ui/dialog_layout.h"

CUserAgentDlg::CUserAgentDlg(wxWindow* owner, const std::wstring& userAgent)
    : wxDialog(owner, wxID_ANY, UiText(705)), m_model(userAgent), m_result(userAgent) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(CreateLabel(this, UiText(706), HeaderFont(), 414, 24), 0, wxEXPAND);
    // The groups stand apart: browsers, GoogleBot, custom.
    const int groupGapsDu[] = {12, 0, 12, 0, 12};
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        m_boxes[i] = new wxCheckBox(this, kUserAgentBoxIds[i], UiText(700 + static_cast<int>(i)));
        m_boxes[i]->SetFont(NormalFont());
        m_boxes[i]->SetMinSize(DialogUnits(this, 414, 18));
        top->Add(m_boxes[i], 0, wxEXPAND | wxTOP, DialogUnits(this, 0, groupGapsDu[i]).y);
        // The box index is taken as the choice, so the box order must follow UserAgentChoice.
        const auto choice = static_cast<UserAgentChoice>(i);
        m_boxes[i]->Bind(wxEVT_CHECKBOX,
                         [this, choice](wxCommandEvent&) { OnChoiceClicked(choice); });
    }
    m_customEdit = new wxTextCtrl(this, wxID_ANY, "");
    m_customEdit->SetFont(NormalFont());
    m_customEdit->SetMinSize(DialogUnits(this, 414, 18));
    top->Add(m_customEdit, 0, wxEXPAND | wxTOP, DialogUnits(this, 0, 6).y);
    top->Add(CreateOkCancelRow(this, UiText(707), UiText(708), 92, 18), 0, wxEXPAND | wxTOP,
             DialogUnits(this, 0, 18).y);

    FinishDialogLayout(*this, top);
    ShowModel();
    // This handler ends the dialog itself through EndModal once the model has confirmed.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
}

void CUserAgentDlg::OnChoiceClicked(UserAgentChoice choice) {
    m_model.Choose(choice);
    ShowModel();
}

void CUserAgentDlg::ShowModel() {
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        // Only the box matching the model's choice stays checked, so unchecking the checked box is
        // undone here.
        m_boxes[i]->SetValue(static_cast<UserAgentChoice>(i) == m_model.Choice());
    }
    // Shown again from the model: text typed since the last choice is replaced.
    m_customEdit->ChangeValue(m_model.CustomText());
    m_customEdit->Enable(m_model.IsCustomTextEnabled());
}

void CUserAgentDlg::OnOK() {
    // m_result starts as the incoming value, so it changes only through this confirmation.
    m_result = m_model.Confirm(m_customEdit->GetValue().ToStdWstring());
    EndModal(wxID_OK);
}

bool RunUserAgentDlg(wxWindow* owner, std::wstring& userAgent) {
    CUserAgentDlg dialog(owner, userAgent);
    if (dialog.ShowModal() != wxID_OK) {
        return false;
    }
    userAgent = dialog.Result();
    return true;
}
