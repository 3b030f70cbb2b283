/*
 * Tests the main window and the single-instance link. The fixture installs window resources in
 * g_appState, creates a CRecordingMainDlg, and waits until it is on screen. TearDown destroys the
 * window and pumps events so the deletion finishes before the next test. The subclass records
 * navigation URLs instead of acting on them, so tests can check which links reach it while the
 * page stays as it was. The single-instance tests start the built program against a CInstanceLink
 * in the temporary home's run folder.
 */
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <wx/webview.h>

#include "core/app_state.h"
#include "core/main_window_layout.h"
#include "gui_test_support.h"
#include "core/ui_text.h"
#include "platform/ini.h"
#include "platform/shell_open.h"
#include "ui/instance_link.h"
#include "ui/main_dlg.h"
#include "ui/ui_resources.h"

// posix_spawn passes this environment on, so the child sees the temporary HOME and XDG folders
// that main set.
extern char** environ;

namespace {

// The main window with its navigations recorded instead of run.
class CRecordingMainDlg : public CMainDlg {
public:
    // Filled in the order the view reports navigations.
    std::vector<std::wstring> m_navigations;

protected:
    // The base handler is not called, so a recorded link runs no command.
    void OnBeforeNavigate2(const std::wstring& url) override { m_navigations.push_back(url); }
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_appState.m_ui.m_windowResources = &m_resources;
        m_window = new CRecordingMainDlg;
        m_window->InitMainWindow();
        m_window->Show();
        // Show only asks for the window to be mapped; waiting for IsShownOnScreen makes sure it is
        // really visible.
        ASSERT_TRUE(WaitUntil([this] { return m_window->IsShownOnScreen(); }));
    }
    void TearDown() override {
        if (m_window) {
            // Destroy on a top-level window defers the deletion to idle time, and PumpEvents gives
            // it that time.
            m_window->Destroy();
            PumpEvents(100);
        }
        g_appState.m_ui.m_windowResources = nullptr;
    }
    wxWebView& View() { return *m_window->Browser().GetWebView(); }
    // Shows a page and waits until it is in the view.
    void ShowPage(const std::wstring& body) {
        // The ready paragraph comes after the body, so once it exists the whole page is in the
        // view.
        g_appState.ShowHtml(L"<html><body>" + body + L"<p id=\"ready\">x</p></body></html>");
        ASSERT_TRUE(WaitUntil([this] { return PageHasElement(View(), "ready"); }));
    }
    void Click(CStaticMenu& button) {
        // Only a left-down event is sent to the button, not a real press and release of the mouse.
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetEventObject(&button);
        button.ProcessWindowEvent(down);
    }
    bool OnlyDisabled(CStaticMenu* shown) {
        for (CStaticMenu* b : {&m_window->WebsitesButton(), &m_window->ReportsButton(),
                               &m_window->ExplorerButton(), &m_window->SitemapButton(),
                               &m_window->InfoButton()}) {
            // The shown button must be disabled and every other button enabled. With shown =
            // Reports, a Reports button that is still enabled compares true == true and fails.
            // With nullptr, all buttons must be enabled.
            if (b->IsEnabled() == (b == shown)) {
                return false;
            }
        }
        return true;
    }

    CUiWindowResources m_resources;
    CRecordingMainDlg* m_window = nullptr;
};

TEST_F(MainWindowTest, OpensOnTheWebsitesPageWithTheSideMenuInPlace) {
    EXPECT_EQ(m_window->GetTitle(), "Torvix Quillmere");
    EXPECT_TRUE(OnlyDisabled(&m_window->WebsitesButton()));
    EXPECT_TRUE(m_window->HelpButton().IsEnabled());
    EXPECT_TRUE(m_window->PrintButton().IsEnabled());

    // Page buttons 290 x 67, small buttons 69 x 67, in one row from y = 47.
    const struct {
        CStaticMenu* button;
        wxRect rect;
    } expected[] = {
        {&m_window->WebsitesButton(), {0, 47, 290, 67}},
        {&m_window->ReportsButton(), {290, 47, 290, 67}},
        {&m_window->ExplorerButton(), {580, 47, 290, 67}},
        {&m_window->SitemapButton(), {870, 47, 290, 67}},
        {&m_window->InfoButton(), {1160, 47, 69, 67}},
        {&m_window->HelpButton(), {1229, 47, 69, 67}},
        {&m_window->PrintButton(), {1298, 47, 69, 67}},
    };
    for (const auto& e : expected) {
        // The button id is printed so a failure names the button.
        EXPECT_EQ(e.button->GetRect(), e.rect) << e.button->GetId();
    }
    const wxSize client = m_window->GetClientSize();
    // The browser fills the client area below the button row: 47 + 67 = 114.
    EXPECT_EQ(View().GetRect(), wxRect(0, 114, client.x, client.y - 114));
    EXPECT_EQ(g_appState.m_layout.m_mainRects[kMainRectBrowser].top, 114);
    EXPECT_GE(m_window->GetSize().x, 1390);
    EXPECT_GE(m_window->GetSize().y, 570);
    // The button of the current page shows its disabled bitmap.
    EXPECT_TRUE(m_window->WebsitesButton().CurrentBitmap().IsSameAs(
        m_window->WebsitesButton().m_bitmapDisabled));
    SaveScreenshot(*m_window, "main_window");
}

TEST_F(MainWindowTest, PageButtonsSwitchWhichOneIsDisabled) {
    Click(m_window->ReportsButton());
    EXPECT_TRUE(OnlyDisabled(&m_window->ReportsButton()));
    Click(m_window->SitemapButton());
    EXPECT_TRUE(OnlyDisabled(&m_window->SitemapButton()));
    // A report shown from the Sitemap page belongs to no page button.
    m_window->ShowProjectReport(L"");
    EXPECT_TRUE(OnlyDisabled(nullptr));
    Click(m_window->InfoButton());
    EXPECT_TRUE(OnlyDisabled(&m_window->InfoButton()));
    Click(m_window->WebsitesButton());
    EXPECT_TRUE(OnlyDisabled(&m_window->WebsitesButton()));
}

TEST_F(MainWindowTest, LinksReachTheDispatcherAndNothingNavigates) {
    ShowPage(
        L"<a id=\"cmd\" href=\"http://quillmere.invalid/runwebsite?0\">run</a>"
        L"<a id=\"web\" href=\"https://example-shop.tld/\">web</a>"
        L"<a id=\"blank\" target=\"_blank\" href=\"http://quillmere.invalid/opengrid\">grid</a>");
    // The URL is kept from before the clicks, to show that none of the three navigated the view.
    const wxString before = View().GetCurrentURL();
    for (const char* id : {"cmd", "web", "blank"}) {
        View().RunScript(wxString("document.getElementById('") + id + "').click()");
    }
    // All three links reach the recorder, including the one with target _blank.
    ASSERT_TRUE(WaitUntil([this] { return m_window->m_navigations.size() == 3; }));
    EXPECT_EQ(m_window->m_navigations[0], L"http://quillmere.invalid/runwebsite?0");
    EXPECT_EQ(m_window->m_navigations[1], L"https://example-shop.tld/");
    EXPECT_EQ(m_window->m_navigations[2], L"http://quillmere.invalid/opengrid");
    // The extra time lets any navigation happen before the URL is compared.
    PumpEvents(300);
    EXPECT_EQ(View().GetCurrentURL(), before);
    EXPECT_TRUE(PageHasElement(View(), "cmd"));
}

TEST_F(MainWindowTest, PagesRunNoScript) {
    // Had the script run, the element would have been renamed and a navigation recorded.
    ShowPage(L"<p id=\"target\">x</p><script>document.getElementById('target').id='ran';"
             L"location.href='http://quillmere.invalid/addwebsite';</script>");
    PumpEvents(300);
    EXPECT_TRUE(PageHasElement(View(), "target"));
    EXPECT_TRUE(m_window->m_navigations.empty());
}

TEST_F(MainWindowTest, ClosingSavesThePlacementOnce) {
    const std::wstring& config = g_appState.m_paths.m_configFile;
    // UNK is the default for a missing key, so this checks that no placement is stored before
    // closing.
    EXPECT_EQ(IniReadString(L"WINDOW", L"TOP", L"UNK", config), L"UNK");
    const wxRect rect = m_window->GetRect();
    // The values are read straight after Close with no events run, so the placement is written
    // during Close itself.
    m_window->Close();
    EXPECT_FALSE(m_window->IsShown());
    EXPECT_EQ(IniReadInt(L"WINDOW", L"LEFT", -1, config), rect.x);
    // BOTTOM is stored as y + height; y 100 with height 600 gives 700.
    EXPECT_EQ(IniReadInt(L"WINDOW", L"BOTTOM", -1, config), rect.y + rect.height);
}

TEST_F(MainWindowTest, HelpOpensTheManualInTheDefaultBrowser) {
    std::vector<std::wstring> opened;
    // The handler records the target instead of opening a browser and reports success.
    SetShellOpenHandler([&opened](const std::wstring& target) {
        opened.push_back(target);
        return true;
    });
    Click(m_window->HelpButton());
    // Reset straight away, so the handler, which holds a reference to the local vector, is not
    // used after this test.
    SetShellOpenHandler(nullptr);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], UiText(25));
    EXPECT_TRUE(opened[0].starts_with(L"https://"));
}

// The run folder that UseTemporaryHome created with owner-only permissions.
std::string SocketFolder() { return TestHome() + "/run/"; }

// A later program start while this process holds the lock: it asks us to show
// the main window and ends with 0, showing nothing.
TEST(SingleInstanceTest, SecondStartAsksTheFirstAndEndsWithZero) {
    CInstanceLink first(SocketFolder());
    // This process takes the lock first.
    ASSERT_EQ(first.Check(), InstanceCheck::kFirst);
    int requests = 0;
    ASSERT_TRUE(first.Listen([&requests] { ++requests; }));

    pid_t pid = 0;
    // The name is copied into an array because posix_spawn takes non-const argument strings.
    char program[] = QUILLMERE_PROGRAM;
    char* args[] = {program, nullptr};
    ASSERT_EQ(posix_spawn(&pid, program, nullptr, nullptr, args, environ), 0);
    int status = -1;
    // WNOHANG polls without blocking, so this thread keeps dispatching events while the child
    // runs.
    ASSERT_TRUE(WaitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 30000));
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(WaitUntil([&] { return requests == 1; }));
}

TEST(SingleInstanceTest, LockThatCannotBeTakenIsReportedNotTakenForAnInstance) {
    // No folder can be created under /proc, so the lock cannot be taken and the result is
    // kLockFailed, not kFirst.
    CInstanceLink link("/proc/no-such-folder/");
    EXPECT_EQ(link.Check(), InstanceCheck::kLockFailed);
}

}  // namespace
