#pragma once

#include <string>

#include <wx/dialog.h>

class wxTextCtrl;

// The explorer's search dialog: three phrases (URI, title, description), each
// typed in small letters; OK stores the fields into the phrases.
class CGridSearch : public wxDialog {
public:
    explicit CGridSearch(wxWindow* owner);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    wxTextCtrl& UriField() { return *m_uriField; }
    wxTextCtrl& TitleField() { return *m_titleField; }
    wxTextCtrl& DescriptionField() { return *m_descriptionField; }

    std::wstring m_uriPhrase;
    std::wstring m_titlePhrase;
    std::wstring m_descriptionPhrase;

private:
    wxTextCtrl* AddField(int id, int top);
    void AddLabel(int id, int textId, int left, int top, int width, int height, bool centred);
    void OnResetClicked();

    wxTextCtrl* m_uriField = nullptr;
    wxTextCtrl* m_titleField = nullptr;
    wxTextCtrl* m_descriptionField = nullptr;
};
