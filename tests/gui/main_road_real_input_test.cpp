// The main road with the pointer and the keyboard: add a website in the
// editor, scan it to the end, read the report overview, browse the results
// in the explorer.
#include <gtest/gtest.h>

#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/webview.h>

#include "core/app_state.h"
#include "crawler/work_dlg.h"
#include "explorer/grid_dlg.h"
#include "explorer/grid_list_wx.h"
#include "modal_driver.h"
#include "real_input_main_window.h"
#include "tests/http_test_server.h"
#include "ui/static_menu.h"

namespace {

TestPage Html(const std::string& path, const std::string& body) {
    return TestPage{
        .path = path,
        .headers = {{"Content-Type", "text/html; charset=utf-8"}},
        .body = "<html><head><title>" + path + "</title></head><body>" + body + "</body></html>"};
}

// The link of the command "addwebsite", on the start box or above the list.
constexpr char kAddWebsite[] = "a[href$='/addwebsite']";

std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

// Types the designation and the address into the editor and clicks Ok.
void FillEditor(wxDialog& editor, const std::string& name, const std::string& address) {
    ASSERT_TRUE(WaitUntilActive(editor));
    std::vector<wxTextCtrl*> edits;
    for (wxWindow* child : editor.GetChildren()) {
        if (auto* edit = dynamic_cast<wxTextCtrl*>(child))
            edits.push_back(edit);
    }
    ASSERT_EQ(edits.size(), 2u);
    ReplaceText(*edits[0], name);
    ReplaceText(*edits[1], address);
    EXPECT_EQ(edits[0]->GetValue(), name);
    EXPECT_EQ(edits[1]->GetValue(), address);
    ClickWindow(*editor.FindWindow(wxID_OK));
}

// Start, the end of the crawl, Ok.
void CrawlToTheEnd(CWorkDlg& dialog, bool& done) {
    ASSERT_TRUE(WaitUntilActive(dialog));
    ClickWindow(dialog.StartButton());
    ASSERT_TRUE(WaitUntil([&] { return dialog.OkButton().IsEnabled(); }, 30000));
    SaveScreenshot(dialog, "crawl_window_done");
    ClickWindow(dialog.OkButton());
    done = WaitUntil([&] { return !dialog.IsModal(); }, 5000);
}

// A row clicked is selected; a header click sorts; Esc closes.
void BrowseExplorer(CGridDlg& dialog, bool& done) {
    ASSERT_TRUE(WaitUntilActive(dialog));
    ASSERT_TRUE(WaitUntil([&] { return dialog.IsEnabled() && dialog.List().GetItemCount() >= 3; }));
    SaveScreenshot(dialog, "explorer");
    CGridListCtrl& list = dialog.List();
    ClickListRow(list, 1);
    EXPECT_TRUE(WaitUntil(
        [&] { return list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) == 1; }, 3000));
    const wxString uriOfRow1 = list.GetItemText(1, 0);

    ClickListHeader(list, 0);
    EXPECT_TRUE(WaitUntil([&] { return dialog.IsEnabled() && !g_appState.m_gridSortAscending; }));
    EXPECT_EQ(g_appState.m_gridSortColumn, 0);
    // Descending now: the last row of before comes first.
    EXPECT_GT(list.GetItemText(0, 0), list.GetItemText(list.GetItemCount() - 1, 0));

    PressEsc();
    done = WaitUntil([&] { return !dialog.IsModal(); }, 5000);
    EXPECT_FALSE(uriOfRow1.empty());
}

class MainRoadRealInputTest : public MainWindowRealInputTest {};

TEST_F(MainRoadRealInputTest, AddScanAndExploreAWebsite) {
    HttpTestServer server({Html("/", "<a href=\"a.html\">a</a><a href=\"gone.html\">gone</a>"),
                           Html("/a.html", "<a href=\"/\">home</a>")});
    const std::string address = Narrow(server.Url("/"));
    RunMainWindow([&] {
        ASSERT_TRUE(PageShows(kAddWebsite));

        // The editor, opened from the page's link, filled by typing.
        WhenModalShown([&](wxDialog& editor) { FillEditor(editor, "Shop", address); });
        ASSERT_TRUE(ClickPageElement(View(), kAddWebsite));
        ASSERT_TRUE(PageShows("a[href$='runwebsite?0']"));
        wxString page;
        ASSERT_TRUE(View().RunScript("document.body.innerText", &page));
        EXPECT_TRUE(page.Contains("Shop")) << page;
        EXPECT_TRUE(page.Contains(address)) << page;

        // The scan, to the end, then Ok: the report overview.
        bool crawled = false;
        CWhenModalOpens<CWorkDlg> crawl([&](CWorkDlg& dialog) { CrawlToTheEnd(dialog, crawled); });
        ASSERT_TRUE(ClickPageElement(View(), "a[href$='runwebsite?0']"));
        ASSERT_TRUE(WaitUntil([&] { return crawled; }, 40000));
        ASSERT_TRUE(PageShows("a[href$='reportbrokenlinks']"));

        // The explorer, from its page: browsed and left with Esc, then opened
        // again and left with the close box.
        ClickWindow(m_window->ExplorerButton());
        ASSERT_TRUE(PageShows("a[href$='opengrid?0']"));
        bool explored = false;
        CWhenModalOpens<CGridDlg> explore(
            [&](CGridDlg& dialog) { BrowseExplorer(dialog, explored); });
        ASSERT_TRUE(ClickPageElement(View(), "a[href$='opengrid?0']"));
        EXPECT_TRUE(WaitUntil([&] { return explored; }, 30000));

        bool closed = false;
        CWhenModalOpens<CGridDlg> reopened([&](CGridDlg& dialog) {
            ASSERT_TRUE(WaitUntilActive(dialog));
            ASSERT_TRUE(WaitUntil([&] { return dialog.IsEnabled(); }));
            ClickCloseBox(dialog);
            closed = WaitUntil([&] { return !dialog.IsModal(); }, 5000);
        });
        ASSERT_TRUE(ClickPageElement(View(), "a[href$='opengrid?0']"));
        EXPECT_TRUE(WaitUntil([&] { return closed; }, 30000));
    });
}

}  // namespace
