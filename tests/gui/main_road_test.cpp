// The main road as a user takes it: add a website, scan it, read its report,
// open a detail report, rebuild the reports, remove the website.
#include <gtest/gtest.h>

#include <filesystem>

#include <wx/webview.h>

#include "core/app_state.h"
#include "core/command_url.h"
#include "crawler/work_dlg.h"
#include "gui_test_support.h"
#include "modal_driver.h"
#include "tests/http_test_server.h"
#include "pages/command_dispatcher.h"
#include "platform/ini.h"
#include "ui/main_dlg.h"
#include "ui/ui_resources.h"

namespace {

namespace fs = std::filesystem;

class CYesMainDlg : public CMainDlg {
public:
    bool AskYesNo(const std::wstring&, const std::wstring&) override { return true; }
};

TestPage Html(const std::string& path, const std::string& body) {
    return TestPage{.path = path,
                    .headers = {{"Content-Type", "text/html; charset=utf-8"}},
                    .body = "<html><head><title>" + path + "</title></head><body>" + body +
                            "</body></html>"};
}

std::vector<fs::path> ProjectFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(g_appState.m_paths.m_dataFolder))) {
        files.push_back(entry.path());
    }
    std::erase_if(files, [](const fs::path& p) {
        return p.filename().string().find(".vynq") == std::string::npos;
    });
    return files;
}

TEST(MainRoadTest, AddScanReportRebuildRemove) {
    HttpTestServer server({Html("/", "<a href=\"a.html\">a</a><a href=\"gone.html\">gone</a>"),
                           Html("/a.html", "<a href=\"/\">home</a>")});
    CUiWindowResources resources;
    g_appState.m_ui.m_windowResources = &resources;
    auto* window = new CYesMainDlg;
    window->InitMainWindow();
    window->Show();
    wxWebView& view = *window->Browser().GetWebView();
    ASSERT_TRUE(WaitUntil([&] { return PageHasMatch(view, ".bstart"); }));

    // Add a website; it gets the default name, and its address is set in its file.
    WhenModalShown([](wxDialog& editor) { ClickButton(editor, wxID_OK); });
    ClickInPage(view, ".bstart");
    ASSERT_TRUE(WaitUntil([&] { return PageHasMatch(view, "a[href$='runwebsite?0']"); }));
    ASSERT_EQ(ProjectFiles().size(), 1u);
    const std::wstring projectFile = ProjectFiles()[0].wstring();
    IniWriteString(L"WEBSITE", L"URI", server.Url("/"), projectFile);
    IniWriteString(L"WEBSITE", L"THREADS", L"3", projectFile);
    window->ShowWebsitesPage();
    ASSERT_TRUE(WaitUntil([&] { return PageHasMatch(view, "a[href$='runwebsite?0']"); }));

    // Scan it: Start, wait for the end, Ok.
    ASSERT_TRUE(ScanFromPage(view, "a[href$='runwebsite?0']"));

    // The report overview shows the one broken link.
    ASSERT_TRUE(WaitUntil([&] { return PageHasMatch(view, "a[href$='reportbrokenlinks']"); }));
    EXPECT_TRUE(fs::exists(projectFile + L".root"));
    EXPECT_TRUE(fs::exists(projectFile + L".report.404.html"));
    SaveScreenshot(*window, "report_overview");

    // A detail report lists the broken page.
    ClickInPage(view, "a[href$='reportbrokenlinks']");
    ASSERT_TRUE(WaitUntil([&] { return PageHasMatch(view, "a[href$='gone.html']"); }));

    // Rebuild from the result file (its link sits in a comment on the overview).
    fs::remove(projectFile + L".report.404.html");
    RunNavigation(g_appState, std::wstring(kCommandUrlPrefix) + L"rebuildreport",
                  window->Browser().GetBaseUrl().ToStdWstring(), *window);
    EXPECT_TRUE(fs::exists(projectFile + L".report.404.html"));
    EXPECT_FALSE(window->ReportsButton().IsEnabled());

    // Remove the website: every file of it goes.
    window->ShowWebsitesPage();
    ASSERT_TRUE(WaitUntil([&] { return PageHasMatch(view, "a[href$='deletewebsite?0']"); }));
    ClickInPage(view, "a[href$='deletewebsite?0']");
    ASSERT_TRUE(WaitUntil([&] { return PageHasMatch(view, ".bstart"); }));
    EXPECT_TRUE(ProjectFiles().empty());

    window->Destroy();
    PumpEvents(100);
    g_appState.m_ui.m_windowResources = nullptr;
}

}  // namespace
