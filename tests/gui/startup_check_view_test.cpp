#include <gtest/gtest.h>

#include "core/app_state.h"
#include "core/maker_server.h"
#include "core/ui_text.h"
#include "gui_test_support.h"
#include "modal_driver.h"
#include "platform/ini.h"
#include "tests/http_test_server.h"
#include "ui/main_dlg.h"
#include "ui/ui_resources.h"
#include "ui/update_offer_wx.h"

namespace {

using namespace std::chrono_literals;

constexpr char kVersionPath[] = "/download/online-update-VYNQ.txt";

// The program's start-up with its network check beside the opening window.
class StartupCheckViewTest : public ::testing::Test {
protected:
    void Start(HttpTestServer& server) {
        SetMakerServerBase(server.Base());
        InstallUpdateQuestionBox();
        RunStartupCheckInBackground();
        g_appState.m_ui.m_windowResources = &m_resources;
        g_appState.m_updateInfo = CUpdateInfo();
        m_window = new CMainDlg;
        m_window->InitMainWindow();
        // Nothing of the check has been taken over when the window is ready to show.
        m_versionAtShow = g_appState.m_updateInfo.m_major;
        m_window->Show();
    }
    void TearDown() override {
        StopStartupCheck();
        SetMakerServerBase("http://127.0.0.1:1");
        if (m_window) {
            m_window->Destroy();
            PumpEvents(100);
        }
        g_appState.m_ui.m_windowResources = nullptr;
    }

    CUiWindowResources m_resources;
    CMainDlg* m_window = nullptr;
    int m_versionAtShow = 0;
};

TEST_F(StartupCheckViewTest, AnUnansweredCheckDoesNotHoldUpTheWindow) {
    HttpTestServer server({{kVersionPath, 200, {}, "", "", false, TestPageMode::kHang}});
    CMessageBoxRecorder boxes;
    Start(server);
    EXPECT_EQ(m_versionAtShow, -1);
    EXPECT_TRUE(WaitUntil([this] { return m_window->IsShownOnScreen(); }));
    ASSERT_TRUE(server.WaitForRequests(1, 10s));
    // The window is on screen while the download is still unanswered.
    EXPECT_FALSE(server.RequestsFor(kVersionPath).empty());
    EXPECT_TRUE(boxes.m_boxes.empty());
}

TEST_F(StartupCheckViewTest, ANewerVersionIsOfferedOverTheOpenWindow) {
    // The file comes slowly: a start-up that waited for it would show it read already.
    TestPage file{kVersionPath, 200, {}, "<V>3</V><M>3</M><B>0</B><R>1</R><Y>2025</Y>"};
    file.mode = TestPageMode::kDribble;
    file.dribbleBytes = 4;
    file.dribblePause = 50ms;
    HttpTestServer server({file});
    CMessageBoxRecorder boxes(wxNO);
    Start(server);
    EXPECT_EQ(m_versionAtShow, -1);
    ASSERT_TRUE(WaitUntil([&boxes] { return !boxes.m_boxes.empty(); }));
    EXPECT_EQ(boxes.m_boxes[0], UiText(40) + "|" + UiText(42));
    EXPECT_EQ(g_appState.m_updateInfo.m_minor, 3);
    // First start: the notice goes out as well.
    EXPECT_TRUE(WaitUntil([&server] {
        for (const TestRequest& request : server.Requests()) {
            if (request.path.starts_with("/install/VYNQ-"))
                return true;
        }
        return false;
    }));
}

// The user closes the window while the version file is still on its way: the
// placement is saved, which ends the first start for good, so the notice must
// have gone out by the time the program has ended.
TEST_F(StartupCheckViewTest, ClosingDuringTheDownloadStillSendsTheNotice) {
    // Any answer will do: what counts is that the notice reached the server.
    HttpTestServer server({{kVersionPath, 200, {}, "", "", false, TestPageMode::kHang}});
    const std::wstring& config = g_appState.m_paths.m_configFile;
    Start(server);
    ASSERT_EQ(IniReadString(L"WINDOW", L"TOP", L"UNK", config), L"UNK");
    ASSERT_TRUE(WaitUntil([this] { return m_window->IsShownOnScreen(); }));
    m_window->Close();
    EXPECT_NE(IniReadString(L"WINDOW", L"TOP", L"UNK", config), L"UNK");
    // What the program does once its main window has closed.
    StopStartupCheck();
    size_t notices = 0;
    for (const TestRequest& request : server.Requests())
        notices += request.path.starts_with("/install/VYNQ-") ? 1 : 0;
    EXPECT_EQ(notices, 1u);
}

}  // namespace
