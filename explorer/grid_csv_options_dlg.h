#pragma once

#include <string>

#include <wx/dialog.h>

#include "explorer/csv_options.h"

class wxCheckBox;
class wxChoice;

// The CSV export's options: comma or semicolon (a pair of boxes of which
// exactly one is ticked) and the charset of the file.
class CGridCSVOptions : public wxDialog {
public:
    CGridCSVOptions(wxWindow* owner, const CCsvOptions& options);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // The choices as confirmed; the charset is empty when none was selected.
    CCsvOptions Options() const;

    wxCheckBox& CommaBox() { return *m_commaBox; }
    wxCheckBox& SemicolonBox() { return *m_semicolonBox; }
    wxChoice& CharsetBox() { return *m_charsetBox; }

    int m_comma = 0;
    int m_semicolon = 0;
    std::wstring m_charset;

private:
    void OnDelimiterClicked(bool comma);

    wxCheckBox* m_commaBox = nullptr;
    wxCheckBox* m_semicolonBox = nullptr;
    wxChoice* m_charsetBox = nullptr;
};
