#pragma once

#include <optional>
#include <string>

#include <wx/dialog.h>

#include "pages/value_editor_model.h"

class wxTextCtrl;

// The value editor: one whole-number setting with its range and a Default
// button; Ok limits the value into the range.
class CMinMaxDefault : public wxDialog {
public:
    explicit CMinMaxDefault(wxWindow* owner, const CMinMaxDefaultModel& model);

    int Value() const { return m_model.m_value; }

private:
    void OnDefaultClicked();
    void OnOK();

    CMinMaxDefaultModel m_model;
    wxTextCtrl* m_valueEdit = nullptr;
};

// Button id of the Default button.
constexpr int kIdDefaultButton = 1005;

// Runs the value editor modally; the value limited into the range when
// confirmed, nothing when cancelled.
std::optional<int> RunMinMaxDefault(wxWindow* owner, const std::wstring& title,
                                    const std::wstring& label, int value, int minimum, int maximum,
                                    int defaultValue);
