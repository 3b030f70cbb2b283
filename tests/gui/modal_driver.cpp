#include "modal_driver.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/utils.h>

#include "ui/message_box.h"

namespace {

wxDialog* FindModalDialog() {
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog && dialog->IsModal()) {
            return dialog;
        }
    }
    return nullptr;
}

void TryDrive(std::function<void(wxDialog&)> drive, int triesLeft) {
    wxDialog* dialog = FindModalDialog();
    if (dialog && dialog->IsShownOnScreen()) {
        drive(*dialog);
        return;
    }
    if (triesLeft == 0) {
        // Nobody would close it otherwise.
        if (dialog) {
            dialog->EndModal(wxID_CANCEL);
        }
        return;
    }
    wxMilliSleep(5);
    wxTheApp->CallAfter([drive = std::move(drive), triesLeft] { TryDrive(drive, triesLeft - 1); });
}

}  // namespace

void WhenModalShown(std::function<void(wxDialog&)> drive) {
    wxTheApp->CallAfter([drive = std::move(drive)] { TryDrive(drive, 2000); });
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
