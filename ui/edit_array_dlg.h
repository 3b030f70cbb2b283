#pragma once

#include <wx/dialog.h>

#include "pages/edit_array_model.h"

class wxListBox;
class wxTextCtrl;

// The list editor for one of the current project's four string lists. Ok
// writes the list into the current project; Cancel leaves it untouched.
class CEditArray : public wxDialog {
public:
    CEditArray(wxWindow* owner, int mode);

    const CEditArrayModel& Model() const { return m_model; }

private:
    void OnListSelChange();
    // Runs a button's change with the edit field taken in first and shown after.
    void Change(void (CEditArrayModel::*change)());
    void ShowEntries();
    void OnOK();

    int m_mode;
    CEditArrayModel m_model;
    wxTextCtrl* m_edit = nullptr;
    wxListBox* m_list = nullptr;
};

// Button ids of the list editor.
enum EditArrayId { kIdEditArrayAdd = 1012, kIdEditArrayUpdate = 1010, kIdEditArrayDelete = 1005 };

// Runs the list editor modally over the current project's list of the mode
// (0 includes, 1 excludes, 2 default page names, 3 blacklist); true when confirmed, the list then already replaced.
bool RunEditArray(wxWindow* owner, int mode);
