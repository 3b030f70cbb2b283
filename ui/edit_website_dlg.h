#pragma once

#include <string>

#include <wx/dialog.h>

#include "pages/edit_website_model.h"

class wxTextCtrl;

// The website editor: a website's designation and start address. Ok cleans
// the address (CEditWebsiteModel); the caller takes the values over.
class CEditWebsite : public wxDialog {
public:
    CEditWebsite(wxWindow* owner, const std::wstring& designation, const std::wstring& location);

    const CEditWebsiteModel& Values() const { return m_model; }

private:
    void OnOK();

    CEditWebsiteModel m_model;
    wxTextCtrl* m_designationEdit = nullptr;
    wxTextCtrl* m_locationEdit = nullptr;
};

// Runs the website editor modally; true when confirmed, with both values
// replaced by the confirmed ones (the address cleaned, not yet canonicalised).
bool RunEditWebsite(wxWindow* owner, std::wstring& designation, std::wstring& location);
