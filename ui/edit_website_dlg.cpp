#include "ui/edit_website_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/ui_text.h"
#include "ui/dialog_layout.h"

CEditWebsite::CEditWebsite(wxWindow* owner, const std::wstring& designation,
                           const std::wstring& location)
    : wxDialog(owner, wxID_ANY, UiText(108)), m_model{designation, location} {
    const int gap = DialogUnits(this, 6, 6).y;
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(CreateLabel(this, UiText(115), HeaderFont(), 504, 24), 0, wxEXPAND | wxBOTTOM,
             gap * 2);

    auto* grid = new wxFlexGridSizer(2, gap / 2, gap);
    grid->AddGrowableCol(1);
    auto addField = [&](int label, const std::wstring& value) {
        grid->Add(CreateLabel(this, UiText(label), NormalFont(), 84, 0), 0,
                  wxALIGN_CENTER_VERTICAL);
        auto* edit = new wxTextCtrl(this, wxID_ANY, value);
        edit->SetFont(NormalFont());
        edit->SetMinSize(DialogUnits(this, 414, 18));
        grid->Add(edit, 1, wxEXPAND);
        return edit;
    };
    auto addHint = [&](int text, int heightDu) {
        grid->AddSpacer(0);
        wxStaticText* hint = CreateLabel(this, UiText(text), SmallFont(), 414, heightDu);
        hint->Wrap(DialogUnits(this, 414, 0).x);
        grid->Add(hint, 0, wxEXPAND);
    };
    m_designationEdit = addField(109, designation);
    addHint(110, 18);
    grid->AddSpacer(gap);
    grid->AddSpacer(gap);
    m_locationEdit = addField(111, location);
    addHint(112, 18);
    addHint(129, 42);
    top->Add(grid, 1, wxEXPAND);
    top->Add(CreateOkCancelRow(this, UiText(113), UiText(114), 90, 18), 0, wxEXPAND | wxTOP,
             gap * 2);

    FinishDialogLayout(*this, top);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
}

void CEditWebsite::OnOK() {
    m_model.m_designation = m_designationEdit->GetValue().ToStdWstring();
    m_model.m_location = m_locationEdit->GetValue().ToStdWstring();
    m_model.Confirm();
    m_designationEdit->ChangeValue(m_model.m_designation);
    m_locationEdit->ChangeValue(m_model.m_location);
    EndModal(wxID_OK);
}

bool RunEditWebsite(wxWindow* owner, std::wstring& designation, std::wstring& location) {
    CEditWebsite dialog(owner, designation, location);
    if (dialog.ShowModal() != wxID_OK) {
        return false;
    }
    designation = dialog.Values().m_designation;
    location = dialog.Values().m_location;
    return true;
}
