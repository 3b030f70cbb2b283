/*
 * Tests the main window's link dispatcher on the websites, sitemap and explorer pages of
 * ScriptedMainWindowTest. Each test clicks links in the web view, then checks the .vynq files in
 * m_data, the questions asked (answered through m_answerYes), and the paths collected in m_opened.
 * Fixture projects are copied into m_data together with their .root files before the page that
 * lists them is shown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include <wx/webview.h>

#include "core/app_state.h"
#include "gui_test_support.h"
#include "modal_driver.h"
#include "scripted_main_window.h"
#include "platform/shell_open.h"
#include "explorer/grid_dlg.h"
#include "ui/main_dlg.h"
#include "ui/ui_resources.h"

namespace {

namespace fs = std::filesystem;

class DispatcherWindowTest : public ScriptedMainWindowTest {
protected:
    void SetUp() override {
        ScriptedMainWindowTest::SetUp();
        m_window->ShowWebsitesPage();
        // The .bstart element shows that the websites page is loaded.
        ASSERT_TRUE(WaitUntil([this] { return PageHasMatch(View(), ".bstart"); }));
    }
    std::vector<fs::path> ProjectFiles() const {
        std::vector<fs::path> files;
        // Only the data folder itself is scanned, not subfolders.
        for (const auto& entry : fs::directory_iterator(m_data)) {
            if (entry.path().extension() == ".vynq") {
                files.push_back(entry.path());
            }
        }
        return files;
    }
};

TEST_F(DispatcherWindowTest, AddAndRemoveAWebsiteFromTheWebsitesPage) {
    // Confirming the editor unchanged adds one website and its project file.
    WhenModalShown([](wxDialog& editor) { ClickButton(editor, wxID_OK); });
    ClickInPage(View(), ".bstart");
    ASSERT_TRUE(WaitUntil([this] { return PageHasMatch(View(), "a[href$='deletewebsite?0']"); }));
    ASSERT_EQ(ProjectFiles().size(), 1u);
    EXPECT_TRUE(PageHasMatch(View(), ".wsname"));
    SaveScreenshot(*m_window, "websites_page");

    // Answering no to the question keeps the file. The second delete, answered yes, removes it and
    // returns to the empty page with .bstart.
    m_window->m_answerYes = false;
    ClickInPage(View(), "a[href$='deletewebsite?0']");
    ASSERT_TRUE(WaitUntil([this] { return m_window->m_questions.size() == 1; }));
    EXPECT_EQ(ProjectFiles().size(), 1u);

    m_window->m_answerYes = true;
    ClickInPage(View(), "a[href$='deletewebsite?0']");
    ASSERT_TRUE(WaitUntil([this] { return PageHasMatch(View(), ".bstart"); }));
    EXPECT_TRUE(ProjectFiles().empty());
    EXPECT_TRUE(m_opened.empty());
}

TEST_F(DispatcherWindowTest, SitemapRowWritesTheFileAndOpensIt) {
    const fs::path fixtures(QUILLMERE_FIXTURES);
    fs::copy_file(fixtures / "project.vynq", m_data / "site.vynq");
    fs::copy_file(fixtures / "project.vynq.root", m_data / "site.vynq.root");
    const fs::path target = fs::path(TestHome()) / "sitemap.xml";
    // A preset save path stands in for asking the user where to write.
    m_window->m_savePath = target.wstring();

    m_window->ShowSitemapPage();
    ASSERT_TRUE(WaitUntil([this] { return PageHasMatch(View(), "a[href$='sitemapxml?0']"); }));
    // The sitemap button stays disabled while its own page is shown.
    EXPECT_FALSE(m_window->SitemapButton().IsEnabled());
    ClickInPage(View(), "a[href$='sitemapxml?0']");
    ASSERT_TRUE(WaitUntil([this] { return m_opened.size() == 1; }));
    EXPECT_EQ(m_opened[0], target.wstring());
    ASSERT_TRUE(fs::exists(target));
    EXPECT_GT(fs::file_size(target), 100u);
}

TEST_F(DispatcherWindowTest, ExplorerRowOpensTheExplorerOverThatProject) {
    const fs::path fixtures(QUILLMERE_FIXTURES);
    fs::copy_file(fixtures / "project.vynq", m_data / "site.vynq");
    fs::copy_file(fixtures / "project.vynq.root", m_data / "site.vynq.root");
    m_window->ShowExplorerPage();
    ASSERT_TRUE(WaitUntil([this] { return PageHasMatch(View(), "a[href$='opengrid?0']"); }));
    bool opened = false;
    // The driver closes the explorer as soon as it is enabled, which ends the modal loop the click
    // started.
    CWhenModalOpens<CGridDlg> driver([&](CGridDlg& grid) {
        opened = true;
        ASSERT_TRUE(WaitUntil([&] { return grid.IsEnabled(); }));
        EXPECT_GT(grid.GetTitle().length(), 0u);
        grid.Close();
    });
    ClickInPage(View(), "a[href$='opengrid?0']");
    ASSERT_TRUE(WaitUntil([&] { return opened; }));
    PumpEvents(200);
    // The explorer frees the records it read when it closes.
    EXPECT_EQ(g_appState.m_records, nullptr);
}

TEST_F(DispatcherWindowTest, OutsideAddressesGoToTheBrowserAndOthersNowhere) {
    // Three links: a normal web address, a local file, and a web address whose query names the
    // command host.
    g_appState.ShowHtml(
        L"<html><body><a id=\"web\" href=\"https://example-shop.tld/a\">a</a>"
        L"<a id=\"file\" href=\"file:///etc/passwd\">b</a>"
        L"<a id=\"fake\" href=\"https://example-shop.tld/?x=http://quillmere.invalid/addwebsite\">c</a>"
        L"<p id=\"ready\">x</p></body></html>");
    ASSERT_TRUE(WaitUntil([this] { return PageHasElement(View(), "ready"); }));
    // The web link is clicked last. The wait stops at the first open, and the pump gives any other
    // open time to show up.
    for (const char* id : {"#file", "#fake", "#web"}) {
        ClickInPage(View(), id);
    }
    ASSERT_TRUE(WaitUntil([this] { return !m_opened.empty(); }));
    PumpEvents(300);
    // Files and addresses that name the command host are never handed on.
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0], L"https://example-shop.tld/a");
    EXPECT_TRUE(ProjectFiles().empty());
}

}  // namespace
