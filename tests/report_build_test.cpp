/*
 * Builds every report page from a loaded fixture project and checks the files on disk: their
 * encoding and line ends, that no placeholder survives, that crawled values stay escaped text,
 * that each page holds its own texts, and that builds repeat byte for byte. It also checks what is
 * left when a file cannot be created or a write fails. The fixture tests share ReportBuildTest,
 * whose SetUp loads the fixture into a fresh folder and state, while the write-error and
 * empty-list tests build their own state. ReportPaths gives the file names in one fixed order, and
 * the failure tests rely on it to tell written files from untouched ones.
 */
#include "reports/report_build.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "platform/unicode.h"
#include "reports/report_check.h"
#include "tests/report_test_support.h"
#include "tests/test_folder.h"

namespace {

namespace fs = std::filesystem;

// The overview comes first, then one file per check in ReportChecks order. The failure tests read
// "before" and "after" against this order.
std::vector<std::wstring> ReportPaths(const CProjectSettings& project) {
    std::vector<std::wstring> paths = {ReportFilePath(project, kOverviewSuffix)};
    for (const CReportCheckDef& check : ReportChecks()) {
        paths.push_back(ReportFilePath(project, check.m_fileSuffix));
    }
    return paths;
}

// Counts overlapping matches too, since each search resumes one character after the last hit: "aa"
// in "aaa" counts 2.
size_t CountOf(const std::wstring& text, const std::wstring& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// m_texts is declared first, so it is constructed before and destroyed after the folder and state.
// SetUp fills m_state from the fixture and keeps the returned path prefix in m_project, and each
// report suffix is appended to that prefix.
class ReportBuildTest : public ::testing::Test {
protected:
    void SetUp() override { m_project = LoadReportFixture(m_folder.Path(), m_state); }

    // Reads every report file's raw bytes in ReportPaths order, so that two calls can be compared
    // as whole vectors.
    std::vector<std::string> ReadAll() const {
        std::vector<std::string> files;
        for (const auto& path : ReportPaths(m_state.m_project)) files.push_back(ReadBytes(path));
        return files;
    }

    CEnglishTexts m_texts;
    TestFolder m_folder;
    CAppState m_state;
    std::wstring m_project;
};

TEST_F(ReportBuildTest, WritesTwentyThreeUtf8FilesWithCrLfAndNoPlaceholderLeft) {
    ASSERT_TRUE(m_state.BuildReports());
    const std::vector<std::wstring> paths = ReportPaths(m_state.m_project);
    // One overview plus 22 check pages. Index 3 is the 3xx page, and the meta page that the
    // failure test below blocks follows it.
    ASSERT_EQ(paths.size(), 23u);
    EXPECT_EQ(paths[0], m_project + L".report.html");
    EXPECT_EQ(paths[3], m_project + L".report.3xx.html");
    // A leftover placeholder is a hash, a capital letter, then capitals, digits or x, and a
    // closing hash, such as the #REPORTLISTDETAILS# word used further down.
    const std::regex placeholder("#[A-Z][A-Z0-9x]*#");
    for (const auto& path : paths) {
        SCOPED_TRACE(WideToUtf8(path));
        const std::string bytes = ReadBytes(path);
        // More than three bytes, so the prefix check can read three bytes and the file holds
        // something after them.
        ASSERT_GT(bytes.size(), 3u);
        EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
        EXPECT_TRUE(IsValidUtf8(bytes));
        // Together with the loop below, this makes every line end exactly one carriage return
        // followed by a line feed. lf is never 0 once the three-byte prefix matches, so bytes[lf -
        // 1] stays inside the file.
        EXPECT_EQ(bytes.find("\r\r"), std::string::npos);
        for (size_t lf = bytes.find('\n'); lf != std::string::npos; lf = bytes.find('\n', lf + 1)) {
            ASSERT_EQ(bytes[lf - 1], '\r') << "bare line feed at " << lf;
        }
        EXPECT_FALSE(std::regex_search(bytes, placeholder));
        // Every page must carry this same base element, so its relative image names resolve
        // against one fixed folder.
        EXPECT_NE(bytes.find("<base href=\"file:///opt/quillmere/res/\">"), std::string::npos);
    }
}

// No crawled or stored value can add markup or a command link: every command
// address on the pages is one of the program's own words.
TEST_F(ReportBuildTest, CrawledValuesCannotAddMarkupOrCommands) {
    ASSERT_TRUE(m_state.BuildReports());
    // The allowed words are the four page commands plus each check's own command word.
    std::set<std::wstring> words = {L"closereport", L"runreport", L"showreport", L"rebuildreports"};
    for (const CReportCheckDef& check : ReportChecks()) words.insert(check.m_commandWord);
    // Every link to this address is a command. The word after it runs up to the closing quote.
    const std::wstring command = L"href=\"http://quillmere.invalid/";
    for (const auto& path : ReportPaths(m_state.m_project)) {
        SCOPED_TRACE(WideToUtf8(path));
        const std::wstring page = ReadReportText(path);
        EXPECT_EQ(ToLowerCopy(page).find(L"<script"), std::wstring::npos);
        for (size_t at = page.find(command); at != std::wstring::npos;
             at = page.find(command, at + 1)) {
            const size_t start = at + command.size();
            // If no closing quote follows, find gives npos and the rest of the page becomes the
            // word, which then fails the set lookup.
            const std::wstring word = page.substr(start, page.find(L'"', start) - start);
            EXPECT_TRUE(words.count(word)) << WideToUtf8(word);
        }
        // The fixture's site name arrives with markup, quotes, an ampersand and an apostrophe.
        // Every page must show it as entities, with its blanks turned into &nbsp;.
        EXPECT_NE(page.find(L"<td style=\"width:85%;\">Example&nbsp;&lt;script&gt;alert(&quot;"
                            L"name&quot;)&lt;/script&gt;&nbsp;&amp;&nbsp;Co&#39;s&nbsp;site</td>"),
                  std::wstring::npos);
    }
    // On the broken-links page, a crawled address keeps its quotes and ampersand escaped in the
    // link text. An address that embeds a command address is shown as a muted span rather than as
    // a link.
    const std::wstring details = ReadReportText(m_project + L".report.404.html");
    EXPECT_NE(
        details.find(L">https://www.example.test/search?q=&quot;x&quot;&amp;who=&#39;me&#39;<"),
        std::wstring::npos);
    EXPECT_NE(
        details.find(
            L"<span "
            L"class=\"muted\">https://evil.example/?next=http://quillmere.invalid/deletewebsite?0"
            L"</span>"),
        std::wstring::npos);
}

// One page, read by its suffix, and the fragments that must all appear in it.
struct PageCase {
    const char* name;
    const wchar_t* suffix;
    std::vector<std::wstring> expectedParts;
};

TEST_F(ReportBuildTest, PagesCarryTheirTextsInPlace) {
    ASSERT_TRUE(m_state.BuildReports());
    // head and address are the project rows that both the overview and the broken-links page
    // carry: the site name cell, then the linked address and the database date.
    const std::wstring head =
        L"<tr><td style=\"width:15%;\">Website</td><td style=\"width:85%;\">Example&nbsp;";
    const std::wstring address =
        L"<tr><td>Location</td><td><a href=\"https://www.example.test/\">"
        L"https://www.example.test/</a></td></tr>\n<tr><td>Database</td><td>"
        L"03/05/2024&nbsp;14:07:09</td></tr>";
    const PageCase cases[] = {
        {"overview",
         L".report.html",
         {L"<h1 class=\"h1report\">Quillmere Report</h1>", head, address,
          L"<img src=\"close.png\"> Back to Reports</a>",
          L"<img src=\"refresh.png\"> Rescan Website",
          L"<th style=\"width:38%;\">Diagnose</th><th style=\"width:38%;\">Result</th>"
          L"<th style=\"width:24%;\">Details</th>",
          L"<h2>Internal Resources</h2>", L"<h2>External Resources</h2>",
          L"<th style=\"width:20%;\">Content-Type</th><th style=\"width:20%;\">Size (Bytes)</th>"
          L"<th style=\"width:15%;\">Number</th><th style=\"width:15%;\">Redirects</th>"
          L"<th style=\"width:15%;\">Client Error</th><th style=\"width:15%;\">Server Error</th>",
          L"<!-- <a class=\"but\" href=\"http://quillmere.invalid/rebuildreports\">~</a> -->",
          L"Long Page Titles [55]"}},
        {"broken links",
         L".report.404.html",
         {L"<h1 class=\"h1report\">Details: Broken Links HTTP 404 (Page not found)</h1>", head,
          address, L"<img src=\"close.png\"> Back to Report</a>",
          L"<a href=\"https://www.torvix.example/quillmere/manual/broken-links.html\">"
          L"<img src=\"bulb.png\"> Further Information (User Manual)</a>",
          L"<th style=\"width:25%;\">Statuscode</th><th style=\"width:75%;\">Resource URI</th>"}},
        {"long titles: three columns",
         L".report.loti.html",
         {L"Details: Long Page Titles [55]</h1>",
          L"<th style=\"width:10%;\">Length</th><th style=\"width:40%;\">Page Title</th>"
          L"<th style=\"width:50%;\">Resource URI</th>",
          L"<tbody>\n\n</tbody>"}},
        {"missing charsets: own heading",
         L".report.mich.html",
         {L"Details: Missing Charset Definitions (META and HTTP Header)</h1>"}},
        {"external links: fixed widths",
         L".report.external.html",
         {L"<th style=\"width:12%;\">Statuscode</th><th style=\"width:16%;\">Content-Type</th>"
          L"<th style=\"width:12%;\">Bytes</th><th style=\"width:60%;\">Resource URI</th>"}},
        {"e-mail links: written after the external ones, manual page 19",
         L".report.mail.html",
         {L"<th style=\"width:100%;\">Resource URI</th>",
          L"https://www.torvix.example/quillmere/manual/email-links.html"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring page = ReadReportText(m_project + c.suffix);
        // Every checked page opens with the same doctype and an html element that turns off the
        // context menu.
        EXPECT_TRUE(page.starts_with(L"<!DOCTYPE html>\n<html oncontextmenu=\"return false\">"));
        for (const auto& part : c.expectedParts) {
            EXPECT_NE(page.find(part), std::wstring::npos) << WideToUtf8(part);
        }
    }
}

// A second build over the first must give the same bytes in every file, so the output carries
// nothing that changes between runs.
TEST_F(ReportBuildTest, BuildingTwiceGivesIdenticalFiles) {
    ASSERT_TRUE(m_state.BuildReports());
    const std::vector<std::string> first = ReadAll();
    ASSERT_TRUE(m_state.BuildReports());
    EXPECT_EQ(ReadAll(), first);
}

// A directory where the fourth detail file belongs: the files before it are
// written, it and every later one stay as they were.
TEST_F(ReportBuildTest, StopsAtTheFirstFileItCannotCreate) {
    const std::vector<std::wstring> paths = ReportPaths(m_state.m_project);
    const size_t blocked = 4;  // overview, 404, anchor, 3xx, then meta
    ASSERT_EQ(paths[blocked], m_project + L".report.meta.html");
    // One way to make the blocked path unwritable.
    struct Case {
        const char* name;
        bool folder;  // a folder in the file's place, else a write-protected file
    };
    // Root may write anything; a file that denies writing to all is refused all the same.
    const Case cases[] = {{"folder in its place", true}, {"write-protected file", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left at the blocked path, a folder or a read-only file,
        // before setting up afresh.
        fs::remove_all(WideToUtf8(paths[blocked]));
        // Every path gets old content except the blocked one in the folder case, where a directory
        // takes its place. In the file case the blocked path is written and then made read-only.
        for (size_t i = 0; i < paths.size(); ++i) {
            if (i != blocked || !c.folder)
                WriteBytes(paths[i], "old");
        }
        if (c.folder) {
            fs::create_directory(WideToUtf8(paths[blocked]));
        } else {
            ::chmod(WideToUtf8(paths[blocked]).c_str(), 0444);
        }
        EXPECT_FALSE(m_state.BuildReports());
        for (size_t i = 0; i < paths.size(); ++i) {
            SCOPED_TRACE(WideToUtf8(paths[i]));
            // Files before the blocked one were rewritten with fresh pages. The blocked one and
            // every later one keep their old state, which shows the build stopped there.
            if (i < blocked) {
                EXPECT_TRUE(ReadBytes(paths[i]).starts_with("\xEF\xBB\xBF<!DOCTYPE html>"));
            } else if (i == blocked && c.folder) {
                EXPECT_TRUE(fs::is_directory(WideToUtf8(paths[i])));
            } else {
                EXPECT_EQ(ReadBytes(paths[i]), "old");
            }
        }
        // No half-written temporary file is left beside them.
        size_t entries = 0;
        // Counting every entry in the folder catches any temporary file the failed build left
        // behind.
        for (const auto& entry : fs::directory_iterator(WideToUtf8(m_folder.Path()))) {
            (void)entry;
            ++entries;
        }
        EXPECT_EQ(entries, 2u + paths.size());  // project, result file and the 23 report names
    }
}

// A write that fails while a report's rows are being written (a full disk;
// here a limit on the file size, in a child process) leaves that report and
// every later one as they were, and no temporary file beside them.
TEST(ReportBuildWriteErrorTest, WriteFailingAmidTheRowsKeepsTheOldReport) {
    CEnglishTexts texts;
    TestFolder folder;
    CAppState state;
    std::vector<RecordSpec> records;
    // 2000 pages with their own checksums and one 104-character title, so the duplicate-title
    // check pairs every page. This lets some detail pages grow past the size limit below.
    for (int i = 0; i < 2000; ++i) {
        records.push_back({.uri = L"https://s.test/p" + std::to_wstring(i),
                           .checksum = L"c" + std::to_wstring(i),
                           .title = L"One title on many pages " + std::wstring(80, L'x')});
    }
    LoadRecords(state, records);
    // The reports are named after this path, so they land in the test folder.
    state.m_project.m_filePath = folder.Path() + L"site.vynq";
    // A normal build comes first, to learn each file's full contents and size.
    ASSERT_TRUE(state.BuildReports());
    const std::vector<std::wstring> paths = ReportPaths(state.m_project);
    std::vector<std::string> built;
    for (const auto& path : paths)
        built.push_back(ReadBytes(path));
    // Several stretches of rows fit below the limit before the write fails.
    const size_t limit = 200'000;
    size_t failing = 0;
    while (failing < built.size() && built[failing].size() <= limit)
        ++failing;
    ASSERT_LT(failing, built.size());
    ASSERT_GT(failing, 0u);  // a detail page, not the overview
    // Marks every file as old, so that afterwards it shows which files the child rewrote and which
    // it left.
    for (const auto& path : paths)
        WriteBytes(path, "old");

    // The size limit is set in a child process, so the test process itself keeps writing without
    // it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With the signal ignored, hitting the limit no longer ends the process. The write returns
        // an error instead, and the build must handle it.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit size = {limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &size);
        ::_exit(state.BuildReports() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // The child ended normally, and it reported that the build failed.
    EXPECT_EQ(WEXITSTATUS(status), 1);
    for (size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(WideToUtf8(paths[i]));
        // Files before the failing one hold the full build. That file and every later one still
        // read old.
        EXPECT_EQ(ReadBytes(paths[i]), i < failing ? built[i] : "old");
    }
    size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(WideToUtf8(folder.Path()))) {
        (void)entry;
        ++entries;
    }
    // The folder holds exactly as many entries as there are report names, so no temporary file was
    // left.
    EXPECT_EQ(entries, paths.size());
}

TEST_F(ReportBuildTest, EmptyProjectPathBuildsNothing) {
    // The test runs in an empty working folder, so a file written under a relative name would show
    // up there. The old folder is restored before the check, so a failure does not move later
    // tests.
    const fs::path before = fs::current_path();
    TestFolder empty;
    fs::current_path(WideToUtf8(empty.Path()));
    m_state.m_project.m_filePath.clear();
    EXPECT_FALSE(m_state.BuildReports());
    const bool isEmpty = fs::is_empty(WideToUtf8(empty.Path()));
    fs::current_path(before);
    EXPECT_TRUE(isEmpty);
}

struct ProjectValueCase {
    const char* name;
    std::wstring projectName;
    std::wstring uri;
    std::wstring expectedName;
    std::wstring expectedAddress;
};

// Placeholder words inside the name are filled by the later steps, as the
// build order has it; in the address and date they stay text, so crawled rows
// can never land inside the address link.
TEST_F(ReportBuildTest, PlaceholderWordsInProjectValues) {
    // The first case gives a placeholder word as the name, and its cell shows what the later step
    // filled in rather than the word. In the second, the address keeps its hashes as &#35;
    // entities. In the third, the command address becomes a muted span.
    const ProjectValueCase cases[] = {
        {"name holding a later placeholder", L"#DATE#", L"https://www.example.test/",
         L"<td style=\"width:85%;\">Database</td>",
         L"<a href=\"https://www.example.test/\">https://www.example.test/</a>"},
        {"address holding the rows' placeholder", L"Site",
         L"https://www.example.test/#REPORTLISTDETAILS#", L"<td style=\"width:85%;\">Site</td>",
         L"<a href=\"https://www.example.test/&#35;REPORTLISTDETAILS&#35;\">"
         L"https://www.example.test/&#35;REPORTLISTDETAILS&#35;</a>"},
        {"command address as project address", L"Site", L"http://quillmere.invalid/deletewebsite?0",
         L"<td style=\"width:85%;\">Site</td>",
         L"<td><span class=\"muted\">http://quillmere.invalid/deletewebsite?0</span></td>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_state.m_project.m_name = c.projectName;
        m_state.m_project.m_uri = c.uri;
        ASSERT_TRUE(m_state.BuildReports());
        const std::wstring page = ReadReportText(m_project + L".report.404.html");
        EXPECT_NE(page.find(c.expectedName), std::wstring::npos);
        EXPECT_NE(page.find(c.expectedAddress), std::wstring::npos);
        // Four red rows in every case: the rows went into their table, not into the address link.
        EXPECT_EQ(CountOf(page, L"<tr><td class=\"red\">"), 4u);
    }
}

TEST(ReportBuildEmptyTest, EmptyRecordListGivesEmptyFormsEverywhere) {
    CEnglishTexts texts;
    TestFolder folder;
    CAppState state;
    // Starts from ResetProject and a file path, with no records loaded.
    state.ResetProject();
    state.m_project.m_filePath = folder.Path() + L"empty.vynq";
    ASSERT_TRUE(state.BuildReports());
    const std::wstring overview = ReadReportText(state.m_project.m_filePath + L".report.html");
    // There are 22 dash cells, as many as there are checks. Of the result cells, 20 show the ok
    // image, one the language warning and one the JSON-LD note.
    EXPECT_EQ(CountOf(overview, L"<span class=\"dedit\">-</span>"), 22u);
    EXPECT_EQ(CountOf(overview, L"<span class=\"redit\"><img src=\"ok.png\">"), 20u);
    // No page declares a language: that check warns instead of counting.
    EXPECT_EQ(CountOf(overview, L"<span class=\"redit\"><img src=\"warning.png\"> No page with "
                                L"HTML lang attribute found</span>"),
              1u);
    EXPECT_EQ(
        CountOf(overview, L"<span class=\"redit\"><img src=\"info.png\"> No internal JSON-LD"), 1u);
    for (const CReportCheckDef& check : ReportChecks()) {
        SCOPED_TRACE(check.m_fileSuffix);
        const std::wstring page = ReadReportText(state.m_project.m_filePath + check.m_fileSuffix);
        // Each check page has its header row followed by an empty table body.
        EXPECT_NE(page.find(L"</tr></thead>\n<tbody>\n\n</tbody>"), std::wstring::npos);
    }
    // Both content-type tables hold their totals row only.
    EXPECT_EQ(CountOf(overview, L"<tr><td>All</td><td>0</td><td>0</td><td>0</td><td>0</td><td>0"
                                L"</td></tr>\n"),
              2u);
}

}  // namespace
