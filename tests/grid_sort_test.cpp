/*
 * Tests the explorer's sorting. It covers the header-click cycle of NextSortState, the three-way
 * result of CompareGridRows for each of the 20 columns, its text folding rules, the numeric key
 * from JsonLdSortKey, and the stability of SortGridRows in both directions. Records come from
 * MakeGridRecord and are changed field by field, so each case differs only where the test sets it.
 */
#include "explorer/grid_sort.h"

#include <gtest/gtest.h>

#include "grid_test_support.h"

namespace {

TEST(GridSortTest, HeaderClicksFlipOrStartAscending) {
    struct Case {
        const char* name;
        CGridSortState current;
        int clicked;
        CGridSortState expected;
    };
    // Clicking the sorted column flips its direction. Clicking any other column starts it
    // ascending, whatever the direction was before.
    const Case cases[] = {
        // After opening the URI column is marked ascending, so its first click sorts descending.
        {"first click on URI", {0, true}, 0, {0, false}}, {"other column", {0, true}, 4, {4, true}},
        {"second click", {4, true}, 4, {4, false}},       {"third click", {4, false}, 4, {4, true}},
        {"then another", {4, false}, 10, {10, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NextSortState(c.current, c.clicked), c.expected);
    }
}

TEST(GridSortTest, EachColumnComparesItsKey) {
    // high is set to differ from low in every field a column compares, so each column must decide
    // on its own key. Examples: "a" against "B" only orders with folding, 5 against 2^40 needs
    // 64-bit sizes, and "z" against "Zz" is a folded prefix.
    CUrlRecord low = MakeGridRecord(L"https://a.test/a");
    CUrlRecord high = MakeGridRecord(L"https://a.test/B");
    high.m_external = true;
    high.m_statusCode = 404;
    high.m_contentType = L"text/htmm";
    high.m_size = int64_t{1} << 40;
    high.m_charset = L"x";
    high.m_depth = 2;
    high.m_linksIn = {1};
    high.m_linksOut = {1};
    high.m_checksum = L"sum-z";
    high.m_title = L"Zz";
    high.m_description = L"d";
    high.m_keywords = L"k";
    high.m_metaRefresh = L"0";
    high.m_metaRobots = L"noindex";
    high.m_canonical = L"c";
    high.m_pageLanguage = L"de";
    low.m_size = 5;
    low.m_title = L"z";
    // low sorts before high in every column except 15, where high's external flag gives it key
    // -100 against low's 0.
    for (int column = 0; column < 20; ++column) {
        SCOPED_TRACE(column);
        // JSON-LD: the external record comes first.
        const int expectedSign = column == 15 ? 1 : -1;
        EXPECT_EQ(CompareGridRows(low, high, column), expectedSign);
        EXPECT_EQ(CompareGridRows(high, low, column), -expectedSign);
        EXPECT_EQ(CompareGridRows(low, low, column), 0);
    }
}

// Column 10 compares titles (set below). Only ASCII letters are folded. 'Ä' (U+00C4) and 'ä'
// (U+00E4) keep their code order. The emoji is stored as surrogates starting 0xD83D, which is
// below 0xFF21 in UTF-16 order.
TEST(GridSortTest, TextsFoldOnlyAsciiLettersAndKeepUtf16Order) {
    CUrlRecord a = MakeGridRecord(L"u");
    CUrlRecord b = MakeGridRecord(L"u");
    struct Case {
        const char* name;
        std::wstring a;
        std::wstring b;
        int expected;
    };
    const Case cases[] = {
        {"case differs only", L"Title", L"tITLE", 0},
        {"prefix first", L"ab", L"abc", -1},
        {"underscore after folded letters", L"_", L"A", -1},  // '_' 0x5F < 'a' 0x61
        {"umlauts are not folded", L"Ä", L"ä", -1},
        {"supplementary before U+FFxx", L"\U0001F600", L"\uFF21", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        a.m_title = c.a;
        b.m_title = c.b;
        EXPECT_EQ(CompareGridRows(a, b, 10), c.expected);
    }
}

// Each case sets the external flag, content type, checksum and JSON-LD flag and expects an exact
// key. For an external record and an HTML page with a checksum, JSON-LD adds one to the key.
TEST(GridSortTest, JsonLdKeyOrdersExternalThenByTypeAndChecksum) {
    struct Case {
        const char* name;
        bool external;
        std::wstring type;
        std::wstring checksum;
        bool jsonLd;
        int expected;
    };
    const Case cases[] = {
        {"external", true, L"text/html", L"s", false, -100},
        {"external with json-ld", true, L"text/html", L"s", true, -99},
        {"no html, no checksum", false, L"image/png", L"", false, -25},
        {"no html, checksum", false, L"text/css", L"s", true, -14},
        {"html, no checksum", false, L"text/html", L"", false, -10},
        {"html page", false, L"text/html", L"s", false, 0},
        {"html page with json-ld", false, L"text/html", L"s", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CUrlRecord r = MakeGridRecord(L"u");
        r.m_external = c.external;
        r.m_contentType = c.type;
        r.m_checksum = c.checksum;
        r.m_hasJsonLd = c.jsonLd;
        EXPECT_EQ(JsonLdSortKey(r), c.expected);
    }
}

TEST(GridSortTest, SortKeepsTiesInTheirOrderBothWays) {
    std::vector<CUrlRecord> records;
    // Sizes 3,1,3,2,1 give ties at 1 (r1, r4) and at 3 (r0, r2). Ascending yields r1, r4, r3, r0,
    // r2.
    const int sizes[] = {3, 1, 3, 2, 1};
    for (int i = 0; i < 5; ++i) {
        records.push_back(MakeGridRecord(L"r" + std::to_wstring(i)));
        records.back().m_size = sizes[i];
    }
    std::vector<const CUrlRecord*> rows;
    // rows point into records, and records never grows after this, so the pointers stay valid and
    // the later change to records[0] is seen through them.
    for (const CUrlRecord& r : records)
        rows.push_back(&r);
    SortGridRows(rows, {4, true});
    EXPECT_EQ(RowUris(rows), (std::vector<std::wstring>{L"r1", L"r4", L"r3", L"r0", L"r2"}));
    // The descending sort starts from the ascending result. Ties keep that order (r0 before r2, r1
    // before r4) instead of being reversed.
    SortGridRows(rows, {4, false});
    EXPECT_EQ(RowUris(rows), (std::vector<std::wstring>{L"r0", L"r2", L"r3", L"r1", L"r4"}));
    // Sizes are compared as numbers, not as their texts.
    records[0].m_size = 10;
    SortGridRows(rows, {4, false});
    EXPECT_EQ(rows.front()->m_uri, L"r0");
}

}  // namespace
