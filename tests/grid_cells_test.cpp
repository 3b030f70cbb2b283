/*
 * Tests for the text in each grid column and the icon of each row for a crawled URL record.
 * Cells() collects the text of every column in order so that whole rows can be compared; the other
 * tests pick single columns by index, among them 1 for internal or external, 2 status, 3 content
 * type, 4 size, 8 links out, 10 title, 11 title length and 15 JSON-LD. MakeGridRecord gives an
 * internal text/html record answered 200 with the status line "HTTP/1.1 200 OK" and a checksum of
 * "sum-" plus its URL, as the expected cells show. The tests that check text first create a
 * CEnglishTexts.
 */
#include "explorer/grid_cells.h"

#include <gtest/gtest.h>

#include "grid_test_support.h"
#include "report_test_support.h"

namespace {

// The same skipExternal flag is passed to every column.
std::vector<std::wstring> Cells(const CUrlRecord& r, bool skipExternal = false) {
    std::vector<std::wstring> cells;
    for (int c = 0; c < kGridColumnCount; ++c)
        cells.push_back(GridCellText(r, c, skipExternal));
    return cells;
}

TEST(GridCellsTest, AnHtmlPageShowsItsValuesAndEmptyCellsWhereItHasNone) {
    CEnglishTexts texts;
    CUrlRecord r = MakeGridRecord(L"https://a.test/");
    r.m_size = 1234567;
    r.m_charset = L"utf-8";
    // Numbers are grouped, so a depth of 1000 shows as "1,000" and a size of 1234567 as
    // "1,234,567".
    r.m_depth = 1000;
    // The link columns show how many IDs each list holds: two in and one out.
    r.m_linksIn = {1, 2};
    r.m_linksOut = {3};
    r.m_title = L"Größe";
    r.m_hasJsonLd = true;
    r.m_pageLanguage = L"de";
    // Column 11 counts the title's characters: "Größe" has 5; column 15 shows "Yes" for a page
    // with JSON-LD, and the columns this record has no value for stay empty.
    const std::vector<std::wstring> expected = {L"https://a.test/",
                                                L"Internal",
                                                L"200 (HTTP/1.1 200 OK)",
                                                L"text/html",
                                                L"1,234,567",
                                                L"utf-8",
                                                L"1,000",
                                                L"2",
                                                L"1",
                                                L"sum-https://a.test/",
                                                L"Größe",
                                                L"5",
                                                L"",
                                                L"",
                                                L"",
                                                L"Yes",
                                                L"",
                                                L"",
                                                L"",
                                                L"de"};
    EXPECT_EQ(Cells(r), expected);
    r.m_title.clear();
    r.m_hasJsonLd = false;
    // An empty title gives empty cells for both the title and its length, not "0", while JSON-LD
    // shows "No" once the flag is off.
    EXPECT_EQ(GridCellText(r, 10, false), L"");
    EXPECT_EQ(GridCellText(r, 11, false), L"");
    EXPECT_EQ(GridCellText(r, 15, false), L"No");
}

TEST(GridCellsTest, ResourcesThatAreNoHtmlPageAnswered200ShowDashes) {
    CEnglishTexts texts;
    CUrlRecord image = MakeGridRecord(L"https://a.test/i.png");
    image.m_contentType = L"image/png";
    image.m_checksum.clear();
    image.m_depth = 0;
    // For a resource other than an HTML page answered 200, the page-only columns show "-", while
    // depth and links in still show 0.
    const std::vector<std::wstring> expected = {L"https://a.test/i.png",
                                                L"Internal",
                                                L"200 (HTTP/1.1 200 OK)",
                                                L"image/png",
                                                L"-",
                                                L"-",
                                                L"0",
                                                L"0",
                                                L"-",
                                                L"-",
                                                L"-",
                                                L"-",
                                                L"-",
                                                L"-",
                                                L"-",
                                                L"-",
                                                L"-",
                                                L"-",
                                                L"-",
                                                L"-"};
    EXPECT_EQ(Cells(image), expected);
    // A value is shown even where the dash would stand.
    image.m_title = L"Bild";
    // With a title set, the title and its length ("Bild", 4 characters) replace the dashes.
    EXPECT_EQ(GridCellText(image, 10, false), L"Bild");
    EXPECT_EQ(GridCellText(image, 11, false), L"4");
}

TEST(GridCellsTest, StatusSizeAndLinksOutCellsFollowTheirRules) {
    CEnglishTexts texts;
    struct Case {
        const char* name;
        int status;
        std::wstring statusText;
        bool external;
        bool skipExternal;
        std::wstring status_;
        std::wstring size;
        std::wstring linksOut;
        std::wstring jsonLd;
    };
    // A status of 0 shows "-" when it has no text and "0 (timeout)" when it has. With skipExternal
    // on, an external record shows "-" for status and size; its links-out cell is empty after a
    // 200 and "-" after a 404. JSON-LD shows "No" only on the internal page.
    const Case cases[] = {
        {"no answer", 0, L"", false, false, L"-", L"10", L"-", L"-"},
        {"status 0 with a line", 0, L"timeout", false, false, L"0 (timeout)", L"10", L"-", L"-"},
        {"external page crawled", 200, L"OK", true, false, L"200 (OK)", L"10", L"1", L""},
        {"external page, skip now on", 200, L"OK", true, true, L"-", L"-", L"", L""},
        {"external error, skip on", 404, L"NF", true, true, L"-", L"-", L"-", L"-"},
        {"internal page, skip on", 200, L"OK", false, true, L"200 (OK)", L"10", L"1", L"No"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CUrlRecord r = MakeGridRecord(L"https://a.test/");
        r.m_statusCode = c.status;
        r.m_statusText = c.statusText;
        r.m_external = c.external;
        r.m_size = 10;
        r.m_linksOut = {1};
        EXPECT_EQ(GridCellText(r, 2, c.skipExternal), c.status_);
        EXPECT_EQ(GridCellText(r, 4, c.skipExternal), c.size);
        EXPECT_EQ(GridCellText(r, 8, c.skipExternal), c.linksOut);
        EXPECT_EQ(GridCellText(r, 15, c.skipExternal), c.jsonLd);
        // The kind column follows m_external alone, whatever the skip flag.
        EXPECT_EQ(GridCellText(r, 1, c.skipExternal), c.external ? L"External" : L"Internal");
    }
}

TEST(GridCellsTest, NumbersAreGroupedByTheUiLanguage) {
    CEnglishTexts texts;
    CUrlRecord r = MakeGridRecord(L"https://a.test/");
    // 4294967296 is 2^32, so the size must not be cut to 32 bits.
    r.m_size = 4294967296;
    // The group separator follows the global UI language, dots for German; the test sets it back
    // to English afterwards.
    g_appState.m_ui.m_language = kLanguageGerman;
    EXPECT_EQ(GridCellText(r, 4, false), L"4.294.967.296");
    g_appState.m_ui.m_language = kLanguageEnglish;
    EXPECT_EQ(GridCellText(r, 4, false), L"4,294,967,296");
    r.m_contentType.clear();
    // An empty content type shows as "-".
    EXPECT_EQ(GridCellText(r, 3, false), L"-");
}

TEST(GridCellsTest, IconRulesLaterOnesWin) {
    struct Case {
        const char* name;
        std::wstring uri;
        int status;
        std::wstring type;
        bool external;
        int expected;
    };
    // The icon rules are tried in order and a later match replaces an earlier one: an external 301
    // gets the permanent-redirect icon rather than the external one, and a mailto link gets the
    // e-mail icon even after a 404. The type must start with "text/html" to count as a page, so
    // "x-text/html" is another resource.
    const Case cases[] = {
        {"html page", L"https://a/", 200, L"text/html; charset=utf-8", false, kIconHtmlPage},
        {"html later in type", L"https://a/", 200, L"x-text/html", false, kIconOtherResource},
        {"image", L"https://a/i", 200, L"image/png", false, kIconImage},
        {"script", L"https://a/s", 200, L"application/javascript", false, kIconScript},
        {"style sheet", L"https://a/c", 200, L"text/css", false, kIconStyleSheet},
        {"external page", L"https://b/", 200, L"text/html", true, kIconExternal},
        {"302", L"https://a/r", 302, L"text/html", false, kIconRedirect},
        {"301", L"https://a/r", 301, L"text/html", true, kIconPermanentRedirect},
        {"404 page", L"https://a/x", 404, L"text/html", false, kIconClientError},
        {"500", L"https://a/x", 500, L"", false, kIconServerError},
        {"mailto whatever its status", L"mailto:a@b", 404, L"", true, kIconEmailLink},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CUrlRecord r = MakeGridRecord(c.uri);
        r.m_statusCode = c.status;
        r.m_contentType = c.type;
        r.m_external = c.external;
        EXPECT_EQ(GridRowIcon(r), c.expected);
    }
}

}  // namespace
