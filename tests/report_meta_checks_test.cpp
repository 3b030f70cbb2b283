/*
 * Tests the META refresh, META keywords and JSON-LD checks on one small site. Each check's rows
 * are compared through ExpectCheckRows, and then the summary cells are checked. The site holds a
 * page and a copy of it sharing a checksum, a style sheet and an external record. Together these
 * show which records each check counts and how values are escaped.
 */
#include "reports/meta_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app_state.h"
#include "tests/report_test_support.h"

namespace {

using R = ReportCheck;

// Root that the internal record addresses are built from.
const std::wstring kSite = L"https://s.test/";

struct MetaCase {
    const char* name;
    ReportCheck check;
    std::vector<std::wstring> rows;
};

TEST(MetaChecksTest, SelectionAndRows) {
    CEnglishTexts texts;
    CAppState state;
    // a and a?p=2 share checksum c1, so each check lists only a. The style sheet and the external
    // record carry every value, so when a check's rows leave them out, that check skips them.
    LoadRecords(state,
                {
                    {.uri = kSite + L"a", .checksum = L"c1", .title = L"A <1>",
                     .keywords = L"x, y", .metaRefresh = L"5; url=https://s.test/b",
                     .jsonLd = true},
                    {.uri = kSite + L"a?p=2", .checksum = L"c1", .keywords = L"x, y",
                     .metaRefresh = L"5; url=https://s.test/b", .jsonLd = true},
                    {.uri = kSite + L"b", .checksum = L"c2", .keywords = L"", .jsonLd = true},
                    {.uri = kSite + L"style.css", .type = L"text/css", .checksum = L"c3",
                     .keywords = L"k", .metaRefresh = L"0", .jsonLd = true},
                    // The META refresh check takes external records too.
                    {.uri = L"https://x.test/", .external = true, .checksum = L"c4",
                     .keywords = L"k", .metaRefresh = L"0", .jsonLd = true},
                });
    // The refresh check keeps the external record but not the style sheet. Keywords need a
    // non-empty value on an internal page, so b with its empty value is left out. JSON-LD lists a
    // and b, with an empty title cell for b.
    const MetaCase cases[] = {
        {"META refresh: value escaped, one row per page",
         R::kMetaRedirects,
         {L"<td>5;&nbsp;url=https://s.test/b</td><td>" + LinkTo(kSite + L"a") + L"</td></tr>\n",
          L"<td>0</td><td>" + LinkTo(L"https://x.test/") + L"</td></tr>\n"}},
        {"keywords: any non-empty value, internal pages only",
         R::kDeprecatedKeywords,
         {L"<tr><td><span class=\"red\">x,&nbsp;y</span></td><td>" + LinkTo(kSite + L"a") +
          L"</td></tr>\n"}},
        {"JSON-LD: the page title, empty when none",
         R::kJsonLdPages,
         {L"<tr><td>A&nbsp;&lt;1&gt;</td><td>" + LinkTo(kSite + L"a") + L"</td></tr>\n",
          L"<tr><td></td><td>" + LinkTo(kSite + L"b") + L"</td></tr>\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectCheckRows(state, c.check, c.rows);
    }
    // The count 2 equals the two JSON-LD rows.
    EXPECT_EQ(state.BuildJsonLdPagesSummary(),
              L"<a href=\"http://quillmere.invalid/reportjson\"><img src=\"info.png\"> 2 Internal "
              L"JSON-LD found</a>");
}

// With one page carrying none of the values, refresh and keywords give ok cells while JSON-LD
// gives an info cell.
TEST(MetaChecksTest, NothingFoundGivesTheOkAndInfoCells) {
    CEnglishTexts texts;
    CAppState state;
    LoadRecords(state, {{.uri = kSite, .checksum = L"c"}});
    EXPECT_EQ(state.BuildMetaRedirectsSummary(), L"<img src=\"ok.png\"> No META redirect found");
    EXPECT_EQ(state.BuildDeprecatedKeywordsSummary(),
              L"<img src=\"ok.png\"> No META keywords found");
    EXPECT_EQ(state.BuildJsonLdPagesSummary(), L"<img src=\"info.png\"> No internal JSON-LD found");
    EXPECT_EQ(state.BuildJsonLdPagesDetails(), L"");
}

}  // namespace
