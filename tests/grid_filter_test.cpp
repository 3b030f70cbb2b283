/*
 * Tests for the grid filter. IsRowShown decides a single row from the filter's kind and status
 * toggles, its HTML-only switch and its search phrases; BuildGridView builds the rows of a
 * CAppState for a filter; BuildFilterInfo builds the caption line. BuildGridView returns an
 * optional that holds no value when a link view names a URL no record has, while a known URL with
 * no matching rows gives an empty list. GridViewTest fills five records whose list order fixes
 * their IDs, which the link lists refer to.
 */
#include "explorer/grid_filter.h"

#include <gtest/gtest.h>

#include "grid_test_support.h"
#include "report_test_support.h"

namespace {

CUrlRecord WithStatus(const std::wstring& uri, int status, bool external = false,
                      const std::wstring& type = L"text/html") {
    CUrlRecord r = MakeGridRecord(uri);
    r.m_statusCode = status;
    r.m_external = external;
    r.m_contentType = type;
    return r;
}

TEST(GridFilterTest, TogglesAndSearchPhrasesDecideWhetherARowIsShown) {
    CUrlRecord titled = MakeGridRecord(L"https://a.test/Shop/Page");
    titled.m_title = L"kaffee und kuchen";
    titled.m_description = L"Frische Bohnen";
    CUrlRecord spaced = MakeGridRecord(L"https://a.test/x");
    spaced.m_title = L"a  b";
    struct Case {
        const char* name;
        CUrlRecord record;
        CGridFilter filter;
        bool expected;
    };
    // Builds a filter from the default, which shows every row, with a single change applied.
    auto filter = [](auto change) {
        CGridFilter f;
        change(f);
        return f;
    };
    // Phrases are matched case-blind as parts of the URI, title or description, and every phrase
    // set must match; an empty title fails any title phrase, while a single blank is a real phrase
    // that "kaffee und kuchen" contains. The HTML-only switch needs the type to start with
    // "text/html" in small letters.
    const Case cases[] = {
        {"default shows everything", WithStatus(L"u", 0), CGridFilter{}, true},
        {"internal off hides internal", WithStatus(L"u", 200),
         filter([](CGridFilter& f) { f.m_internal = false; }), false},
        {"internal off keeps external", WithStatus(L"u", 200, true),
         filter([](CGridFilter& f) { f.m_internal = false; }), true},
        {"both kinds off hide all", WithStatus(L"u", 200, true),
         filter([](CGridFilter& f) { f.m_internal = f.m_external = false; }), false},
        {"ok off hides 200", WithStatus(L"u", 200), filter([](CGridFilter& f) { f.m_ok = false; }),
         false},
        // No answer counts among the Ok rows.
        {"ok off hides status 0", WithStatus(L"u", 0),
         filter([](CGridFilter& f) { f.m_ok = false; }), false},
        {"ok off keeps 300", WithStatus(L"u", 300), filter([](CGridFilter& f) { f.m_ok = false; }),
         true},
        {"redirect off hides 301", WithStatus(L"u", 301),
         filter([](CGridFilter& f) { f.m_redirect = false; }), false},
        {"redirect off keeps 400", WithStatus(L"u", 400),
         filter([](CGridFilter& f) { f.m_redirect = false; }), true},
        {"4xx off hides 404", WithStatus(L"u", 404),
         filter([](CGridFilter& f) { f.m_clientError = false; }), false},
        {"5xx off hides 599", WithStatus(L"u", 599),
         filter([](CGridFilter& f) { f.m_serverError = false; }), false},
        {"600 passes every status toggle", WithStatus(L"u", 600), filter([](CGridFilter& f) {
             // A status of 600 falls under none of the four toggles, so switching them all off
             // still shows it.
             f.m_ok = f.m_redirect = f.m_clientError = f.m_serverError = false;
         }),
         true},
        {"html only hides css", WithStatus(L"u", 200, false, L"text/css"),
         filter([](CGridFilter& f) { f.m_htmlOnly = true; }), false},
        {"html only keeps a charset parameter",
         WithStatus(L"u", 200, false, L"text/html; charset=x"),
         filter([](CGridFilter& f) { f.m_htmlOnly = true; }), true},
        {"html only counts letter case", WithStatus(L"u", 200, false, L"TEXT/HTML"),
         filter([](CGridFilter& f) { f.m_htmlOnly = true; }), false},
        {"uri phrase ignores case", titled,
         filter([](CGridFilter& f) { f.m_searchUri = L"shop/page"; }), true},
        {"title phrase in capitals finds small letters", titled,
         filter([](CGridFilter& f) { f.m_searchTitle = L"KAFFEE"; }), true},
        {"empty title is hidden by any title phrase", WithStatus(L"u", 200),
         filter([](CGridFilter& f) { f.m_searchTitle = L"a"; }), false},
        {"description phrase", titled,
         filter([](CGridFilter& f) { f.m_searchDescription = L"bohnen"; }), true},
        {"all phrases must match", titled, filter([](CGridFilter& f) {
             f.m_searchTitle = L"kaffee";
             // The title matches, but "tee" is not in "Frische Bohnen", so the row is hidden.
             f.m_searchDescription = L"tee";
         }),
         false},
        {"blank phrase is a phrase", titled, filter([](CGridFilter& f) { f.m_searchTitle = L" "; }),
         true},
        // A title is searched as a browser shows it: a run of blanks is one blank.
        {"title searched as shown", spaced, filter([](CGridFilter& f) { f.m_searchTitle = L"  "; }),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsRowShown(c.record, c.filter), c.expected);
    }
}

class GridViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Record numbers follow list order: 0 a, 1 b, 2 c, 3 d, 4 d (same URL twice).
        CUrlRecord a = MakeGridRecord(L"https://s.test/a");
        CUrlRecord b = WithStatus(L"https://s.test/b", 404);
        CUrlRecord c = WithStatus(L"https://s.test/c", 200, false, L"image/png");
        CUrlRecord d1 = MakeGridRecord(L"https://s.test/d");
        CUrlRecord d2 = WithStatus(L"https://s.test/d", 301);
        // ID 99 lies past the five records; ID 1 comes before 3 in the list but after 2.
        a.m_linksOut = {2, 1, 3, 99};
        b.m_linksIn = {0};
        d1.m_linksIn = {0, 2};
        FillRecords(m_state, {a, b, c, d1, d2});
    }
    std::vector<std::wstring> View(const CGridFilter& filter) {
        const auto rows = BuildGridView(m_state, filter);
        EXPECT_TRUE(rows.has_value());
        return rows ? RowUris(*rows) : std::vector<std::wstring>{};
    }
    CAppState m_state;
};

TEST_F(GridViewTest, FillsInListOrder) {
    CGridFilter filter;
    // The 404 record b is dropped, and the rest keep their list order, both "d" records included.
    filter.m_clientError = false;
    EXPECT_EQ(View(filter), (std::vector<std::wstring>{L"https://s.test/a", L"https://s.test/c",
                                                       L"https://s.test/d", L"https://s.test/d"}));
}

TEST_F(GridViewTest, LinkOutViewFollowsTheIdListAndAddsEveryRecordOfAUrl) {
    CGridFilter filter;
    // IDs 2, 1 and 3 give c, b and d, and every record with d's URL is added, so d2 joins as well.
    filter.m_linkOutUri = L"https://s.test/a";
    // ID 99 names no record: nothing is added for it. The rows are shown in URI order.
    EXPECT_EQ(View(filter), (std::vector<std::wstring>{L"https://s.test/b", L"https://s.test/c",
                                                       L"https://s.test/d", L"https://s.test/d"}));
    // Switching redirects off drops d2, the 301.
    filter.m_redirect = false;
    EXPECT_EQ(View(filter), (std::vector<std::wstring>{L"https://s.test/b", L"https://s.test/c",
                                                       L"https://s.test/d"}));
    // Of the two records with the same URL the one added first stays first.
    filter.m_redirect = true;
    const auto rows = *BuildGridView(m_state, filter);
    // Rows 2 and 3 are the two "d" records: d1 (200) was added first and stays ahead of d2 (301).
    EXPECT_EQ(rows[2]->m_statusCode, 200);
    EXPECT_EQ(rows[3]->m_statusCode, 301);
}

TEST(GridViewOrderTest, RowsAreInUriOrderWithLetterCaseOfAToZIgnored) {
    CAppState state;
    // In the record list "B" (0x42) comes before "_" (0x5F); as "b" it comes after.
    FillRecords(state, {MakeGridRecord(L"https://s.test/B"), MakeGridRecord(L"https://s.test/_"),
                        MakeGridRecord(L"https://s.test/a")});
    // Since "_" is 0x5F and "a" 0x61, "_" sorts first, and "B" sorts as "b" after "a".
    EXPECT_EQ(
        RowUris(*BuildGridView(state, CGridFilter{})),
        (std::vector<std::wstring>{L"https://s.test/_", L"https://s.test/a", L"https://s.test/B"}));
}

TEST_F(GridViewTest, LinkInViewShowsTheReferringPages) {
    CGridFilter filter;
    // d1's list {0, 2} names a and c; d2 has an empty list and adds nothing.
    filter.m_linkInUri = L"https://s.test/d";
    EXPECT_EQ(View(filter), (std::vector<std::wstring>{L"https://s.test/a", L"https://s.test/c"}));
    filter.m_linkInUri = L"https://s.test/c";
    // c is known but has no referring pages, so the view holds a value with no rows.
    EXPECT_TRUE(View(filter).empty());
}

TEST_F(GridViewTest, LinkViewOfAnUnknownUrlKeepsTheRows) {
    CGridFilter filter;
    filter.m_linkInUri = L"https://S.test/a";  // letter case counts
    EXPECT_FALSE(BuildGridView(m_state, filter).has_value());
    CAppState empty;
    filter.m_linkInUri = L"https://s.test/a";
    // In a state without records no URL is known, so no value is returned either.
    EXPECT_FALSE(BuildGridView(empty, filter).has_value());
}

TEST(GridFilterInfoTest, NamesTheProjectOrTheSearchInForce) {
    CEnglishTexts texts;
    struct Case {
        const char* name;
        CGridFilter filter;
        std::wstring expected;
    };
    CGridFilter search;
    search.m_searchUri = L"shop";
    search.m_searchDescription = L"k&k";
    CGridFilter linkIn;
    linkIn.m_linkInUri = L"https://a.test/?x=1&y=2";
    CGridFilter linkOut;
    linkOut.m_linkOutUri = L"https://a.test/";
    // Without a search the caption names the project URL; phrases are joined with " | ", and every
    // "&" is doubled, so "k&k" shows as "k&&k".
    const Case cases[] = {
        {"no search", CGridFilter{}, L"Results for: https://a.test/?a=1&&b=2"},
        {"two phrases", search, L"Search URI: shop | Search Description: k&&k"},
        {"link in", linkIn, L"Search for Pages linking to: https://a.test/?x=1&&y=2"},
        {"link out", linkOut, L"Search for Resources linked from: https://a.test/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BuildFilterInfo(L"https://a.test/?a=1&b=2", c.filter), c.expected);
    }
}

}  // namespace
