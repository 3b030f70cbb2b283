#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/string.h>

// Runs drive on the modal dialog once it is on screen, from inside its modal
// loop; call it right before the code that runs the dialog.
void WhenModalShown(std::function<void(wxDialog&)> drive);

// A click on a dialog's button, as the user makes it.
void ClickButton(wxDialog& dialog, int id);

// The child window of that id, as its type.
template <typename T>
T* Child(wxDialog& dialog, int id) {
    return dynamic_cast<T*>(dialog.FindWindow(id));
}

// The dialog's first child window of that type.
template <typename T>
T* FirstChild(wxDialog& dialog) {
    for (wxWindow* child : dialog.GetChildren()) {
        if (auto* found = dynamic_cast<T*>(child))
            return found;
    }
    return nullptr;
}

// Message boxes answered without showing them; each is recorded as "caption|text".
class CMessageBoxRecorder {
public:
    explicit CMessageBoxRecorder(int answer = wxOK);
    ~CMessageBoxRecorder();
    std::vector<wxString> m_boxes;
};

class wxWebView;

// Scans a website as the crawl window's buttons do (wx events): clicks the
// page's "runwebsite" link, presses Start, waits for the end and presses Ok.
// True when the crawl came to its end.
bool ScanFromPage(wxWebView& view, const wxString& runLink);
