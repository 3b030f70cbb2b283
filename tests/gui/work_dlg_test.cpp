/*
 * Tests the crawl window CWorkDlg against a local HttpTestServer serving a small linked site. The
 * fixture installs window resources, a main window and a new project in g_appState. Open then
 * writes crawl settings into that project, saves it, and shows a CRecordingWorkDlg without a modal
 * loop, so tests drive it by sending events to its buttons and waiting on its state. Results are
 * checked through button enable states, the statistics list against a walk of
 * g_appState.m_records, the layout, column widths in INI section WORK, and the files written
 * beside the project file.
 */
#include "crawler/work_dlg.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <wx/listctrl.h>

#include "core/app_state.h"
#include "core/ui_text.h"
#include "crawler/crawl_statistics.h"
#include "gui_test_support.h"
#include "platform/ini.h"
#include "platform/unicode.h"
#include "tests/http_test_server.h"
#include "tests/test_folder.h"
#include "ui/main_dlg.h"
#include "ui/progress_bar.h"
#include "ui/static_menu.h"
#include "ui/ui_resources.h"

namespace {

using namespace std::chrono_literals;

// The crawl window with its error messages recorded instead of shown.
class CRecordingWorkDlg : public CWorkDlg {
public:
    CRecordingWorkDlg() : CWorkDlg(nullptr) {}
    std::vector<wxString> m_errors;

protected:
    // Records each error as caption, a bar, then text: the single string that the failed-save test
    // compares against.
    void ShowError(const wxString& text, const wxString& caption) override {
        m_errors.push_back(caption + "|" + text);
    }
};

// The page's title is its own path.
TestPage Html(std::string path, std::string body, bool slow = false) {
    TestPage page{
        .path = path,
        .headers = {{"Content-Type", "text/html; charset=utf-8"}},
        .body = "<html><head><title>" + path + "</title></head><body>" + body + "</body></html>"};
    // With slow set, the response is dribbled 16 bytes at a time with 5 ms pauses. Every page then
    // takes several pauses to arrive, so a Pause click can land while a fetch is running.
    if (slow) {
        page.mode = TestPageMode::kDribble;
        page.dribbleBytes = 16;
        page.dribblePause = 5ms;
    }
    return page;
}

// Eight pages, a missing one, an image and a mail link.
std::vector<TestPage> Site(bool slow = false) {
    // The root links to a.html, b.html, gone.html, the image and a mail link; gone.html is never
    // served.
    std::vector<TestPage> site = {
        Html("/",
             "<a href=\"a.html\">a</a><a href=\"b.html\">b</a><a href=\"gone.html\">g</a>"
             "<img src=\"i.png\"><a href=\"mailto:info@example-shop.tld\">m</a>",
             slow)};
    for (const char* page : {"a", "b", "c", "d", "e", "f", "g"}) {
        // Each page links to the next letter, from a.html to b.html up to g.html to h.html, which
        // the site does not serve.
        const std::string next(1, static_cast<char>(page[0] + 1));
        site.push_back(Html(std::string("/") + page + ".html",
                            "<a href=\"" + next + ".html\">next</a><a href=\"/\">home</a>", slow));
    }
    site.push_back(
        TestPage{.path = "/i.png", .headers = {{"Content-Type", "image/png"}}, .body = "PNG"});
    return site;
}

class WorkDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_appState.m_ui.m_windowResources = &m_resources;
        m_main = new CMainDlg;
        m_main->InitMainWindow();
        g_appState.NewProject();
        m_projectFile = g_appState.m_project.m_filePath;
    }
    void TearDown() override {
        if (m_dialog)
            m_dialog->Destroy();
        PumpEvents(50);
        m_main->Destroy();
        PumpEvents(50);
        g_appState.m_ui.m_windowResources = nullptr;
        g_appState.ResetProject();
    }

    // Sets the project up for a site and opens the window on it, not modally.
    void Open(const std::wstring& uri, int threads) {
        // Reloading first gives every call, including repeated ones within one test, the same
        // starting project. Saving before the window is created lets the window open on these
        // settings, as the thread-row test shows.
        g_appState.LoadProject(m_projectFile);
        g_appState.m_project.m_uri = uri;
        g_appState.m_project.m_name = L"Test site";
        g_appState.m_project.m_threads = threads;
        g_appState.m_project.m_maxDepth = 20;
        g_appState.m_project.m_timeout = 5;
        g_appState.m_project.m_skipExternal = true;
        g_appState.SaveProject();
        m_dialog = new CRecordingWorkDlg;
        m_dialog->Show();
        ASSERT_TRUE(WaitUntil([this] { return m_dialog->IsShownOnScreen(); }));
    }
    void Click(CStaticMenu& button) {
        ASSERT_TRUE(button.IsEnabled()) << button.GetId();
        // Only a left-down is sent, because the button acts on the press. The event goes straight
        // to the button's handlers, which is why the enabled state is asserted first.
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetEventObject(&button);
        button.ProcessWindowEvent(down);
    }
    // Until the crawl is complete and its controller has ended.
    bool WaitForOk() {
        return WaitUntil(
            [this] {
                return m_dialog->OkButton().IsEnabled() &&
                       !m_dialog->Controller().IsControllerRunning();
            },
            30000);
    }
    std::vector<wxString> Column(wxListCtrl& list) {
        std::vector<wxString> texts;
        for (int i = 0; i < list.GetItemCount(); ++i)
            texts.push_back(list.GetItemText(i, 1));
        return texts;
    }
    // The statistics column once the refresh has shown everything.
    std::vector<wxString> ShownStatistics() {
        // ShowChanges runs first so that pending updates reach the list before it is read.
        m_dialog->ShowChanges();
        return Column(m_dialog->StatsList());
    }
    std::vector<wxString> WalkedStatistics() {
        // Counts the statistics independently from the record list in g_appState and formats them
        // with FormatStatisticsRows, giving a reference to compare the shown list against.
        std::vector<wxString> texts;
        for (const auto& t :
             FormatStatisticsRows(CCrawlStatistics::Count(g_appState.m_records).GetRows())) {
            texts.push_back(t);
        }
        return texts;
    }
    std::string ResultFile() { return ReadBytes(m_projectFile + L".root"); }

    CUiWindowResources m_resources;
    CMainDlg* m_main = nullptr;
    CRecordingWorkDlg* m_dialog = nullptr;
    std::wstring m_projectFile;
};

TEST_F(WorkDlgTest, OpensReadyToStart) {
    HttpTestServer server(Site());
    Open(server.Url("/"), 5);
    EXPECT_EQ(m_dialog->GetTitle(), UiText(300) + L" - Test site");
    EXPECT_TRUE(m_dialog->StartButton().IsEnabled());
    EXPECT_FALSE(m_dialog->PauseButton().IsEnabled());
    EXPECT_FALSE(m_dialog->ResetButton().IsEnabled());
    EXPECT_FALSE(m_dialog->OkButton().IsEnabled());
    // Five thread rows; the first shows the start address until the first pass.
    const auto rows = Column(m_dialog->ThreadList());
    ASSERT_EQ(rows.size(), 5u);
    // Before the first pass, the first thread row shows text 328 and the start address, and the
    // others show text 304. Column 0 holds the one-based thread number.
    EXPECT_EQ(rows[0], UiText(328) + L" " + server.Url("/"));
    EXPECT_EQ(rows[4], UiText(304));
    EXPECT_EQ(m_dialog->ThreadList().GetItemText(4, 0), "5");
    const auto stats = ShownStatistics();
    // There are seventeen statistics rows, from text 307 down to text 323. On a fresh project,
    // three of them show 1.
    ASSERT_EQ(stats.size(), 17u);
    EXPECT_EQ(m_dialog->StatsList().GetItemText(0, 0), UiText(307));
    EXPECT_EQ(m_dialog->StatsList().GetItemText(16, 0), UiText(323));
    const std::vector<wxString> fresh = {"1", "0", "1", "1", "0", "0", "0", "0", "0",
                                         "0", "0", "0", "0", "0", "0", "0", "0"};
    EXPECT_EQ(stats, fresh);
    EXPECT_TRUE(server.Requests().empty());  // nothing is fetched before Start
}

TEST_F(WorkDlgTest, ThreadRowsFollowThreadsUpTo50) {
    HttpTestServer server(Site());
    // The thread count maps to rows clamped to 0..50: 60 gives 50, while 0 and -3 give none.
    struct Case {
        const char* name;
        int threads;
        int rows;
    } cases[] = {{"five", 5, 5}, {"above 50", 60, 50}, {"none", 0, 0}, {"negative", -3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(server.Url("/"), c.threads);
        EXPECT_EQ(m_dialog->ThreadList().GetItemCount(), c.rows);
        // Destroyed and cleared here so that TearDown does not destroy it again and the next case
        // opens a fresh window.
        m_dialog->Destroy();
        m_dialog = nullptr;
        PumpEvents(50);
    }
}

TEST_F(WorkDlgTest, EnterDoesNothingAndEscCloses) {
    HttpTestServer server(Site());
    Open(server.Url("/"), 2);
    auto press = [this](int key) {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = key;
        event.SetEventObject(m_dialog);
        m_dialog->ProcessWindowEvent(event);
        PumpEvents(50);
    };
    press(WXK_RETURN);
    EXPECT_TRUE(m_dialog->IsShown());
    press(WXK_ESCAPE);
    EXPECT_FALSE(m_dialog->IsShown());
    EXPECT_EQ(m_dialog->GetReturnCode(), wxID_CANCEL);
    EXPECT_EQ(g_appState.m_project.m_uri, L"");  // the project in memory is reset
    EXPECT_TRUE(server.Requests().empty());
}

// The bar of a half-done crawl fills the strip's height on its left half.
TEST_F(WorkDlgTest, ProgressBarFillsItsStrip) {
    HttpTestServer server(Site());
    Open(server.Url("/"), 3);
    // A range of 10 at position 5 should fill half the bar.
    m_dialog->SetProgressRange(10);
    m_dialog->SetProgressPosition(5);
    m_dialog->ShowChanges();
    PumpEvents(300);
    CProgressBar& bar = m_dialog->Progress();
    EXPECT_EQ(bar.GetValue(), 5);
    const wxSize size = bar.GetClientSize();
    wxBitmap shot(size.x, size.y, 24);
    {
        // The bar's client area is copied through a client DC into a 24-bit bitmap so its pixels
        // can be read. The scope releases both DCs before the conversion.
        wxMemoryDC target(shot);
        wxClientDC source(&bar);
        target.Blit(0, 0, size.x, size.y, &source, 0, 0);
    }
    const wxImage image = shot.ConvertToImage();
    auto differs = [&](int x, int y) {
        // Each pixel is compared with the one in the same row at three quarters of the width,
        // which lies in the empty half. For example, in a bar 400 wide, x = 100 is checked against
        // x = 300.
        const int other = size.x * 3 / 4;
        return image.GetRed(x, y) != image.GetRed(other, y) ||
               image.GetGreen(x, y) != image.GetGreen(other, y) ||
               image.GetBlue(x, y) != image.GetBlue(other, y);
    };
    int filledRows = 0;
    for (int y = 0; y < size.y; ++y)
        filledRows += differs(size.x / 4, y) ? 1 : 0;
    // All but the frame's lines.
    EXPECT_GE(filledRows, size.y - 4) << "of " << size.y;
    SaveScreenshot(*m_dialog, "crawl_window_half_done");
}

TEST_F(WorkDlgTest, LayoutFollowsTheButtonsAndKeepsTheMinimumSize) {
    HttpTestServer server(Site());
    Open(server.Url("/"), 3);
    // 1000 x 400 is below the window's minimum, so the window must stay at least 1250 x 570.
    m_dialog->SetSize(1000, 400);
    PumpEvents(200);
    EXPECT_GE(m_dialog->GetSize().x, 1250);
    EXPECT_GE(m_dialog->GetSize().y, 570);
    const wxSize client = m_dialog->GetClientSize();
    const wxRect start = m_dialog->StartButton().GetRect();
    const wxRect progress = m_dialog->Progress().GetRect();
    // The buttons are 290 x 67 along the bottom, directly above the full-width progress bar: Start
    // at 0, Pause at 290, Reset at 580, and Ok flush right.
    EXPECT_EQ(start.GetSize(), wxSize(290, 67));
    EXPECT_EQ(progress, wxRect(0, client.y - progress.height, client.x, progress.height));
    EXPECT_EQ(start.GetBottom() + 1, progress.y);
    EXPECT_EQ(m_dialog->PauseButton().GetRect().x, 290);
    EXPECT_EQ(m_dialog->ResetButton().GetRect().x, 580);
    EXPECT_EQ(m_dialog->OkButton().GetRect().GetRight() + 1, client.x);
    const wxRect label = m_dialog->UriLabel().GetRect();
    EXPECT_EQ(label, wxRect(0, 0, client.x, label.height));
    // The statistics list takes the left 580 pixels between the label and the buttons, and the
    // thread list takes the rest. The thread list's left edge is also kept in g_appState.m_layout.
    EXPECT_EQ(m_dialog->StatsList().GetRect(),
              wxRect(0, label.height, 580, start.y - label.height));
    EXPECT_EQ(m_dialog->ThreadList().GetRect(),
              wxRect(580, label.height, client.x - 580, start.y - label.height));
    EXPECT_EQ(g_appState.m_layout.m_workRects[kWorkRectThreadList].left, 580);
    SaveScreenshot(*m_dialog, "crawl_window_open");
}

TEST_F(WorkDlgTest, StartCrawlsToTheEndAndTheStatisticsMatchTheRecords) {
    HttpTestServer server(Site());
    Open(server.Url("/"), 4);
    // Start disables itself and enables Pause at once. After the end, only Reset and Ok are on,
    // every thread row shows text 304, the bar is empty, and both the result file and the HTML
    // report exist.
    Click(m_dialog->StartButton());
    EXPECT_FALSE(m_dialog->StartButton().IsEnabled());
    EXPECT_TRUE(m_dialog->PauseButton().IsEnabled());
    ASSERT_TRUE(WaitForOk());
    EXPECT_FALSE(m_dialog->StartButton().IsEnabled());
    EXPECT_FALSE(m_dialog->PauseButton().IsEnabled());
    EXPECT_TRUE(m_dialog->ResetButton().IsEnabled());
    EXPECT_TRUE(m_dialog->IsEnabled());
    const auto stats = ShownStatistics();
    EXPECT_EQ(stats, WalkedStatistics());
    EXPECT_EQ(stats[0], "12");  // 8 pages, h.html and gone.html (404), the image, the mail link
    EXPECT_EQ(stats[2], "0");
    EXPECT_EQ(stats[9], "2");
    for (const auto& row : Column(m_dialog->ThreadList()))
        EXPECT_EQ(row, UiText(304));
    EXPECT_EQ(m_dialog->Progress().GetValue(), 0);
    EXPECT_FALSE(ResultFile().empty());
    EXPECT_FALSE(ReadBytes(m_projectFile + L".report.html").empty());
    SaveScreenshot(*m_dialog, "crawl_window_done");
    Click(m_dialog->OkButton());
    EXPECT_EQ(m_dialog->GetReturnCode(), wxID_OK);
    EXPECT_FALSE(m_dialog->IsShown());
    EXPECT_EQ(g_appState.m_project.m_uri, server.Url("/"));  // Ok keeps the project
}

TEST_F(WorkDlgTest, PauseThenStartGivesTheResultOfAnUninterruptedCrawlAndResetStartsOver) {
    HttpTestServer server(Site(true));
    // One thread on the slow site means fetches run one at a time, so a Pause can fall mid-fetch.
    Open(server.Url("/"), 1);
    Click(m_dialog->StartButton());
    ASSERT_TRUE(WaitForOk());
    const std::string uninterrupted = ResultFile();
    ASSERT_FALSE(uninterrupted.empty());
    // Removed so that, at the end, ResultFile can only read what the resumed crawl wrote.
    std::filesystem::remove(m_projectFile + L".root");

    // Reset returns the window to its opening state: Start on, Ok and Reset off, and the record
    // list down to its start record.
    Click(m_dialog->ResetButton());
    EXPECT_TRUE(m_dialog->StartButton().IsEnabled());
    EXPECT_FALSE(m_dialog->OkButton().IsEnabled());
    EXPECT_FALSE(m_dialog->ResetButton().IsEnabled());
    EXPECT_EQ(ShownStatistics()[0], "1");
    ASSERT_NE(g_appState.m_records, nullptr);
    EXPECT_EQ(g_appState.m_records->m_next, nullptr);

    int pauses = 0;
    // Each round starts the crawl, pauses it after a few more requests, and waits for the
    // controller to end, until Ok shows the crawl is complete; at most 50 rounds.
    while (!m_dialog->OkButton().IsEnabled() && pauses < 50) {
        const size_t before = server.Requests().size();
        Click(m_dialog->StartButton());
        // Pause while a fetch is on its way, after at least one URL is through.
        WaitUntil(
            [&] {
                // More than before + 2 means at least three new requests in this round.
                return server.Requests().size() > before + 2 || m_dialog->OkButton().IsEnabled();
            },
            5000);
        // Pause is skipped when the crawl finished meanwhile; Pause is then off and Ok on, which
        // ends the loop.
        if (m_dialog->PauseButton().IsEnabled() && m_dialog->IsEnabled()) {
            Click(m_dialog->PauseButton());
            ++pauses;
        }
        // The controller has ended when Pause is off again.
        ASSERT_TRUE(WaitUntil(
            [this] { return !m_dialog->PauseButton().IsEnabled() && m_dialog->IsEnabled(); },
            30000));
        EXPECT_TRUE(m_dialog->StartButton().IsEnabled() || m_dialog->OkButton().IsEnabled());
        if (pauses == 3)
            SaveScreenshot(*m_dialog, "crawl_window_paused");
    }
    EXPECT_GT(pauses, 3);
    SaveScreenshot(*m_dialog, "crawl_window_resumed_to_the_end");
    ASSERT_TRUE(m_dialog->OkButton().IsEnabled());
    // More than three interruptions must still give a result file identical, byte for byte, to the
    // uninterrupted crawl.
    EXPECT_EQ(ResultFile(), uninterrupted);
}

TEST_F(WorkDlgTest, ClosingMidCrawlEndsEveryThreadAndWritesNoFile) {
    // Every page hangs except the root, which answers. Its links are queued, and the threads then
    // block on fetches that never complete.
    std::vector<TestPage> site = Site();
    for (auto& page : site)
        page.mode = TestPageMode::kHang;
    site[0].mode = TestPageMode::kAnswer;
    HttpTestServer server(site);
    Open(server.Url("/"), 8);
    Click(m_dialog->StartButton());
    // Four requests mean the root plus at least three hanging fetches in flight when the window is
    // closed.
    ASSERT_TRUE(WaitUntil([&] { return server.Requests().size() >= 4; }));
    m_dialog->Close();
    EXPECT_FALSE(m_dialog->IsShown());
    EXPECT_EQ(m_dialog->GetReturnCode(), wxID_CANCEL);
    CCrawlController& controller = m_dialog->Controller();
    EXPECT_FALSE(controller.IsControllerRunning());
    // No fetch is running; the slots wait idle until the window goes.
    for (const CFetchSlot& slot : controller.m_slots) {
        EXPECT_FALSE(slot.m_busy);
    }
    // The list is the start record again and the project in memory is reset.
    ASSERT_NE(g_appState.m_records, nullptr);
    EXPECT_EQ(g_appState.m_records->m_next, nullptr);
    EXPECT_EQ(g_appState.m_project.m_uri, L"");
    // Neither the result file nor a temporary file of it.
    const std::filesystem::path project(m_projectFile);
    // Any file in the project's folder whose name starts with the project file's name must be the
    // project file itself. A result file or a temporary file named after the project fails here.
    for (const auto& entry : std::filesystem::directory_iterator(project.parent_path())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(project.filename().string())) {
            EXPECT_EQ(name, project.filename().string());
        }
    }
    EXPECT_EQ(IniReadString(L"WORK", L"C3", L"", g_appState.m_paths.m_configFile), L"290");
}

TEST_F(WorkDlgTest, FailedResultSaveIsShownAndGivesNoOk) {
    HttpTestServer server({Html("/", "<p>only</p>")});
    Open(server.Url("/"), 2);
    // Pointing the project path into a folder that does not exist, after Open has saved, makes
    // saving the result fail.
    g_appState.m_project.m_filePath = m_projectFile + L".missing/p.vynq";
    Click(m_dialog->StartButton());
    ASSERT_TRUE(WaitUntil([this] { return !m_dialog->m_errors.empty(); }));
    ASSERT_TRUE(WaitUntil([this] { return m_dialog->ResetButton().IsEnabled(); }));
    PumpEvents(100);
    EXPECT_EQ(m_dialog->m_errors[0],
              UiText(556) + "|" + UiText(557) + " " + g_appState.m_project.m_filePath + ".root");
    EXPECT_FALSE(m_dialog->OkButton().IsEnabled());
    EXPECT_FALSE(m_dialog->StartButton().IsEnabled());
    EXPECT_TRUE(m_dialog->IsEnabled());
}

TEST_F(WorkDlgTest, ColumnWidthsComeFromAndGoToSectionWork) {
    // C1 and C2 are the thread list's columns, and C3 and C4 are the statistics list's, as the
    // expectations show. C4 holds a non-number, which yields a width of 145.
    const std::wstring& config = g_appState.m_paths.m_configFile;
    IniWriteStrings(L"WORK", {{L"C1", L"40"}, {L"C2", L"51"}, {L"C3", L"300"}, {L"C4", L"abc"}},
                    config);
    HttpTestServer server(Site());
    Open(server.Url("/"), 2);
    EXPECT_EQ(m_dialog->ThreadList().GetColumnWidth(0), 115);  // 290 / 2 - 30: 40 is too narrow
    EXPECT_EQ(m_dialog->ThreadList().GetColumnWidth(1), 51);
    EXPECT_EQ(m_dialog->StatsList().GetColumnWidth(0), 300);
    EXPECT_EQ(m_dialog->StatsList().GetColumnWidth(1), 145);
    // A width changed by hand is written back under C4 on close, along with the window rectangle.
    m_dialog->StatsList().SetColumnWidth(1, 160);
    m_dialog->Close();
    EXPECT_EQ(IniReadString(L"WORK", L"C1", L"", config), L"115");
    EXPECT_EQ(IniReadString(L"WORK", L"C2", L"", config), L"51");
    EXPECT_EQ(IniReadString(L"WORK", L"C4", L"", config), L"160");
    EXPECT_NE(IniReadString(L"WORK", L"BOTTOM", L"", config), L"");
}

// The modal window as the dispatcher runs it: Ok after a completed crawl
// gives true; closing gives false with the project reset.
TEST_F(WorkDlgTest, RunWorkDlgTellsHowTheWindowEnded) {
    HttpTestServer server(Site());
    struct Case {
        const char* name;
        bool crawl;
        bool expected;
    } cases[] = {{"Ok after a crawl", true, true}, {"closed at once", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_appState.LoadProject(m_projectFile);
        g_appState.m_project.m_uri = server.Url("/");
        g_appState.m_project.m_threads = 3;
        g_appState.m_project.m_maxDepth = 20;
        bool driven = false;
        // RunWorkDlg does not return until its modal loop ends. The driver is therefore queued
        // with CallAfter to run inside that loop, where it finds the modal CWorkDlg among the
        // top-level windows; driven confirms that it ran.
        m_main->CallAfter([&] {
            CWorkDlg* dialog = nullptr;
            for (wxWindow* w : wxTopLevelWindows) {
                if (auto* d = dynamic_cast<CWorkDlg*>(w); d && d->IsModal())
                    dialog = d;
            }
            ASSERT_NE(dialog, nullptr);
            driven = true;
            if (c.crawl) {
                wxCommandEvent click(wxEVT_BUTTON, kIdStartButton);
                dialog->ProcessWindowEvent(click);
                ASSERT_TRUE(WaitUntil([dialog] { return dialog->OkButton().IsEnabled(); }, 30000));
                wxCommandEvent ok(wxEVT_BUTTON, kIdOkButton);
                dialog->ProcessWindowEvent(ok);
            } else {
                // The cancel path sends a wxID_CANCEL button command rather than a key press.
                wxCommandEvent esc(wxEVT_BUTTON, wxID_CANCEL);
                dialog->ProcessWindowEvent(esc);
            }
        });
        EXPECT_EQ(RunWorkDlg(m_main), c.expected);
        EXPECT_TRUE(driven);
        EXPECT_EQ(g_appState.m_records, nullptr);  // the list does not outlive the window
        EXPECT_EQ(g_appState.m_project.m_uri.empty(), !c.expected);
    }
}

}  // namespace
