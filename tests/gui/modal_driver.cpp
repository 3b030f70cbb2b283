#include "modal_driver.h"

#include <memory>

#include <wx/button.h>
#include <wx/timer.h>

#include "crawler/work_dlg.h"
#include "gui_test_support.h"
#include "ui/static_menu.h"
#include "ui/message_box.h"

namespace {

// The innermost modal dialog: the one opened last.
wxDialog* FindModalDialog() {
    for (auto it = wxTopLevelWindows.rbegin(); it != wxTopLevelWindows.rend(); ++it) {
        auto* dialog = dynamic_cast<wxDialog*>(*it);
        if (dialog && dialog->IsModal()) {
            return dialog;
        }
    }
    return nullptr;
}

// Looks for the modal dialog on a timer: a dialog opened from inside a
// script call of the browser runs while posted calls are held back, but
// timers still fire.
class CModalDriver : public wxTimer {
public:
    // A modal dialog already open (the one the action runs from) is not the
    // one to drive.
    explicit CModalDriver(std::function<void(wxDialog&)> drive)
        : m_drive(std::move(drive)), m_openBefore(FindModalDialog()) {
        Start(10);
    }
    bool IsDone() const { return !m_drive; }

private:
    void Notify() override {
        wxDialog* dialog = FindModalDialog();
        if (dialog == m_openBefore)
            dialog = nullptr;
        if (dialog && dialog->IsShownOnScreen()) {
            Stop();
            auto drive = std::move(m_drive);
            m_drive = nullptr;
            drive(*dialog);
        } else if (--m_ticksLeft == 0) {
            Stop();
            m_drive = nullptr;
            // Nobody would close it otherwise.
            if (dialog) {
                dialog->EndModal(wxID_CANCEL);
            }
        }
    }

    std::function<void(wxDialog&)> m_drive;
    wxDialog* m_openBefore;
    int m_ticksLeft = 1000;
};

std::vector<std::unique_ptr<CModalDriver>>& Drivers() {
    static std::vector<std::unique_ptr<CModalDriver>> drivers;
    return drivers;
}

}  // namespace

void WhenModalShown(std::function<void(wxDialog&)> drive) {
    auto& drivers = Drivers();
    std::erase_if(drivers, [](const auto& driver) { return driver->IsDone(); });
    drivers.push_back(std::make_unique<CModalDriver>(std::move(drive)));
}

void ClickButton(wxDialog& dialog, int id) {
    wxWindow* button = dialog.FindWindow(id);
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button ? button : &dialog);
    (button ? button : static_cast<wxWindow*>(&dialog))->ProcessWindowEvent(click);
}

CMessageBoxRecorder::CMessageBoxRecorder(int answer) {
    SetMessageBoxHandler(
        [this, answer](wxWindow*, const wxString& text, const wxString& caption, long) {
            m_boxes.push_back(caption + "|" + text);
            return answer;
        });
}

CMessageBoxRecorder::~CMessageBoxRecorder() {
    SetMessageBoxHandler(nullptr);
}

bool ScanFromPage(wxWebView& view, const wxString& runLink) {
    bool crawled = false;
    CWhenModalOpens<CWorkDlg> driver([&](CWorkDlg& dialog) {
        wxCommandEvent start(wxEVT_BUTTON, kIdStartButton);
        dialog.ProcessWindowEvent(start);
        crawled = WaitUntil([&] { return dialog.OkButton().IsEnabled(); }, 30000);
        if (!crawled) {
            dialog.Close();  // the window's own way out, which stops the crawl
            return;
        }
        wxCommandEvent ok(wxEVT_BUTTON, kIdOkButton);
        dialog.ProcessWindowEvent(ok);
    });
    ClickInPage(view, runLink);
    return WaitUntil([&] { return crawled; }, 40000);
}
