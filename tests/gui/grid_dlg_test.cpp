/*
 * Tests the website explorer window CGridDlg against a six-record result file written before every
 * test. The fixture swaps the shell opener, the message box and the export file chooser for
 * recorders, so tests can assert what would have opened, been shown or been asked for. Actions go
 * in as the events a user would cause: a left-button press on a toolbar CStaticMenu, a menu
 * command or a column-header click. The helpers for toolbar buttons and menu commands wait until
 * IsBusy is false, because loading and refiltering finish through the event loop. Modal
 * sub-dialogs are answered by WhenOpen, which must be armed before the click that opens them.
 */
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "core/app_state.h"
#include "core/ui_text.h"
#include "explorer/export_prompts_dlg.h"
#include "explorer/grid_csv_options_dlg.h"
#include "explorer/grid_dlg.h"
#include "explorer/grid_list_wx.h"
#include "explorer/grid_search_dlg.h"
#include "grid_dialogs_fixture.h"
#include "gui_test_support.h"
#include "platform/ini.h"
#include "platform/shell_open.h"
#include "platform/text_file.h"
#include "platform/unicode.h"
#include "ui/main_dlg.h"
#include "ui/static_menu.h"
#include "ui/ui_resources.h"

namespace {

const std::wstring kHome = L"https://site.test/";
const std::wstring kAbout = L"https://site.test/about.html";
const std::wstring kGone = L"https://site.test/gone.html";
const std::wstring kLogo = L"https://site.test/logo.png";
const std::wstring kExternal = L"https://external.test/";
const std::wstring kMail = L"mailto:info@site.test";

// Allocates a record whose ownership passes to g_appState through InsertRecord. A zero status, as
// for the mail address, gets an empty status text instead of "HTTP/1.1 <code>".
CUrlRecord* NewRecord(int id, const std::wstring& uri, int status, const std::wstring& type,
                      int64_t size) {
    auto* r = new CUrlRecord;
    r->m_id = id;
    r->m_uri = uri;
    r->m_statusCode = status;
    r->m_statusText = status ? L"HTTP/1.1 " + std::to_wstring(status) : L"";
    r->m_contentType = type;
    r->m_size = size;
    return r;
}

// A small crawled site, numbered in URL order as the result file keeps it.
void WriteFixtureResult() {
    std::vector<CUrlRecord*> records = {
        NewRecord(0, kExternal, 200, L"text/html", 900),
        NewRecord(1, kHome, 200, L"text/html", 2000),
        NewRecord(2, kAbout, 200, L"text/html", 3000),
        NewRecord(3, kGone, 404, L"text/html", 10),
        NewRecord(4, kLogo, 200, L"image/png", 5000),
        NewRecord(5, kMail, 0, L"", 0),
    };
    records[0]->m_external = true;
    records[5]->m_external = true;
    // The "&" in the title and the leading "=" of the checksum are checked in the CSV export,
    // where the checksum must come out as "'=home".
    records[1]->m_title = L"Home & Start";
    records[1]->m_checksum = L"=home";
    // Home links to about, gone, logo, the external site and the mail address; every other record
    // is linked from home. This gives the link views known answers.
    records[1]->m_linksOut = {2, 3, 4, 0, 5};
    records[1]->m_linksIn = {2};
    records[2]->m_title = L"About Us";
    records[2]->m_description = L"The team";
    records[2]->m_linksOut = {1};
    records[2]->m_linksIn = {1};
    for (int i : {0, 3, 4, 5})
        records[i]->m_linksIn = {1};
    for (CUrlRecord* r : records)
        g_appState.InsertRecord(r);
    // The records are saved and then freed, so the grid has to load them back from the result
    // file.
    ASSERT_TRUE(g_appState.SaveResults());
    g_appState.FreeRecords();
}

// The shown window of a type, once one is open.
template <typename T>
T* FindOpenWindow() {
    // Returns the first top-level window of type T that is shown on screen, or nullptr while none
    // is.
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* found = dynamic_cast<T*>(window); found && found->IsShownOnScreen())
            return found;
    }
    return nullptr;
}

// Runs an action on a modal dialog of a type as soon as it is open.
template <typename T>
void WhenOpen(std::function<void(T&)> action) {
    // Polls every 20 ms, because the click that opens the dialog blocks inside its modal loop; the
    // action runs from that loop. The timer is stopped before the action so the action runs only
    // once. Deleting the timer waits for CallAfter, since it is still inside its own handler.
    auto* timer = new wxTimer;
    timer->Bind(wxEVT_TIMER, [timer, action](wxTimerEvent&) {
        if (T* dialog = FindOpenWindow<T>()) {
            timer->Stop();
            action(*dialog);
            wxTheApp->CallAfter([timer] { delete timer; });
        }
    });
    timer->Start(20);
}

// Processed as if the dialog's OK button had been pressed, so the dialog's own OK handling decides
// how it ends.
void ClickOk(wxDialog& dialog) {
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(&dialog);
    dialog.GetEventHandler()->ProcessEvent(ok);
}

class GridDlgTest : public GridDialogTest {
protected:
    void SetUp() override {
        GridDialogTest::SetUp();
        g_appState.ResetProject();
        // The project file exists in the data folder before the results are written for this
        // project.
        g_appState.m_project.m_filePath = g_appState.m_paths.m_dataFolder + L"explorer.vynq";
        WriteFileBytes(g_appState.m_project.m_filePath, "\xFF\xFE");
        g_appState.m_project.m_name = L"Site";
        g_appState.m_project.m_uri = kHome;
        WriteFixtureResult();
        SetShellOpenHandler([this](const std::wstring& target) {
            m_opened.push_back(target);
            return true;
        });
        SetExplorerMessageShower([this](wxWindow*, const wxString& text, const wxString&, long) {
            m_messages.push_back(text.ToStdWstring());
        });
        SetExportFileChooser([this](wxWindow*, const CExportFileRequest& request) {
            m_requests.push_back(request);
            // Every export lands in the test home under the name the grid proposes, such as
            // "urilist.txt" or "export.csv".
            return std::optional<std::wstring>(Utf8ToWide(TestHome()) + L"/" +
                                               request.m_defaultName);
        });
        m_grid = new CGridDlg(m_main);
        m_grid->Show();
        // The list is filled only when loading ends, so each test starts with all six rows shown.
        ASSERT_TRUE(WaitUntil([this] { return !m_grid->IsBusy(); }));
    }
    void TearDown() override {
        SetShellOpenHandler(nullptr);
        SetExplorerMessageShower(nullptr);
        SetExportFileChooser(nullptr);
        if (m_grid)
            m_grid->Destroy();
        GridDialogTest::TearDown();
        // Frees whatever records are still held once the windows are gone, so the next test starts
        // empty.
        g_appState.FreeRecords();
    }
    std::vector<std::wstring> Shown() {
        std::vector<std::wstring> uris;
        for (const CUrlRecord* r : m_grid->Rows())
            uris.push_back(r->m_uri);
        return uris;
    }
    // CStaticMenu reacts to the button press rather than to a command event, so a left-down event
    // is sent. The wait covers the refilling the button starts.
    void Click(GridDlgId id) {
        CStaticMenu& button = m_grid->Button(id);
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetEventObject(&button);
        button.ProcessWindowEvent(down);
        ASSERT_TRUE(WaitUntil([this] { return !m_grid->IsBusy(); }));
    }
    void Menu(GridDlgId id) {
        wxCommandEvent command(wxEVT_MENU, id);
        m_grid->GetEventHandler()->ProcessEvent(command);
        ASSERT_TRUE(WaitUntil([this] { return !m_grid->IsBusy(); }));
    }
    void ClickHeader(int column) {
        wxListEvent click(wxEVT_LIST_COL_CLICK, kIdGridList);
        click.SetColumn(column);
        click.SetEventObject(&m_grid->List());
        m_grid->List().GetEventHandler()->ProcessEvent(click);
    }
    // Selects only the row whose record has the URI and clears every other row. This relies on
    // Rows() being in the same order as the list.
    void SelectRow(const std::wstring& uri) {
        CGridListCtrl& list = m_grid->List();
        for (long row = 0; row < list.GetItemCount(); ++row) {
            list.SetItemState(row, m_grid->Rows()[row]->m_uri == uri ? wxLIST_STATE_SELECTED : 0,
                              wxLIST_STATE_SELECTED);
        }
    }

    CGridDlg* m_grid = nullptr;
    std::vector<std::wstring> m_opened;
    std::vector<std::wstring> m_messages;
    std::vector<CExportFileRequest> m_requests;
};

// Row 4 is the logo. Its size shows with a thousands separator as "5,000", and its missing title
// as "-". The filter label button stays disabled while no filter is in force.
TEST_F(GridDlgTest, OpensOverTheResultFileAndShowsItsRows) {
    EXPECT_EQ(m_grid->GetTitle(), "Website Explorer - Site");
    EXPECT_EQ(Shown(), (std::vector<std::wstring>{kExternal, kHome, kAbout, kGone, kLogo, kMail}));
    CGridListCtrl& list = m_grid->List();
    EXPECT_EQ(list.GetItemCount(), 6);
    EXPECT_EQ(list.GetColumnCount(), 20);
    EXPECT_EQ(list.GetItemText(2, 0), kAbout);
    EXPECT_EQ(list.GetItemText(4, 4), "5,000");
    EXPECT_EQ(list.GetItemText(4, 10), "-");
    EXPECT_EQ(list.GetItemText(1, 15), "No");
    EXPECT_EQ(m_grid->FilterInfo(), "Results for: https://site.test/");
    EXPECT_FALSE(m_grid->Button(kIdGridFilterLabel).IsEnabled());
    SaveScreenshot(*m_grid, "explorer");
}

TEST_F(GridDlgTest, StaysDisabledAndCannotBeClosedWhileItLoads) {
    // The new window is checked before any events are pumped, so its load is still running. Close
    // must be refused and the window must stay shown and disabled until the load ends.
    m_grid->Destroy();
    // The load's end reaches the window only through the event loop, which has not run yet.
    m_grid = new CGridDlg(m_main);
    m_grid->Show();
    EXPECT_TRUE(m_grid->IsBusy());
    EXPECT_FALSE(m_grid->IsEnabled());
    EXPECT_FALSE(m_grid->Close());
    EXPECT_TRUE(m_grid->IsShown());
    ASSERT_TRUE(WaitUntil([this] { return !m_grid->IsBusy(); }));
    EXPECT_TRUE(m_grid->IsEnabled());
    EXPECT_EQ(m_grid->List().GetItemCount(), 6);
    EXPECT_NE(g_appState.m_records, nullptr);
}

TEST_F(GridDlgTest, HeaderClicksSortAndASecondClickReverses) {
    // Column 4 sorts by size, ascending first: mail 0, gone 10, external 900, home 2000, about
    // 3000, logo 5000. A second click reverses the order.
    ClickHeader(4);
    EXPECT_EQ(Shown(), (std::vector<std::wstring>{kMail, kGone, kExternal, kHome, kAbout, kLogo}));
    ClickHeader(4);
    EXPECT_EQ(Shown(), (std::vector<std::wstring>{kLogo, kAbout, kHome, kExternal, kGone, kMail}));
    EXPECT_EQ(m_grid->List().GetItemText(0, 0), kLogo);
    // The four records without a title keep their descending size order ahead of "About Us" and
    // "Home & Start".
    ClickHeader(10);  // title, ascending; ties keep the size order
    EXPECT_EQ(Shown(), (std::vector<std::wstring>{kLogo, kExternal, kGone, kMail, kAbout, kHome}));
}

TEST_F(GridDlgTest, TheFirstClickOnTheUriHeaderSortsDescendingAndKeepsTheSelection) {
    SelectRow(kAbout);
    ClickHeader(0);
    EXPECT_EQ(Shown(), (std::vector<std::wstring>{kMail, kLogo, kGone, kAbout, kHome, kExternal}));
    EXPECT_EQ(m_grid->List().FirstSelectedRecord()->m_uri, kAbout);
}

TEST_F(GridDlgTest, TogglesAndResetRefill) {
    // Hiding externals drops the external site and the mail address. HTML only then drops the PNG
    // logo, and the client-error toggle drops the 404 page.
    Click(kIdGridExternal);
    EXPECT_EQ(Shown(), (std::vector<std::wstring>{kHome, kAbout, kGone, kLogo}));
    Click(kIdGridHtmlOnly);
    EXPECT_EQ(Shown(), (std::vector<std::wstring>{kHome, kAbout, kGone}));
    Click(kIdGridClientError);
    EXPECT_EQ(Shown(), (std::vector<std::wstring>{kHome, kAbout}));
    EXPECT_EQ(m_grid->List().GetItemCount(), 2);
    EXPECT_TRUE(m_grid->IsEnabled());
    SaveScreenshot(*m_grid, "explorer_filtered");
    // Reset shows all six rows again. It sets External back to ticked and HTML only to unticked.
    Click(kIdGridReset);
    EXPECT_EQ(Shown().size(), 6u);
    EXPECT_TRUE(m_grid->Button(kIdGridExternal).m_checked);
    EXPECT_FALSE(m_grid->Button(kIdGridHtmlOnly).m_checked);
}

TEST_F(GridDlgTest, SearchFiltersAndCloseSearchShowsAllAgain) {
    // Armed before the click, because the click blocks until the search dialog closes. The typed
    // "ABOUT" becomes the phrase "about", which matches the title "About Us".
    WhenOpen<CGridSearch>([](CGridSearch& search) {
        search.TitleField().SetValue("ABOUT");
        ClickOk(search);
    });
    Click(kIdGridSearch);
    EXPECT_EQ(Shown(), (std::vector<std::wstring>{kAbout}));
    EXPECT_EQ(m_grid->FilterInfo(), "Search Title: about");
    // The dialog opens with the phrases in force; Reset and Cancel change nothing.
    std::wstring shownPhrase;
    WhenOpen<CGridSearch>([&shownPhrase](CGridSearch& search) {
        shownPhrase = search.TitleField().GetValue().ToStdWstring();
        // Sends the same button command the search dialog test uses to empty the fields. After
        // Cancel, the filter must still hold "about".
        wxCommandEvent reset(wxEVT_BUTTON, 1005);
        search.GetEventHandler()->ProcessEvent(reset);
        search.EndModal(wxID_CANCEL);
    });
    Click(kIdGridSearch);
    EXPECT_EQ(shownPhrase, L"about");
    EXPECT_EQ(Shown(), (std::vector<std::wstring>{kAbout}));
    Click(kIdGridCloseSearch);
    EXPECT_EQ(Shown().size(), 6u);
    EXPECT_EQ(m_grid->FilterInfo(), "Results for: https://site.test/");
}

TEST_F(GridDlgTest, LinkInAndLinkOutShowTheirViews) {
    // With nothing selected, Link In only shows UI message 553.
    Click(kIdGridLinkIn);
    EXPECT_EQ(m_messages, (std::vector<std::wstring>{UiText(553)}));
    SelectRow(kHome);
    // Home's outgoing links appear in list order, not in the order of its link list, and Home
    // itself is not among them.
    Click(kIdGridLinkOut);
    EXPECT_EQ(Shown(), (std::vector<std::wstring>{kExternal, kAbout, kGone, kLogo, kMail}));
    EXPECT_EQ(m_grid->FilterInfo(), "Search for Resources linked from: https://site.test/");
    SelectRow(kAbout);
    Menu(kIdMenuLinkIn);
    EXPECT_EQ(Shown(), (std::vector<std::wstring>{kHome}));
}

// The caller owns the menu CreateContextMenu returns, hence the unique_ptr. The menu has nine
// entries: a labelled first entry, a separator and the close-search command last.
TEST_F(GridDlgTest, TheContextMenuCopiesAndOpensTheAddress) {
    std::unique_ptr<wxMenu> menu(m_grid->CreateContextMenu());
    ASSERT_EQ(menu->GetMenuItemCount(), 9u);
    EXPECT_EQ(menu->FindItemByPosition(0)->GetItemLabelText(), UiText(650));
    EXPECT_TRUE(menu->FindItemByPosition(1)->IsSeparator());
    EXPECT_EQ(menu->FindItemByPosition(8)->GetId(), kIdMenuCloseSearch);
    Menu(kIdMenuCopyUri);  // nothing selected: nothing happens
    SelectRow(kAbout);
    Menu(kIdMenuCopyUri);
    wxTextDataObject text;
    ASSERT_TRUE(wxTheClipboard->Open());
    EXPECT_TRUE(wxTheClipboard->GetData(text));
    wxTheClipboard->Close();
    EXPECT_EQ(text.GetText(), kAbout);
    // Both the web address and the mail address reach the shell handler.
    Menu(kIdMenuOpenUri);
    SelectRow(kMail);
    Menu(kIdMenuOpenUri);
    EXPECT_EQ(m_opened, (std::vector<std::wstring>{kAbout, kMail}));
}

TEST_F(GridDlgTest, AddressesOtherThanWebAndMailAreNotOpened) {
    // The first record is the one shown in row 0. Its address is rewritten in memory only, and
    // opening it must not reach the shell handler.
    g_appState.m_records->m_uri = L"javascript:alert(1)";  // the first row's record
    SelectRow(g_appState.m_records->m_uri);
    Menu(kIdMenuOpenUri);
    EXPECT_TRUE(m_opened.empty());
}

TEST_F(GridDlgTest, ExportsWriteTheRowsInTheOrderShown) {
    // With externals hidden and size descending, the rows are logo 5000, about 3000, home 2000,
    // gone 10. The text export writes them in that order, one per line with CRLF endings.
    Click(kIdGridExternal);
    ClickHeader(4);
    ClickHeader(4);  // size, descending
    Click(kIdGridExportTxt);
    const std::wstring txt = Utf8ToWide(TestHome()) + L"/urilist.txt";
    EXPECT_EQ(ReadFileBytes(txt).value_or(""),
              "https://site.test/logo.png\r\nhttps://site.test/about.html\r\n"
              "https://site.test/\r\nhttps://site.test/gone.html\r\n");
    WhenOpen<CGridCSVOptions>([](CGridCSVOptions& options) {
        options.CharsetBox().SetStringSelection("utf-8");
        ClickOk(options);
    });
    Click(kIdGridExportCsv);
    const std::wstring csv = Utf8ToWide(TestHome()) + L"/export.csv";
    const std::string bytes = ReadFileBytes(csv).value_or("");
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    // The first CSV column numbers rows as shown, so logo is row 1 and home row 3. Choosing
    // "utf-8" in the options dialog is checked through the file's first three bytes.
    EXPECT_NE(bytes.find("\r\n1,https://site.test/logo.png,200,"), std::string::npos);
    EXPECT_NE(bytes.find("\r\n3,https://site.test/,200,HTTP/1.1 200,Home & Start,"),
              std::string::npos);
    EXPECT_NE(bytes.find(",'=home\r\n"), std::string::npos);
    // The CSV options are stored in the CONFIG section of the config file. After writing, each
    // exported file is passed to the shell handler.
    EXPECT_EQ(IniReadString(L"CONFIG", L"CSVCHARSET", L"", g_appState.m_paths.m_configFile),
              L"utf-8");
    EXPECT_EQ(IniReadString(L"CONFIG", L"CSVDEL", L"", g_appState.m_paths.m_configFile), L",");
    EXPECT_EQ(m_opened, (std::vector<std::wstring>{txt, csv}));
    ASSERT_EQ(m_requests.size(), 2u);
    EXPECT_EQ(m_requests[1].m_extension, L"csv");
}

TEST_F(GridDlgTest, AFailedExportShowsTheErrorWithThePath) {
    // The chooser points into a folder that does not exist, so the write fails. UI message 557 is
    // shown with the path appended, and nothing is opened.
    SetExportFileChooser([](wxWindow*, const CExportFileRequest&) {
        return std::optional<std::wstring>(L"/nonexistent-folder/urilist.txt");
    });
    Click(kIdGridExportTxt);
    EXPECT_EQ(m_messages,
              (std::vector<std::wstring>{UiText(557) + L" /nonexistent-folder/urilist.txt"}));
    EXPECT_TRUE(m_opened.empty());
}

TEST_F(GridDlgTest, ClosingWritesTheGridSectionAndFreesTheRecords) {
    // Column widths are stored under 1-based keys, so columns 1 and 2 become C2 and C3. Closing
    // also frees the records and empties the rows.
    m_grid->List().SetColumnWidth(1, 10);
    m_grid->List().SetColumnWidth(2, 120);
    m_grid->Close();
    EXPECT_FALSE(m_grid->IsShown());
    EXPECT_EQ(g_appState.m_records, nullptr);
    EXPECT_TRUE(m_grid->Rows().empty());
    const std::wstring& config = g_appState.m_paths.m_configFile;
    EXPECT_EQ(IniReadString(L"GRID", L"C2", L"", config), L"10");
    EXPECT_EQ(IniReadString(L"GRID", L"C3", L"", config), L"120");
    EXPECT_NE(IniReadString(L"GRID", L"RIGHT", L"", config), L"");
    // The narrowed column comes back at its initial width, the other as stored.
    m_grid->Destroy();
    m_grid = new CGridDlg(m_main);
    m_grid->Show();
    ASSERT_TRUE(WaitUntil([this] { return !m_grid->IsBusy(); }));
    // A stored width of 10 is not applied. The column comes back at twice the Internal button's
    // width, while the stored 120 is kept.
    EXPECT_EQ(m_grid->List().GetColumnWidth(1), 2 * m_grid->Button(kIdGridInternal).GetSize().x);
    EXPECT_EQ(m_grid->List().GetColumnWidth(2), 120);
}

using GridDlgRunTest = GridDialogTest;

// RunGridDlg runs the window modally. WhenOpen waits for its load inside that loop and then closes
// it.
TEST_F(GridDlgRunTest, RunsModallyAndEndsWithTheRecordsFreed) {
    g_appState.ResetProject();  // no project: an empty list
    // Starts true, so the false expected below also proves the callback ran.
    bool sawRows = true;
    WhenOpen<CGridDlg>([&sawRows](CGridDlg& grid) {
        WaitUntil([&grid] { return !grid.IsBusy(); });
        sawRows = !grid.Rows().empty();
        grid.Close();
    });
    RunGridDlg(m_main);
    EXPECT_FALSE(sawRows);
    EXPECT_EQ(g_appState.m_records, nullptr);
}

}  // namespace
