#pragma once

#include <string>

#include <wx/dialog.h>

#include "pages/edit_website_model.h"

class wxTextCtrl;

// Control ids of the website editor.
enum EditWebsiteId {
    kIdEditWebsiteTitle = 1025,
    kIdDesignationLabel = 1007,
    kIdDesignationEdit = 1011,
    kIdDesignationHint = 1014,
    kIdLocationLabel = 1019,
    kIdLocationEdit = 1016,
    kIdLocationHint = 1022,
    kIdFolderNote = 1023,
};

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
