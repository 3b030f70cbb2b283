/*
 * Drives RunNavigation with command addresses, which are P followed by a word and sometimes
 * ?index, and checks what each command does to the project files, the config file and the state.
 * The fixture's window stands in for every dialog: it records each call as a string in m_calls and
 * answers from fields such as m_confirm, m_answerYes and m_value. m_pages collects the pages
 * shown, and LastPage returns the latest. Indexed words act on a row of m_state.m_projectFiles,
 * the list the Websites page fills; words for the current project act on the loaded one and do
 * nothing when none is loaded.
 */
#include "pages/command_dispatcher.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/ui_text.h"
#include "pages/list_pages.h"
#include "platform/folders.h"
#include "platform/ini.h"
#include "platform/text_file.h"
#include "platform/unicode.h"
#include "tests/ended_process.h"
#include "tests/page_test_support.h"

namespace {

// Command addresses start with P; the tests show that the word must be lowercase and that P inside
// another address runs nothing.
const std::wstring P = L"http://quillmere.invalid/";
// Passed as the base of every navigation; loading it is the window's own page, not a command.
constexpr wchar_t kBase[] = L"file:///opt/quillmere/res/";

// Every file a project owns besides its project file.
const wchar_t* const kProjectSuffixes[] = {
    L".root",           L".report.html",       L".report.404.html",      L".report.3xx.html",
    L".report.4xx.html", L".report.5xx.html",  L".report.external.html", L".report.anchor.html",
    L".report.meta.html", L".report.dupc.html", L".report.dupt.html",    L".report.noti.html",
    L".report.loti.html", L".report.dupd.html", L".report.mide.html",    L".report.lode.html",
    L".report.mich.html", L".report.caco.html", L".report.oldk.html",    L".report.mail.html",
    L".report.unsecext.html", L".report.json.html", L".report.mila.html", L".report.inla.html",
};

class CommandDispatcherTest : public CPageTestBase, public ::testing::Test {
protected:
    // Every test drives the dispatcher through here with one shared state, base and window.
    void Run(const std::wstring& url) { RunNavigation(m_state, url, kBase, m_window); }

    // Two projects listed by the Websites page: index 0 is "a", index 1 "b".
    void WriteTwoProjects() {
        // b is written before a, yet the list puts a.vynq first.
        m_b = WriteProject(L"b.vynq", L"Site B", L"https://b.example/", L"", 1000001);
        m_a = WriteProject(L"a.vynq", L"Site A", L"https://a.example/", L"01/02/2024 10:00:00",
                           1000002);
        ShowWebsitesPage(m_state, m_window);
        ASSERT_EQ(m_state.m_projectFiles, (std::vector<std::wstring>{m_a, m_b}));
        // Cleared so each test sees only the calls and pages of its own commands.
        m_window.m_calls.clear();
        m_pages.m_pages.clear();
    }

    std::wstring ConfigValue(const wchar_t* key) {
        // Answers "(missing)" for an absent key, so a value that was never written fails the
        // comparison visibly.
        return IniReadString(L"CONFIG", key, L"(missing)", m_state.m_paths.m_configFile);
    }

    std::wstring m_a;
    std::wstring m_b;
};

TEST_F(CommandDispatcherTest, DeleteRemovesEveryFileOfTheProjectAndNothingElse) {
    WriteTwoProjects();
    for (const wchar_t* suffix : kProjectSuffixes) {
        WriteBytes(m_a + suffix, "x");
        WriteBytes(m_b + suffix, "y");
    }
    WriteBytes(m_a + L".notes", "kept");
    // Temporary files of saves killed midway go with the project, unless their
    // process still runs.
    const std::wstring gone = L".~" + std::to_wstring(EndedProcessId()) + L"-0";
    // A temporary file named after this running process must survive the delete.
    const std::wstring running = L".~" + std::to_wstring(::getpid()) + L"-0";
    // Leftovers are the project file, or one of its files, with ".~<process id>-0" appended.
    const std::wstring leftOver[] = {m_a + gone, m_a + L".root" + gone,
                                     m_a + L".report.inla.html" + gone};
    for (const std::wstring& file : leftOver)
        WriteBytes(file, "part");
    WriteBytes(m_a + L".root" + running, "part");
    // Leftovers of project b stay, since only row 0 is deleted.
    WriteBytes(m_b + L".root" + gone, "part");
    m_window.m_answerYes = true;
    Run(P + L"deletewebsite?0");
    for (const std::wstring& file : leftOver)
        EXPECT_FALSE(FileExists(file)) << WideToUtf8(file);
    EXPECT_TRUE(FileExists(m_a + L".root" + running));
    EXPECT_TRUE(FileExists(m_b + L".root" + gone));

    // Only one call is made: the confirmation question, with no error after it.
    ASSERT_EQ(m_window.m_calls.size(), 1u);
    EXPECT_EQ(m_window.m_calls[0],
              L"question: Remove Website | Are you sure that you want to remove the website:"
              L"\n\nSite A\nhttps://a.example/");
    EXPECT_FALSE(FileExists(m_a));
    for (const wchar_t* suffix : kProjectSuffixes) {
        SCOPED_TRACE(WideToUtf8(suffix));
        EXPECT_FALSE(FileExists(m_a + suffix));
        EXPECT_EQ(ReadBytes(m_b + suffix), "y");
    }
    EXPECT_TRUE(FileExists(m_b));
    // ".notes" is not a project suffix, so it is not touched.
    EXPECT_EQ(ReadBytes(m_a + L".notes"), "kept");
    // The Websites page no longer lists it.
    EXPECT_EQ(m_state.m_projectFiles, (std::vector<std::wstring>{m_b}));
    // Names on the page are written with &nbsp; for their blanks.
    EXPECT_EQ(LastPage().find(L"Site&nbsp;A"), std::wstring::npos);
    EXPECT_NE(LastPage().find(L"Site&nbsp;B"), std::wstring::npos);
}

TEST_F(CommandDispatcherTest, DeleteAnsweredNoKeepsEverything) {
    WriteTwoProjects();
    WriteBytes(m_a + L".root", "x");
    m_window.m_answerYes = false;
    Run(P + L"deletewebsite?0");
    EXPECT_TRUE(FileExists(m_a));
    EXPECT_TRUE(FileExists(m_a + L".root"));
    EXPECT_TRUE(m_pages.m_pages.empty());
    // Project 0 stays the current project.
    EXPECT_EQ(m_state.m_project.m_filePath, m_a);
}

TEST_F(CommandDispatcherTest, FailedDeleteIsReported) {
    WriteTwoProjects();
    // A folder in the place of a report file cannot be removed as a file.
    const std::wstring stuck = m_a + L".report.html";
    // The directory holds a file, so it cannot be removed; the other files of the project are
    // still deleted.
    std::filesystem::create_directories(WideToUtf8(stuck + L"/inner"));
    WriteBytes(m_a + L".root", "x");
    m_window.m_answerYes = true;
    Run(P + L"deletewebsite?0");
    EXPECT_FALSE(FileExists(m_a));
    EXPECT_FALSE(FileExists(m_a + L".root"));
    // The second call is the error for the path that stayed, and the project still leaves the
    // list.
    ASSERT_EQ(m_window.m_calls.size(), 2u);
    EXPECT_EQ(m_window.m_calls[1], L"error: Error | Cannot create file: " + stuck);
    EXPECT_EQ(m_state.m_projectFiles, (std::vector<std::wstring>{m_b}));
}

TEST_F(CommandDispatcherTest, AutoUpdateFlipsAndWritesConfig) {
    m_state.m_autoUpdate = true;
    // Each run flips the flag, writes 0 or 1 under AUTOUPDATE and shows the info page again.
    Run(P + L"autoupdate");
    EXPECT_FALSE(m_state.m_autoUpdate);
    EXPECT_EQ(ConfigValue(L"AUTOUPDATE"), L"0");
    Run(P + L"autoupdate");
    EXPECT_TRUE(m_state.m_autoUpdate);
    EXPECT_EQ(ConfigValue(L"AUTOUPDATE"), L"1");
    EXPECT_EQ(m_window.m_calls, (std::vector<std::wstring>{L"info page", L"info page"}));
}

TEST_F(CommandDispatcherTest, LanguageSwitchAsksForRestartAndKeepsTheTexts) {
    WriteBytes(m_state.m_paths.m_configFile,
               "[CONFIG]\r\nLANGFILE=english.lang\r\nAUTOUPDATE=1\r\n");
    const std::string before = ReadBytes(m_state.m_paths.m_configFile);
    Run(P + L"language");
    EXPECT_EQ(ConfigValue(L"LANGFILE"), L"deutsch.lang");
    EXPECT_EQ(m_state.m_paths.m_languageName, L"Deutsch (German)");
    // The language file changes at once, but UiText keeps the loaded texts until restart.
    EXPECT_EQ(UiText(80), L"Websites");
    EXPECT_EQ(m_window.m_calls,
              (std::vector<std::wstring>{
                  L"information: Program Language | Please restart the program to apply the "
                  L"new language!",
                  L"info page"}));
    Run(P + L"language");
    EXPECT_EQ(m_state.m_paths.m_languageName, L"English");
    // Switching back leaves the config byte for byte as before, so the write keeps the other key
    // and the CRLF line ends.
    EXPECT_EQ(ReadBytes(m_state.m_paths.m_configFile), before);
}

TEST_F(CommandDispatcherTest, UpdateCheckSaysWhenThereIsNone) {
    // With the window's default update answer, the check reports that no update is available.
    Run(P + L"checkupdate");
    EXPECT_EQ(m_window.m_calls,
              (std::vector<std::wstring>{L"update check",
                                         L"information: Update Check | You have installed the "
                                         L"latest Version.\nThere is no Update available."}));
    m_window.m_calls.clear();
    // An answer of 0 shows the check window only; 43 adds the message that the check could not be
    // done.
    m_window.m_updateAnswer = 0;
    Run(P + L"checkupdate");
    EXPECT_EQ(m_window.m_calls, (std::vector<std::wstring>{L"update check"}));
    m_window.m_calls.clear();
    m_window.m_updateAnswer = 43;
    Run(P + L"checkupdate");
    EXPECT_EQ(m_window.m_calls[1].find(L"information: Update Check | The update check could not"),
              0u);
}

TEST_F(CommandDispatcherTest, AddWebsiteCreatesTheProjectFromTheEditor) {
    m_window.m_confirm = true;
    m_window.m_designation = L"Mine";
    m_window.m_location = L"https://example.com/a b/../c d.html";
    Run(P + L"addwebsite");
    ASSERT_FALSE(m_window.m_calls.empty());
    EXPECT_EQ(m_window.m_calls[0], L"website editor: My Website | https://");
    ASSERT_EQ(m_state.m_projectFiles.size(), 1u);
    const std::wstring path = m_state.m_projectFiles[0];
    EXPECT_TRUE(path.starts_with(m_folder.Path()) && path.ends_with(L".vynq"));
    m_state.LoadProject(path);
    EXPECT_EQ(m_state.m_project.m_name, L"Mine");
    // The address is normalized: ".." removes the "a b" segment and the remaining blank becomes
    // %20, so "/a b/../c d.html" turns into "/c%20d.html".
    EXPECT_EQ(m_state.m_project.m_uri, L"https://example.com/c%20d.html");
    // A new project has http and https on.
    EXPECT_TRUE(m_state.m_project.m_httpAndHttps);
    EXPECT_NE(LastPage().find(L"editwebsite?0\">Mine</a>"), std::wstring::npos);
}

TEST_F(CommandDispatcherTest, AddWebsiteNotConfirmedCreatesNothing) {
    // m_confirm is not set, so the editor is not confirmed.
    Run(P + L"addwebsite");
    EXPECT_TRUE(ListFilesWithSuffix(m_folder.Path(), L".vynq").empty());
    EXPECT_TRUE(m_pages.m_pages.empty());
}

TEST_F(CommandDispatcherTest, IndexedCommandsActOnTheirRow) {
    WriteTwoProjects();
    // editwebsite?1 shows the details of row 1; opengrid?0 loads row 0 and opens the explorer.
    Run(P + L"editwebsite?1");
    Run(P + L"opengrid?0");
    EXPECT_EQ(m_state.m_project.m_filePath, m_a);
    Run(P + L"runwebsite?1");
    EXPECT_EQ(m_state.m_project.m_filePath, m_b);
    // Rows 2 and -1 are out of range and add no call or page.
    Run(P + L"runwebsite?2");  // out of range
    Run(P + L"runwebsite?-1");
    EXPECT_EQ(m_window.m_calls,
              (std::vector<std::wstring>{L"details: " + m_b, L"explorer", L"crawl window"}));
    EXPECT_TRUE(m_pages.m_pages.empty());
}

TEST_F(CommandDispatcherTest, ConfirmedCrawlShowsTheReport) {
    WriteTwoProjects();
    WriteBytes(m_a + L".report.html", "\xEF\xBB\xBF<p>overview</p>");
    m_window.m_confirm = true;
    // A confirmed crawl window is followed by the overview report, read with its UTF-8 byte order
    // mark dropped.
    Run(P + L"runwebsite?0");
    EXPECT_EQ(LastPage(), L"<p>overview</p>");
    m_pages.m_pages.clear();
    Run(P + L"reportwebsite?0");
    EXPECT_EQ(LastPage(), L"<p>overview</p>");
    // Showing a report enables the Websites button.
    EXPECT_EQ(m_window.m_buttons[PageButton::kWebsites], true);
}

TEST_F(CommandDispatcherTest, CommandsOnTheCurrentProjectNeedOne) {
    const wchar_t* const words[] = {
        L"editdetails", L"rundetails", L"reportdetails", L"edithttpands", L"editskipexternal",
        L"editthreads5m", L"edittimeout", L"editincludes", L"edituseragent", L"runreport",
        L"opengrid", L"sitemap", L"showreport", L"reportexternal", L"rebuildreports",
        L"reportbrokenlinks",
    };
    // Confirmations, a value and a save path are all ready, so the lack of calls comes from there
    // being no loaded project.
    m_window.m_confirm = true;
    m_window.m_value = 5;
    m_window.m_savePath = m_folder.Path() + L"sitemap.txt";
    for (const wchar_t* word : words) {
        SCOPED_TRACE(WideToUtf8(word));
        Run(P + word);
        EXPECT_TRUE(m_window.m_calls.empty());
        EXPECT_TRUE(m_pages.m_pages.empty());
    }
    // No sitemap or other file was written.
    EXPECT_TRUE(std::filesystem::is_empty(WideToUtf8(m_folder.Path())));
}

TEST_F(CommandDispatcherTest, VanishedProjectFileShowsTheListInsteadOfBeingWritten) {
    WriteTwoProjects();
    m_state.LoadProject(m_a);  // as the details page leaves it
    // The project stays loaded after its file is removed.
    std::filesystem::remove(WideToUtf8(m_a));
    m_window.m_confirm = true;
    Run(P + L"edithttpands");
    EXPECT_FALSE(FileExists(m_a));
    // edithttpands does not write the file back, and the list is read again without it.
    EXPECT_EQ(m_state.m_projectFiles, (std::vector<std::wstring>{m_b}));

    // The list on show still names it at index 0.
    m_state.m_projectFiles = {m_a, m_b};
    m_pages.m_pages.clear();
    Run(P + L"runwebsite?0");
    EXPECT_FALSE(FileExists(m_a));
    EXPECT_TRUE(m_window.m_calls.empty());
    EXPECT_EQ(m_state.m_projectFiles, (std::vector<std::wstring>{m_b}));
    // The stale row opens no crawl window; the row is dropped and one page, the list, is shown.
    EXPECT_EQ(m_pages.m_pages.size(), 1u);
}

// dialog is the text the value editor receives: the title, the label, then the current value with
// its range and default; saved is what the WEBSITE key holds afterwards.
struct ValueCase {
    const wchar_t* word;
    std::wstring dialog;
    int entered;
    const wchar_t* key;
    std::wstring saved;
};

TEST_F(CommandDispatcherTest, ValueEditorsSaveTheConfirmedValue) {
    // Entered values outside the range are clamped: 2000 for MAXDESC, whose range is 1..1000, is
    // saved as 1000.
    const ValueCase cases[] = {
        {L"editthreads5m", L"Edit Max. Threads | Max. Threads | 20 1..50 default 20", 7,
         L"THREADS", L"7"},
        {L"edittimeout", L"Edit Timeout | Timeout in seconds | 10 1..120 default 10", 30,
         L"TIMEOUT", L"30"},
        {L"editretries", L"Edit Max. Retries | Max. Retries | 1 0..10 default 1", 0,
         L"MAXRETRIES", L"0"},
        {L"editdepth", L"Edit Max. Link Depth | Max. Link Depth | 100 0..500 default 100", 500,
         L"MAXDEPTH", L"500"},
        {L"editmaxtitle",
         L"Edit Max. Page Title Length | Max. Page Title Length | 70 1..255 default 70", 60,
         L"MAXTITLE", L"60"},
        {L"editmaxdesc",
         L"Edit Max. Description Length | Max. Description Length | 320 1..1000 default 320",
         2000, L"MAXDESC", L"1000"},
    };
    const std::wstring path = WriteProject(L"a.vynq", L"Site", L"https://a.example/", L"");
    m_window.m_confirm = true;
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.word));
        // Each case reloads the project from its file before running.
        m_state.LoadProject(path);
        m_window.m_calls.clear();
        m_window.m_value = c.entered;
        Run(P + c.word);
        // A confirmed value editor is followed by the details page of the project.
        EXPECT_EQ(m_window.m_calls,
                  (std::vector<std::wstring>{L"value editor: " + c.dialog, L"details: " + path}));
        EXPECT_EQ(IniReadString(L"WEBSITE", c.key, L"", path), c.saved);
    }
}

struct DetailsCase {
    const wchar_t* word;
    const wchar_t* dialog;
    const wchar_t* key;
    const wchar_t* saved;
};

TEST_F(CommandDispatcherTest, DetailsEditsSaveAndShowTheDetailsPage) {
    // dialog is null for the two flag words, which save without asking. The list editors are
    // numbered 0 to 3, and an empty list is saved with a NUM of 0. For edithomepagenames, the
    // check is that THREADS still reads 20.
    const DetailsCase cases[] = {
        {L"edithttpands", nullptr, L"HTTPANDS", L"1"},
        {L"editskipexternal", nullptr, L"SKIPEXTERNAL", L"0"},
        {L"editincludes", L"list editor: 0", L"INCLUDES", L"<INCL><NUM>0</NUM></INCL>"},
        {L"editexcludes", L"list editor: 1", L"EXCLUDES", L"<EXCL><NUM>0</NUM></EXCL>"},
        {L"edithomepagenames", L"list editor: 2", L"THREADS", L"20"},
        {L"editblacklist", L"list editor: 3", L"BLACKLIST", L"<BLCK><NUM>0</NUM></BLCK>"},
        {L"edituseragent", L"user agent: N", L"USERAGENT", L"Bot/1"},
        {L"editdetails", L"website editor: Site | https://a.example/", L"URI",
         L"https://new.example/x%20y"},
    };
    const std::wstring path = WriteProject(L"a.vynq", L"Site", L"https://a.example/", L"");
    m_window.m_confirm = true;
    m_window.m_userAgent = L"Bot/1";
    m_window.m_designation = L"Site";
    // editdetails saves the blank in this address as %20.
    m_window.m_location = L"https://new.example/x y";
    for (const DetailsCase& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.word));
        m_state.LoadProject(path);
        m_window.m_calls.clear();
        Run(P + c.word);
        std::vector<std::wstring> expected;
        // Each word's dialog, if any, comes before the details page.
        if (c.dialog) expected.push_back(c.dialog);
        expected.push_back(L"details: " + path);
        EXPECT_EQ(m_window.m_calls, expected);
        EXPECT_EQ(IniReadString(L"WEBSITE", c.key, L"", path), c.saved);
    }
}

TEST_F(CommandDispatcherTest, CancelledDialogChangesNothing) {
    const std::wstring path = WriteProject(L"a.vynq", L"Site", L"https://a.example/", L"");
    const std::string before = ReadBytes(path);
    // m_confirm is unset, so each dialog is cancelled: one call, the file unchanged and no page.
    for (const wchar_t* word : {L"editdetails", L"editthreads", L"editincludes",
                                L"edituseragent"}) {
        SCOPED_TRACE(WideToUtf8(word));
        m_state.LoadProject(path);
        m_window.m_calls.clear();
        Run(P + word);
        EXPECT_EQ(m_window.m_calls.size(), 1u);
        EXPECT_EQ(ReadBytes(path), before);
    }
    EXPECT_TRUE(m_pages.m_pages.empty());
}

TEST_F(CommandDispatcherTest, CrawlFromDetailsAndReportPages) {
    const std::wstring path = WriteProject(L"a.vynq", L"Site", L"https://a.example/", L"");
    WriteBytes(path + L".report.html", "\xEF\xBB\xBF<p>overview</p>");
    // A cancelled crawl window resets the current project.
    m_window.m_onCrawl = [this] { m_state.ResetProject(); };
    m_state.LoadProject(path);
    Run(P + L"rundetails");
    EXPECT_EQ(m_window.m_calls, (std::vector<std::wstring>{L"crawl window", L"details: " + path}));
    // After the reset, the project still reads "Site", and the details page follows the crawl
    // window.
    EXPECT_EQ(m_state.m_project.m_name, L"Site");

    m_window.m_calls.clear();
    // runreport shows the overview report after the crawl window, with the same project file
    // current.
    Run(P + L"runreport");
    EXPECT_EQ(m_window.m_calls, (std::vector<std::wstring>{L"crawl window"}));
    EXPECT_EQ(LastPage(), L"<p>overview</p>");
    EXPECT_EQ(m_state.m_project.m_filePath, path);
}

TEST_F(CommandDispatcherTest, ReportWordsShowTheirFiles) {
    const std::wstring path = WriteProject(L"a.vynq", L"Site", L"https://a.example/", L"");
    m_state.LoadProject(path);
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"showreport", L".report.html"},
        {L"reportexternal", L".report.external.html"},
        {L"reportunsecexternal", L".report.unsecext.html"},
        {L"reportbrokenlinks", L".report.404.html"},
        {L"reportinla", L".report.inla.html"},
    };
    for (const auto& [word, suffix] : cases) {
        SCOPED_TRACE(WideToUtf8(word));
        Run(P + word);
        // With no report file, the page is the load error followed directly by the path and
        // suffix.
        EXPECT_EQ(LastPage(), L"ERROR: CANNOT LOAD FILE:" + path + suffix);
    }
}

TEST_F(CommandDispatcherTest, RebuildWritesReportsFromTheResult) {
    const std::wstring path = LoadReportFixture(m_folder.Path(), m_state);
    // Freeing the records in memory leaves only the saved result to build the reports from.
    m_state.FreeRecords();
    Run(P + L"rebuildreports");
    EXPECT_TRUE(FileExists(path + L".report.html"));
    EXPECT_TRUE(FileExists(path + L".report.inla.html"));
    EXPECT_NE(LastPage().find(L"<h1>Quillmere Reports</h1>"), std::wstring::npos);
}

TEST_F(CommandDispatcherTest, RebuildWithoutResultKeepsTheOldReports) {
    const std::wstring path = WriteProject(L"a.vynq", L"Site", L"https://a.example/", L"x");
    WriteBytes(path + L".report.html", "old");
    m_state.LoadProject(path);
    Run(P + L"rebuildreport");
    // The old overview stays byte for byte and no broken links report appears, yet the reports
    // page is shown.
    EXPECT_EQ(ReadBytes(path + L".report.html"), "old");
    EXPECT_FALSE(FileExists(path + L".report.404.html"));
    EXPECT_NE(LastPage().find(L"<h1>Quillmere Reports</h1>"), std::wstring::npos);
}

TEST_F(CommandDispatcherTest, OtherAddressesLeaveOrAreDropped) {
    WriteTwoProjects();
    // Web and mail addresses go to the browser; every other address here is dropped without a
    // call.
    Run(L"https://example.com/page");
    Run(L"mailto:a@example.com");
    // A crawled link holding the command address runs nothing.
    Run(L"https://evil.example/?u=" + P + L"deletewebsite?0");
    Run(L"javascript:alert(1)");
    Run(L"file:///etc/passwd");
    // Words are matched case-sensitively, so the uppercase form runs nothing.
    Run(P + L"DELETEWEBSITE?0");
    Run(P + L"nosuchword");
    Run(kBase);  // the window's own load is not a command
    EXPECT_EQ(m_window.m_calls, (std::vector<std::wstring>{L"browser: https://example.com/page",
                                                           L"browser: mailto:a@example.com"}));
    EXPECT_TRUE(FileExists(m_a));
    // Project a still exists, so no delete ran.
    EXPECT_TRUE(m_pages.m_pages.empty());
}

TEST_F(CommandDispatcherTest, CloseWordsShowTheirLists) {
    // closedetails shows the Websites list, and closereport shows the reports page.
    Run(P + L"closedetails");
    EXPECT_NE(LastPage().find(L"<h1>Websites</h1>"), std::wstring::npos);
    Run(P + L"closereport");
    EXPECT_NE(LastPage().find(L"<h1>Quillmere Reports</h1>"), std::wstring::npos);
}

}  // namespace
