/*
 * Runs the whole program from InitInstance: logging and HTTP are set up, a second start hands off
 * to the running instance, the desktop-open and update handlers are installed, then the main
 * window runs modally. Teardown is ordered: listening and the background check stop, pending
 * events are dropped and the resources pointer is cleared before the window and resources leave
 * scope.
 */
#include "ui/quillmere_app.h"

#include <cstdio>

#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "core/app_state.h"
#include "platform/http_client.h"
#include "platform/shell_open.h"
#include "ui/instance_link.h"
#include "ui/main_dlg.h"
#include "ui/ui_resources.h"
#include "ui/update_offer_wx.h"

namespace {

bool OpenWithDesktop(const std::wstring& target) {
    const wxString text(target);
    // Addresses go to the default browser, anything else (saved files) to its program.
    if (text.Contains("://") || text.StartsWith("mailto:")) {
        return wxLaunchDefaultBrowser(text);
    }
    return wxLaunchDefaultApplication(text);
}

}  // namespace

int CQuillmereApp::InitInstance() {
    // Logged toolkit warnings go to stderr: a log window would stop the program.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    if (!InitializeHttp()) {
        wxMessageBox("Windows sockets initialization failed.", "Torvix Quillmere", wxOK);
        return 1;
    }
    CInstanceLink instance;
    switch (instance.Check()) {
    case InstanceCheck::kAnotherRunning:
        instance.RequestShowUi();
        // The second start exits with code 0 once it has asked the running instance to show
        // itself.
        return 0;
    case InstanceCheck::kLockFailed:
        std::fputs("quillmere: cannot take the single-instance lock; starting anyway\n", stderr);
        break;
    case InstanceCheck::kFirst:
        break;
    }
    SetShellOpenHandler(OpenWithDesktop);
    InstallUpdateQuestionBox();
    RunStartupCheckInBackground();

    CUiWindowResources resources;
    // Points at a local object; it is reset to null below before resources is destroyed.
    g_appState.m_ui.m_windowResources = &resources;
    {
        CMainDlg mainDlg;
        SetTopWindow(&mainDlg);
        // The lambda holds mainDlg by reference; StopListening before the block ends keeps it from
        // running on a destroyed window.
        instance.Listen([&mainDlg] { mainDlg.OnShowUiMessage(); });
        mainDlg.InitMainWindow();
        mainDlg.ShowModal();
        instance.StopListening();
        StopStartupCheck();
        // Discards events still queued on the application before the window is destroyed at the
        // end of the block.
        DeletePendingEvents();
        SetTopWindow(nullptr);
    }
    g_appState.m_ui.m_windowResources = nullptr;
    return 0;
}
