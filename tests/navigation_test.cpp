/*
 * Tests how ClassifyNavigation sorts an address, given the page base and the number of projects,
 * into a command of the program, one of its own loads, an outside address, or one to drop. Check
 * runs one row and, for commands, also compares the matched table entry's word and the project
 * index read from the address. The last tests walk CommandTable itself. Each entry is then checked
 * for being reachable by its own word and, if it shows a check report, for sharing its check's
 * word.
 */
#include "pages/navigation.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/unicode.h"

namespace {

// The page base as PageBaseUrl builds it: a file URL of the resource folder ending in /, so the
// loader page directly below it is an own load.
constexpr wchar_t kBase[] = L"file:///opt/quillmere/res/";
// With five projects, valid indexes run from 0 to 4.
constexpr size_t kProjects = 5;

struct Case {
    const char* name;
    std::wstring url;
    NavigationKind kind;
    // A view is enough because each row's word is a string literal, which outlives the row.
    std::wstring_view word;  // the command run, for kCommand
    // -1 is the index a command without ? is expected to carry, so rows for bare words need not
    // name one.
    int index = -1;
};

using K = NavigationKind;

void Check(const Case& c) {
    SCOPED_TRACE(c.name);
    const CNavigation n = ClassifyNavigation(c.url, kBase, kProjects);
    EXPECT_EQ(n.m_kind, c.kind);
    if (c.kind == K::kCommand) {
        // ASSERT ends this row before a null m_command would be read.
        ASSERT_NE(n.m_command, nullptr);
        EXPECT_EQ(n.m_command->m_word, c.word);
        EXPECT_EQ(n.m_projectIndex, c.index);
    }
}

// The command prefix: plain http, the host in lower case and a slash, with the command word
// following at once.
const std::wstring P = L"http://quillmere.invalid/";

// A longer word such as sitemapxml must be found before its prefix sitemap. Text after a bare word
// (the 5m of editthreads5m, the s of rebuildreports) does not change which entry is taken.
TEST(NavigationTest, CommandWordsAndTheirOrder) {
    const Case cases[] = {
        {"plain word", P + L"checkupdate", K::kCommand, L"checkupdate"},
        {"word with index", P + L"runwebsite?3", K::kCommand, L"runwebsite?", 3},
        {"threads link of the details page", P + L"editthreads5m", K::kCommand, L"editthreads"},
        {"rebuild link of the overview", P + L"rebuildreports", K::kCommand, L"rebuildreport"},
        {"opengrid with index", P + L"opengrid?3", K::kCommand, L"opengrid?", 3},
        {"opengrid bare", P + L"opengrid", K::kCommand, L"opengrid"},
        {"sitemapxml before sitemap", P + L"sitemapxml?2", K::kCommand, L"sitemapxml?", 2},
        {"sitemaptxt before sitemap", P + L"sitemaptxt?0", K::kCommand, L"sitemaptxt?", 0},
        {"sitemap bare", P + L"sitemap", K::kCommand, L"sitemap"},
        {"unsecure external is its own word", P + L"reportunsecexternal", K::kCommand,
         L"reportunsecexternal"},
        {"external", P + L"reportexternal", K::kCommand, L"reportexternal"},
        {"report of a check", P + L"reportbrokenlinks", K::kCommand, L"reportbrokenlinks"},
        {"reportwebsite with index", P + L"reportwebsite?4", K::kCommand, L"reportwebsite?", 4},
        {"reportdetails", P + L"reportdetails", K::kCommand, L"reportdetails"},
        {"showreport", P + L"showreport", K::kCommand, L"showreport"},
        {"runreport", P + L"runreport", K::kCommand, L"runreport"},
        {"rundetails", P + L"rundetails", K::kCommand, L"rundetails"},
    };
    for (const Case& c : cases) Check(c);
}

// The index must land in 0 to kProjects - 1. One past the end, negative, or too large for 32 bits
// drops the whole address, not just the index. Text that does not begin with a number reads as 0.
TEST(NavigationTest, ProjectIndexes) {
    const Case cases[] = {
        {"first", P + L"deletewebsite?0", K::kCommand, L"deletewebsite?", 0},
        {"last", P + L"deletewebsite?4", K::kCommand, L"deletewebsite?", 4},
        {"one past the list", P + L"runwebsite?5", K::kDrop},
        {"far past the list", P + L"runwebsite?7", K::kDrop},
        {"negative", P + L"runwebsite?-1", K::kDrop},
        // Read as _wtoi reads: digits up to the first other character, none gives 0.
        {"letter instead of digits", P + L"runwebsite?x", K::kCommand, L"runwebsite?", 0},
        {"nothing after the mark", P + L"runwebsite?", K::kCommand, L"runwebsite?", 0},
        {"index followed by a letter", P + L"editwebsite?2a", K::kCommand, L"editwebsite?", 2},
        {"sign and blanks", P + L"editwebsite? +3", K::kCommand, L"editwebsite?", 3},
        {"more than 32 bits", P + L"runwebsite?99999999999", K::kDrop},
        {"opengrid with index out of range", P + L"opengrid?9", K::kDrop},
    };
    for (const Case& c : cases) Check(c);
}

// Only an exact match of P at the very start is a command. A change of case, scheme, user info or
// port, a lookalike host, or the command address quoted inside another address all give kDrop, not
// an outside address.
TEST(NavigationTest, OnlyTheCommandAddressAtTheStartIsACommand) {
    const Case cases[] = {
        {"upper-case word", P + L"ADDWEBSITE", K::kDrop},
        {"upper-case host", L"http://QUILLMERE.INVALID/addwebsite", K::kDrop},
        {"unknown word", P + L"formatdisk", K::kDrop},
        {"host alone", P, K::kDrop},
        {"https is another address", L"https://quillmere.invalid/addwebsite", K::kDrop},
        {"crawled link holding the command address",
         L"https://example.com/?next=http://quillmere.invalid/deletewebsite?0", K::kDrop},
        {"command address inside a path", L"https://example.com/http://quillmere.invalid/language",
         K::kDrop},
        // Written so, these would reach the command host only through the
        // engine's host mapping: neither a command nor handed on.
        {"modifier letters for l", L"http://qui\u02e1\u02e1mere.invalid/deletewebsite?0", K::kDrop},
        {"escaped modifier letters", L"http://qui%CB%A1%CB%A1mere.invalid/deletewebsite?0",
         K::kDrop},
        {"user info before the host", L"http://x@quillmere.invalid/addwebsite", K::kDrop},
        {"port", L"http://quillmere.invalid:80/addwebsite", K::kDrop},
    };
    for (const Case& c : cases) Check(c);
}

// Addresses split three ways. The page base, about:blank and the loader page directly under the
// base are own loads. http, https, mailto and ftp go outside. file, javascript, data, other
// schemes and the empty address are dropped, as is the loader page's name anywhere else in a file
// URL.
TEST(NavigationTest, OwnLoadsAndOutsideAddresses) {
    const Case cases[] = {
        {"page base", kBase, K::kOwnLoad},
        {"blank page", L"about:blank", K::kOwnLoad},
        {"loader page", std::wstring(kBase) + L"vynqload.html", K::kOwnLoad},
        {"loader page name elsewhere", L"https://example.com/vynqload.html", K::kOutsideAddress},
        {"loader page name in a query", L"file:///etc/passwd?vynqload.html", K::kDrop},
        {"other file in res", std::wstring(kBase) + L"add.png", K::kDrop},
        {"loader page below res", std::wstring(kBase) + L"x/vynqload.html", K::kDrop},
        {"web address", L"https://example.com/a?b=1", K::kOutsideAddress},
        {"plain http", L"http://example.com/", K::kOutsideAddress},
        {"mail address", L"mailto:info@example.com", K::kOutsideAddress},
        {"ftp address", L"ftp://example.com/file", K::kOutsideAddress},
        {"local file", L"file:///etc/passwd", K::kDrop},
        {"script", L"javascript:alert(1)", K::kDrop},
        {"data", L"data:text/html,<p>x</p>", K::kDrop},
        {"other program's scheme", L"steam://run/1", K::kDrop},
        {"empty", L"", K::kDrop},
    };
    for (const Case& c : cases) Check(c);
}

TEST(NavigationTest, NoPageBaseLetsOnlyTheBlankPageThrough) {
    // With an empty base there is no folder to compare against, so a bare loader page name is
    // dropped and about:blank is the only own load.
    EXPECT_EQ(ClassifyNavigation(L"about:blank", L"", 0).m_kind, K::kOwnLoad);
    EXPECT_EQ(ClassifyNavigation(L"vynqload.html", L"", 0).m_kind, K::kDrop);
}

TEST(NavigationTest, PageBaseIsTheResourceFolderAsFileUrl) {
    // The space in the folder becomes %20, and res/ follows the folder's own trailing slash.
    EXPECT_EQ(PageBaseUrl(L"/opt/my quillmere/"), L"file:///opt/my%20quillmere/res/");
}

TEST(NavigationTest, EveryWordIsFoundAsItself) {
    // No word is hidden by an earlier one that it begins with.
    std::set<std::wstring_view> seen;
    for (const CCommandDef& command : CommandTable()) {
        SCOPED_TRACE(WideToUtf8(command.m_word));
        EXPECT_TRUE(seen.insert(command.m_word).second);
        // Appending 1 gives words ending in ? a valid index (1 < 5). For bare words it checks that
        // a following character does not lead to another entry.
        const std::wstring url = P + std::wstring(command.m_word) + L"1";
        const CNavigation n = ClassifyNavigation(url, kBase, kProjects);
        ASSERT_EQ(n.m_kind, K::kCommand);
        // Comparing addresses, not words, shows the matcher returns this very entry and not an
        // earlier one that begins the same way.
        EXPECT_EQ(n.m_command, &command);
    }
    // Every insert succeeded, so the table holds 56 distinct words; adding or removing an entry
    // must change this number.
    EXPECT_EQ(seen.size(), 56u);
}

TEST(NavigationTest, ReportWordsShowTheirChecksFiles) {
    int reportWords = 0;
    for (const CCommandDef& command : CommandTable()) {
        if (command.m_id != CommandId::kShowCheckReport) continue;
        ++reportWords;
        EXPECT_EQ(command.m_word, GetReportCheck(command.m_check).m_commandWord);
    }
    // The number of words that show a check report must equal kReportCheckCount.
    EXPECT_EQ(reportWords, kReportCheckCount);
}

}  // namespace
