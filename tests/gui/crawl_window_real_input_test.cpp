// The crawl window takes the user's input after a completed crawl: Reset,
// Esc and the close box.
#include <gtest/gtest.h>

#include <functional>

#include "core/app_state.h"
#include "crawler/work_dlg.h"
#include "real_input_main_window.h"
#include "tests/http_test_server.h"
#include "ui/static_menu.h"

namespace {

// Start, then the end of the crawl: Ok comes on.
bool ScanToTheEnd(CWorkDlg& dialog) {
    ClickWindow(dialog.StartButton());
    return WaitUntil([&] { return dialog.OkButton().IsEnabled(); }, 30000);
}

struct CloseCase {
    const char* name;
    std::function<void(CWorkDlg&)> close;
};

class CrawlWindowRealInputTest : public MainWindowRealInputTest {};

TEST_F(CrawlWindowRealInputTest, ResetEscAndTheCloseBoxWorkAfterACompletedCrawl) {
    HttpTestServer server(
        {TestPage{.path = "/",
                  .headers = {{"Content-Type", "text/html"}},
                  .body = "<a href=\"a.html\">a</a>"},
         TestPage{
             .path = "/a.html", .headers = {{"Content-Type", "text/html"}}, .body = "<p>a</p>"}});
    const CloseCase cases[] = {
        {"Esc", [](CWorkDlg&) { PressEsc(); }},
        {"close box", [](CWorkDlg& dialog) { ClickCloseBox(dialog); }},
    };
    RunMainWindow([&] {
        for (const CloseCase& c : cases) {
            SCOPED_TRACE(c.name);
            // Closing resets the project in memory; it is made anew each time.
            g_appState.NewProject();
            g_appState.m_project.m_name = L"Shop";
            g_appState.m_project.m_uri = server.Url("/");
            g_appState.m_project.m_threads = 2;
            g_appState.SaveProject();
            m_window->ShowWebsitesPage();
            ASSERT_TRUE(PageShows("a[href$='runwebsite?0']"));

            bool closed = false;
            CWhenModalOpens<CWorkDlg> driver([&](CWorkDlg& dialog) {
                ASSERT_TRUE(WaitUntilActive(dialog));
                SaveScreenshot(dialog, "crawl_window_open");
                ASSERT_TRUE(ScanToTheEnd(dialog));
                // Reset empties the list: Start comes back, Ok goes.
                ClickWindow(dialog.ResetButton());
                EXPECT_TRUE(WaitUntil([&] {
                    return dialog.StartButton().IsEnabled() && !dialog.OkButton().IsEnabled();
                }));
                ASSERT_TRUE(ScanToTheEnd(dialog));
                c.close(dialog);
                closed = WaitUntil([&] { return !dialog.IsModal(); }, 5000);
                if (!closed)
                    dialog.EndModal(wxID_ABORT);
            });
            ASSERT_TRUE(ClickPageElement(View(), "a[href$='runwebsite?0']"));
            ASSERT_TRUE(WaitUntil([&] { return closed; }, 60000));
            // Closed, not confirmed: the project in memory is back to its defaults.
            EXPECT_TRUE(g_appState.m_project.m_uri.empty());
        }
    });
}

}  // namespace
