/*
 * Checks the HTML the list pages build from project files. It covers the row each of the four row
 * builders makes, the escaping of values read from a project file, the order of the project list,
 * and the page frames with their headings, toolbar buttons and start box. Each test writes project
 * files with WriteProject, calls a CAppState builder or a Show*Page function against the fake main
 * window, and reads what that window last received through LastPage. Builders and list pages must
 * leave m_state.m_project reset, while ShowProjectReport leaves the shown project loaded.
 */
#include "pages/list_pages.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/text_file.h"
#include "platform/unicode.h"
#include "tests/page_test_support.h"

namespace {

// Prefix of every command link in the expected HTML; a link is this prefix, the command, "?" and
// the project's index.
const std::wstring P = L"http://quillmere.invalid/";
// Separator placed between neighbouring action links in the third cell of each row.
const std::wstring kGap = L" &nbsp;&nbsp;&nbsp;&nbsp;";
// Last-scan value that makes a project count as scanned; an empty value gives the unscanned forms
// with "Not available" and runwebsite links instead.
constexpr wchar_t kLast[] = L"01/02/2024 10:00:00";

// Puts a newline after each tag, so the exact comparisons below fail on any change of layout as
// well as of content.
std::wstring Row(const std::wstring& a, const std::wstring& b, const std::wstring& c) {
    return L"<tr>\n<td>" + a + L"</td>\n<td>" + b + L"</td>\n<td>" + c + L"</td>\n</tr>\n";
}

// The members used unqualified below (m_state, m_window, m_folder, WriteProject, LastPage) come
// through CPageTestBase, and each test starts with no project files.
class ListPagesTest : public CPageTestBase, public ::testing::Test {};

using RowBuilder = std::wstring (CAppState::*)(const std::wstring&, int);

// One builder in one scan state; builder points to a CAppState member, so one loop drives all four
// builders through m_state.
struct RowCase {
    const char* name;
    RowBuilder builder;
    const wchar_t* last;
    std::wstring expected;
};

// In the reports, explorer and sitemap rows, an unscanned project turns the name link and the
// action links into runwebsite links, while the Rescan link stays the same. The websites row keeps
// its action cell in both states and only drops the date and Show Report link from its details.
// The sitemap row never links the name.
TEST_F(ListPagesTest, RowsOfScannedAndUnscannedProjects) {
    const std::wstring uri = L"URI: <a href=\"https://example.com/\">https://example.com/</a><br>";
    // Details ending of unscanned reports, explorer and sitemap rows: a scan link takes the date's
    // place and the cell closes a span, where the websites row closes a paragraph.
    const std::wstring notScanned = L"Not available | <a href=\"" + P +
                                    L"runwebsite?2\">Scan Website</a></span>";
    const std::wstring rescan =
        L"<a href=\"" + P + L"runwebsite?2\"><img src=\"refresh.png\"> Rescan Website</a></span>";
    const RowCase cases[] = {
        {"websites, scanned", &CAppState::BuildWebsitesRow, kLast,
         Row(L"<span class=\"wsname\"><a href=\"" + P + L"editwebsite?2\">Site</a></span>",
             uri + L"Database: " + kLast + L" | <a href=\"" + P +
                 L"reportwebsite?2\">Show Report</a></p>",
             L"<span class=\"editicon\"><a href=\"" + P +
                 L"runwebsite?2\"><img src=\"analyze.png\"> Scan Website</a>" + kGap +
                 L"<a href=\"" + P +
                 L"editwebsite?2\"><img src=\"edit.png\"> Website Settings</a>" + kGap +
                 L"<a href=\"" + P +
                 L"deletewebsite?2\"><img src=\"delete.png\"> Remove</a></span>")},
        {"websites, not scanned", &CAppState::BuildWebsitesRow, L"",
         Row(L"<span class=\"wsname\"><a href=\"" + P + L"editwebsite?2\">Site</a></span>",
             uri + L"Database: Not available</p>",
             L"<span class=\"editicon\"><a href=\"" + P +
                 L"runwebsite?2\"><img src=\"analyze.png\"> Scan Website</a>" + kGap +
                 L"<a href=\"" + P +
                 L"editwebsite?2\"><img src=\"edit.png\"> Website Settings</a>" + kGap +
                 L"<a href=\"" + P +
                 L"deletewebsite?2\"><img src=\"delete.png\"> Remove</a></span>")},
        {"reports, scanned", &CAppState::BuildReportsRow, kLast,
         Row(L"<span class=\"wsname\"><a href=\"" + P + L"reportwebsite?2\">Site</a></span>",
             uri + L"Database: " + kLast + L"</span>",
             L"<span class=\"editicon\"><a href=\"" + P +
                 L"reportwebsite?2\"><img src=\"report.png\"> Show Report</a>" + kGap + rescan)},
        {"reports, not scanned", &CAppState::BuildReportsRow, L"",
         Row(L"<span class=\"wsname\"><a href=\"" + P + L"runwebsite?2\">Site</a></span>",
             uri + L"Database: " + notScanned,
             L"<span class=\"editicon\"><a href=\"" + P +
                 L"runwebsite?2\"><img src=\"report.png\"> Show Report</a>" + kGap + rescan)},
        {"explorer, scanned", &CAppState::BuildExplorerRow, kLast,
         Row(L"<span class=\"wsname\"><a href=\"" + P + L"opengrid?2\">Site</a></span>",
             uri + L"Database: " + kLast + L"</span>",
             L"<span class=\"editicon\"><a href=\"" + P +
                 L"opengrid?2\"><img src=\"explore.png\"> Open Website Explorer</a>" + kGap +
                 rescan)},
        {"explorer, not scanned", &CAppState::BuildExplorerRow, L"",
         Row(L"<span class=\"wsname\"><a href=\"" + P + L"runwebsite?2\">Site</a></span>",
             uri + L"Database: " + notScanned,
             L"<span class=\"editicon\"><a href=\"" + P +
                 L"runwebsite?2\"><img src=\"explore.png\"> Open Website Explorer</a>" + kGap +
                 rescan)},
        {"sitemap, scanned", &CAppState::BuildSitemapRow, kLast,
         Row(L"<span class=\"wsname\">Site</span>", uri + L"Database: " + kLast + L"</span>",
             L"<span class=\"editicon\"><a href=\"" + P +
                 L"sitemapxml?2\"><img src=\"sxml.png\"> XML File</a>" + kGap + L"<a href=\"" + P +
                 L"sitemaptxt?2\"><img src=\"stxt.png\"> Text File</a>" + kGap + rescan)},
        {"sitemap, not scanned", &CAppState::BuildSitemapRow, L"",
         Row(L"<span class=\"wsname\">Site</span>", uri + L"Database: " + notScanned,
             L"<span class=\"editicon\"><a href=\"" + P +
                 L"runwebsite?2\"><img src=\"sxml.png\"> XML File</a>" + kGap + L"<a href=\"" + P +
                 L"runwebsite?2\"><img src=\"stxt.png\"> Text File</a>" + kGap + rescan)},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring path = WriteProject(L"a.vynq", L"Site", L"https://example.com/", c.last);
        // The index passed, 2, is what every command link carries after "?", whatever the file's
        // place in the folder.
        EXPECT_EQ((m_state.*c.builder)(path, 2), c.expected);
        // The builder leaves the current project reset.
        EXPECT_EQ(m_state.m_project.m_filePath, L"");
        EXPECT_EQ(m_state.m_project.m_name, L"");
    }
}

struct EscapeCase {
    const char* name;
    std::wstring projectName;
    std::wstring uri;
    std::wstring last;
    std::wstring expectedCell1;
    std::wstring expectedCell2;
};

// Values from the project file reach the row escaped. Blanks in the name become &nbsp; and markup
// characters become entities. Of the addresses shown, only the https one becomes a link: a
// javascript: address and an address under P appear as muted text, and an empty one leaves nothing
// between "URI: " and "<br>".
TEST_F(ListPagesTest, ValuesFromTheProjectFileAreEscaped) {
    const EscapeCase cases[] = {
        {"name with markup and blanks", L"A <b> & \"C\"", L"https://example.com/", L"",
         L"A&nbsp;&lt;b&gt;&nbsp;&amp;&nbsp;&quot;C&quot;",
         L"URI: <a href=\"https://example.com/\">https://example.com/</a><br>Database: Not "
         L"available</p>"},
        {"address breaking out of the attribute", L"x", L"https://e.com/\"><script>x</script>",
         kLast, L"x",
         L"URI: <a href=\"https://e.com/&quot;&gt;&lt;script&gt;x&lt;/script&gt;\">"
         L"https://e.com/&quot;&gt;&lt;script&gt;x&lt;/script&gt;</a><br>Database: " +
             std::wstring(kLast) + L" | <a href=\"" + P + L"reportwebsite?0\">Show Report</a></p>"},
        {"script address is no link", L"x", L"javascript:alert(1)", L"", L"x",
         L"URI: <span class=\"muted\">javascript:alert(1)</span><br>Database: Not available</p>"},
        {"command address is no link", L"x", P + L"deletewebsite?0", L"", L"x",
         L"URI: <span class=\"muted\">" + P +
             L"deletewebsite?0</span><br>Database: Not available</p>"},
        {"empty address is no link", L"x", L"", L"", L"x", L"URI: <br>Database: Not available</p>"},
        {"date with markup", L"x", L"https://example.com/", L"<img src=x onerror=y>", L"x",
         L"URI: <a href=\"https://example.com/\">https://example.com/</a><br>Database: "
         L"&lt;img src=x onerror=y&gt; | <a href=\"" +
             P + L"reportwebsite?0\">Show Report</a></p>"},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring path = WriteProject(L"a.vynq", c.projectName, c.uri, c.last);
        const std::wstring row = m_state.BuildWebsitesRow(path, 0);
        // Only the two cells are pinned by substring search; the whole row is printed as UTF-8
        // when a check fails.
        EXPECT_NE(row.find(L"editwebsite?0\">" + c.expectedCell1 + L"</a>"), std::wstring::npos)
            << WideToUtf8(row);
        EXPECT_NE(row.find(L"<td>" + c.expectedCell2 + L"</td>"), std::wstring::npos)
            << WideToUtf8(row);
    }
}

TEST_F(ListPagesTest, ProjectListIsNewestFirst) {
    // The last argument is the time m_projectTimes then reports for the file; writing b, c, a
    // makes the name order differ from the expected one.
    const std::wstring at5 = WriteProject(L"b.vynq", L"five", L"https://5/", L"", 1000005);
    const std::wstring at7 = WriteProject(L"c.vynq", L"seven", L"https://7/", L"", 1000007);
    const std::wstring at6 = WriteProject(L"a.vynq", L"six", L"https://6/", L"", 1000006);
    // The same second keeps the order of the names.
    const std::wstring at6b = WriteProject(L"d.vynq", L"six b", L"https://6b/", L"", 1000006);
    // Not project files: another suffix, a folder.
    WriteProject(L"c.vynq.root", L"no", L"https://no/", L"", 1000009);
    WriteBytes(m_folder.Path() + L"config.ini", "[CONFIG]\n");
    std::filesystem::create_directory(WideToUtf8(m_folder.Path() + L"e.vynq"));

    // BuildProjectList fills m_projectFiles and m_projectTimes in the same sorted order and
    // returns the rows joined, each built with its position as index.
    const std::wstring rows = m_state.BuildProjectList();
    EXPECT_EQ(m_state.m_projectFiles, (std::vector<std::wstring>{at7, at6, at6b, at5}));
    EXPECT_EQ(m_state.m_projectTimes,
              (std::vector<long long>{1000007, 1000006, 1000006, 1000005}));
    // Built with the same builder, so this compares order and indexes, not markup.
    const std::wstring expectedRows =
        m_state.BuildWebsitesRow(at7, 0) + m_state.BuildWebsitesRow(at6, 1) +
        m_state.BuildWebsitesRow(at6b, 2) + m_state.BuildWebsitesRow(at5, 3);
    EXPECT_EQ(rows, expectedRows);
    EXPECT_EQ(m_state.m_project.m_filePath, L"");
}

// A list page and what sets it apart: the toolbar button it disables, its heading, the title of
// its action column, and one command link expected in the row of project 0.
struct PageCase {
    const char* name;
    void (*show)(CAppState&, IMainWindow&);
    PageButton disabled;
    const wchar_t* heading;
    const wchar_t* actionHeading;
    const wchar_t* rowLink;  // a link of the row of project 0
};

const PageCase kPages[] = {
    {"websites", ShowWebsitesPage, PageButton::kWebsites, L"Websites", L"Action:",
     L"deletewebsite?0"},
    {"reports", ShowReportsPage, PageButton::kReports, L"Quillmere Reports", L"Action:",
     L"reportwebsite?0"},
    {"explorer", ShowExplorerPage, PageButton::kExplorer, L"Website Explorer", L"Action:",
     L"opengrid?0"},
    {"sitemap", ShowSitemapPage, PageButton::kSitemap, L"Sitemap Generator",
     L"Save Sitemap as:", L"sitemapxml?0"},
};

// Each of the five buttons must have exactly one entry in the map and be enabled unless it is the
// disabled one; a null disabled means every button must be enabled.
void ExpectButtons(const CFakeMainWindow& window, const PageButton* disabled) {
    for (PageButton b : {PageButton::kWebsites, PageButton::kReports, PageButton::kExplorer,
                         PageButton::kSitemap, PageButton::kInfo}) {
        SCOPED_TRACE(static_cast<int>(b));
        ASSERT_EQ(window.m_buttons.count(b), 1u);
        EXPECT_EQ(window.m_buttons.at(b), !disabled || b != *disabled);
    }
}

// With one scanned project, each page must carry its heading, the Add Website link, the column
// titles with its own action title, the row link and the resource base href. No "#WEBSITE" text
// and no start box may be left.
TEST_F(ListPagesTest, EachPageWithItsHeadingsButtonsAndRows) {
    WriteProject(L"a.vynq", L"Site", L"https://example.com/", kLast);
    for (const PageCase& c : kPages) {
        SCOPED_TRACE(c.name);
        // Cleared so the button settings of the page shown before cannot pass the check for this
        // one.
        m_window.m_buttons.clear();
        c.show(m_state, m_window);
        ExpectButtons(m_window, &c.disabled);
        const std::wstring& page = LastPage();
        EXPECT_NE(page.find(L"<h1>" + std::wstring(c.heading) + L"</h1>"), std::wstring::npos);
        EXPECT_NE(
            page.find(L"<a href=\"" + P + L"addwebsite\"><img src=\"add.png\"> Add Website</a>"),
            std::wstring::npos);
        EXPECT_NE(page.find(L"<td style=\"width:25%;\">Website:</td><td style=\"width:35%;\">"
                            L"Details:</td><td style=\"width:45%;\">" +
                            std::wstring(c.actionHeading) + L"</td>"),
                  std::wstring::npos);
        EXPECT_NE(page.find(P + c.rowLink + L"\""), std::wstring::npos);
        EXPECT_NE(page.find(L"<base href=\"file:///opt/quillmere/res/\">"), std::wstring::npos);
        EXPECT_EQ(page.find(L"#WEBSITE"), std::wstring::npos);
        EXPECT_EQ(page.find(L"bstart"), std::wstring::npos);
        // The list is built anew on each show: four shows of one project still give one entry.
        EXPECT_EQ(m_state.m_projectFiles.size(), 1u);
        EXPECT_EQ(m_state.m_project.m_filePath, L"");
    }
}

// With no project files, each page shows the start box across all three columns in place of rows,
// and its #STARTTEXT# placeholder is replaced.
TEST_F(ListPagesTest, NoProjectShowsTheStartBoxOnEveryPage) {
    for (const PageCase& c : kPages) {
        SCOPED_TRACE(c.name);
        c.show(m_state, m_window);
        const std::wstring& page = LastPage();
        EXPECT_NE(page.find(L"<a class=\"bstart bstart-col\" style=\"margin-top:12rem;\" href=\"" +
                            P + L"addwebsite\">Add Website</a>"),
                  std::wstring::npos);
        EXPECT_NE(page.find(L"background-image:url('start.png')"), std::wstring::npos);
        EXPECT_NE(page.find(L"<td colspan=\"3\" style=\"border:0;\">"), std::wstring::npos);
        EXPECT_EQ(page.find(L"#STARTTEXT#"), std::wstring::npos);
    }
}

TEST_F(ListPagesTest, ProjectFileTextIsNoPlaceholder) {
    // Filled in last, so a name that looks like a placeholder stays as it is.
    WriteProject(L"a.vynq", L"#WEBSITE3#", L"https://example.com/", L"");
    ShowWebsitesPage(m_state, m_window);
    EXPECT_NE(LastPage().find(L"editwebsite?0\">#WEBSITE3#</a>"), std::wstring::npos);
}

// ShowProjectReport shows the file at the project's path plus ".report.html" as the page. It
// enables all five buttons even when the page before had one disabled, and, unlike the list pages,
// it leaves the project loaded with its path and name.
TEST_F(ListPagesTest, ReportEnablesEveryPageButton) {
    const std::wstring path = WriteProject(L"a.vynq", L"Site", L"https://example.com/", kLast);
    // ASSERT, so nothing further runs when the report file cannot be written; the page below must
    // equal this file's text.
    ASSERT_TRUE(WriteFileBytes(path + L".report.html", "\xEF\xBB\xBF<p>Bericht \xC3\xBC</p>"));
    // Shown from the sitemap page, whose button was disabled.
    ShowSitemapPage(m_state, m_window);
    ShowProjectReport(m_state, path, m_window);
    ExpectButtons(m_window, nullptr);
    EXPECT_EQ(LastPage(), L"<p>Bericht \u00FC</p>");
    EXPECT_EQ(m_state.m_project.m_filePath, path);
    EXPECT_EQ(m_state.m_project.m_name, L"Site");
}

}  // namespace
