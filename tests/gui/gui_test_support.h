#pragma once

#include <functional>
#include <string>

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

class wxWebView;
class wxWindow;

// Runs the toolkit's events until the condition holds or the time is up; true
// when it held.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 10000);

// Runs the toolkit's events for a while.
void PumpEvents(int ms);

// True once the page in the view has an element with this id.
bool PageHasElement(wxWebView& view, const wxString& id);

// True once the page in the view has an element matching this CSS selector
// (written without double quotes).
bool PageHasMatch(wxWebView& view, const wxString& selector);

// Clicks the first element matching the selector, as a user's click would.
void ClickInPage(wxWebView& view, const wxString& selector);

// What the screen shows in a rectangle (screen coordinates); an empty image
// when it cannot be read.
wxImage ScreenImage(const wxRect& rect);

// Saves a picture of the window to $QUILLMERE_SCREENSHOTS/<name>.png when that
// variable is set.
void SaveScreenshot(wxWindow& window, const std::string& name);

// The temporary home folder this test process runs in.
const std::string& TestHome();

// Runs an action once a modal dialog of type T is open. It polls from a timer,
// so the action runs inside the dialog's own modal loop.
template <typename T>
class CWhenModalOpens : public wxTimer {
public:
    explicit CWhenModalOpens(std::function<void(T&)> action) : m_action(std::move(action)) {
        Start(50);
    }
    void Notify() override {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<T*>(window);
            if (dialog && dialog->IsModal()) {
                Stop();
                m_action(*dialog);
                // An action that failed half-way must not leave the test
                // waiting in the dialog's loop.
                if (dialog->IsModal())
                    dialog->EndModal(wxID_CANCEL);
                return;
            }
        }
    }

private:
    std::function<void(T&)> m_action;
};
