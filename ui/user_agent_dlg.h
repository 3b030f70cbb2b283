#pragma once

#include <array>
#include <string>

#include <wx/dialog.h>

#include "pages/user_agent_model.h"

class wxCheckBox;
class wxTextCtrl;

// The user-agent dialog: four built-in user agents or a text of the user's
// own, shown as five check boxes of which exactly one is set.
class CUserAgentDlg : public wxDialog {
public:
    CUserAgentDlg(wxWindow* owner, const std::wstring& userAgent);

    // The USERAGENT value after Ok.
    const std::wstring& Result() const { return m_result; }

private:
    void OnChoiceClicked(UserAgentChoice choice);
    void ShowModel();
    void OnOK();

    CUserAgentModel m_model;
    std::wstring m_result;
    std::array<wxCheckBox*, 5> m_boxes{};
    wxTextCtrl* m_customEdit = nullptr;
};

// Control ids of the check boxes, in choice order.
constexpr int kUserAgentBoxIds[] = {1039, 1041, 1044, 1046, 1048};

// Runs the user-agent dialog modally; true when confirmed, userAgent then
// replaced by the chosen USERAGENT value.
bool RunUserAgentDlg(wxWindow* owner, std::wstring& userAgent);
