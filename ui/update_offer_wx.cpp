#include "ui/update_offer_wx.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

#include "core/app_state.h"
#include "core/update_offer.h"
#include "ui/message_box.h"

void InstallUpdateQuestionBox() {
    SetQuestionHandler([](void* owner, const std::wstring& text, const std::wstring& caption) {
        // The start-up's offer arrives while the main window is open: it owns the box then.
        wxWindow* parent = owner ? static_cast<wxWindow*>(owner) : wxTheApp->GetTopWindow();
        return ShowMessageBox(parent, text, caption, wxYES_NO | wxICON_QUESTION) == wxYES;
    });
}

void RunStartupCheckInBackground() {
    g_appState.m_ui.m_runOnUiThread = [](std::function<void()> task) {
        // Called from the check's thread; CallAfter is safe from any thread.
        if (wxTheApp) {
            wxTheApp->CallAfter(std::move(task));
        }
    };
}

void StopStartupCheck() {
    g_appState.m_startupCheck.Stop();
    g_appState.m_ui.m_runOnUiThread = nullptr;
}
