/*
 * Lays out the website editor at fixed places taken from its dialog template instead of through
 * sizers. Each place is given in dialog units and turned into pixels. The two edit fields start
 * with the given values. Ok copies the fields' text into a CEditWebsiteModel, lets the model
 * confirm the values, shows the resulting text in the fields and ends the dialog. RunEditWebsite
 * then hands the model's values back to the caller.
 */
#include "ui/edit_website_dlg.h"

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/ui_text.h"
#include "ui/dialog_layout.h"

namespace {

// A control's place in the dialog, in dialog units: left, top, width, height.
struct Place {
    int x, y, w, h;
};

// The dialog's size in dialog units.
constexpr int kWidthDu = 531;
constexpr int kHeightDu = 236;

}  // namespace

CEditWebsite::CEditWebsite(wxWindow* owner, const std::wstring& designation,
                           const std::wstring& location)
    : wxDialog(owner, wxID_ANY, UiText(108)), m_model{designation, location} {
    // put sets the font first and wraps a static text to the place's width before sizing it, so
    // the text's line breaks fit the fixed rectangle.
    auto put = [this](wxWindow* control, const wxFont& font, Place p) {
        control->SetFont(font);
        if (auto* text = dynamic_cast<wxStaticText*>(control))
            text->Wrap(DialogUnits(this, p.w, 0).x);
        control->SetSize(DialogRect(this, p.x, p.y, p.w, p.h));
    };
    auto label = [&](int id, int text, const wxFont& font, Place p) {
        put(new wxStaticText(this, id, UiText(text)), font, p);
    };
    // Edit fields always use the normal font; the pointer is returned so the constructor can keep
    // the two fields for OnOK.
    auto edit = [&](int id, const std::wstring& value, Place p) {
        auto* control = new wxTextCtrl(this, id, value);
        put(control, NormalFont(), p);
        return control;
    };
    // Created in the tab order: the fields, then Ok and Cancel.
    label(kIdEditWebsiteTitle, 115, HeaderFont(), {12, 12, 504, 24});
    label(kIdDesignationLabel, 109, NormalFont(), {12, 54, 84, 18});
    m_designationEdit = edit(kIdDesignationEdit, designation, {102, 54, 414, 18});
    label(kIdDesignationHint, 110, SmallFont(), {102, 78, 414, 18});
    label(kIdLocationLabel, 111, NormalFont(), {12, 108, 84, 18});
    m_locationEdit = edit(kIdLocationEdit, location, {102, 108, 414, 18});
    label(kIdLocationHint, 112, SmallFont(), {102, 132, 414, 18});
    // The folder note is 42 units high, against 18 for the other lines, which leaves room for its
    // wrapped text.
    label(kIdFolderNote, 129, SmallFont(), {102, 150, 414, 42});
    auto* ok = new wxButton(this, wxID_OK, UiText(113));
    put(ok, NormalFont(), {330, 204, 90, 18});
    ok->SetDefault();
    put(new wxButton(this, wxID_CANCEL, UiText(114)), NormalFont(), {426, 204, 90, 18});
    // Cancel's right edge is at 426 + 90 = 516 units and the buttons' bottom edge at 204 + 18 =
    // 222 units, both inside the 531 by 236 client area.
    SetClientSize(DialogUnits(this, kWidthDu, kHeightDu));
    CentreOnParent();
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
}

void CEditWebsite::OnOK() {
    m_model.m_designation = m_designationEdit->GetValue().ToStdWstring();
    m_model.m_location = m_locationEdit->GetValue().ToStdWstring();
    m_model.Confirm();
    // The fields show the confirmed values before the modal loop ends.
    m_designationEdit->ChangeValue(m_model.m_designation);
    m_locationEdit->ChangeValue(m_model.m_location);
    EndModal(wxID_OK);
}

bool RunEditWebsite(wxWindow* owner, std::wstring& designation, std::wstring& location) {
    CEditWebsite dialog(owner, designation, location);
    // On Cancel, or whenever ShowModal returns anything but wxID_OK, the caller's strings stay as
    // they were.
    if (dialog.ShowModal() != wxID_OK) {
        return false;
    }
    designation = dialog.Values().m_designation;
    location = dialog.Values().m_location;
    return true;
}
