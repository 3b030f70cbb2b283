/*
 * Tests the charset checks: when a page counts as missing a charset, and when its header value
 * conflicts with its META value. It also checks how their rows and summary are written. Each case
 * loads its records into a fresh CAppState and reads the check results.
 */
#include "reports/charset_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app_state.h"
#include "tests/report_test_support.h"

namespace {

using R = ReportCheck;

const std::wstring kSite = L"https://s.test/";

struct CharsetCase {
    const char* name;
    std::wstring type;
    std::wstring charset;
    bool missing;
    bool conflict;
};

TEST(CharsetChecksTest, HeaderAgainstMetaValue) {
    CEnglishTexts texts;
    // A conflict needs both values and a header that does not contain the META value anywhere.
    // "html" is found in the header, so it is no conflict, while "utf8" is not found.
    const CharsetCase cases[] = {
        {"header only", L"text/html; charset=utf-8", L"", false, false},
        {"META only", L"text/html", L"utf-8", false, false},
        {"neither", L"text/html", L"", true, false},
        {"both, equal", L"text/html; charset=utf-8", L"utf-8", false, false},
        {"both, header lacks the META value", L"text/html; charset=utf-8", L"utf8", false, true},
        {"META value elsewhere in the header", L"text/html; charset=utf-8", L"html", false, false},
        {"a style sheet never counts", L"text/css", L"", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CAppState state;
        LoadRecords(state,
                    {{.uri = kSite, .type = c.type, .checksum = L"c", .charset = c.charset}});
        EXPECT_EQ(RunCheck(state, R::kMissingCharsets).count, c.missing ? 1 : 0);
        EXPECT_EQ(RunCheck(state, R::kCharsetConflicts).count, c.conflict ? 1 : 0);
    }
}

TEST(CharsetChecksTest, RowsOncePerPage) {
    CEnglishTexts texts;
    CAppState state;
    // a and a?x share a checksum and the path before the query, and only a gets a row. b has no
    // title, and c has a quoted header value unlike its META value. The external page is left out.
    LoadRecords(state,
                {
                    {.uri = kSite + L"a", .type = L"text/html", .checksum = L"c1", .title = L"<A>"},
                    {.uri = kSite + L"a?x", .type = L"text/html", .checksum = L"c1"},
                    {.uri = kSite + L"b", .type = L"text/html", .checksum = L"c2"},
                    {.uri = kSite + L"c",
                     .type = L"text/html; charset=\"utf-8\"",
                     .checksum = L"c3",
                     .charset = L"utf8"},
                    {.uri = L"https://x.test/", .external = true, .type = L"text/html",
                     .checksum = L"c4"},
                });
    EXPECT_EQ(state.BuildMissingCharsetsDetails(),
              L"<td>&lt;A&gt;</td><td>" + LinkTo(kSite + L"a") + L"</td></tr>\n<td></td><td>" +
                  LinkTo(kSite + L"b") + L"</td></tr>\n");
    // Both conflicting values are marked red, and in the header the blank becomes &nbsp; and the
    // quotes become &quot;.
    EXPECT_EQ(state.BuildCharsetConflictsDetails(),
              L"<td class=\"red\">utf8</td><td class=\"red\">text/html;&nbsp;charset=&quot;utf-8"
              L"&quot;</td><td>" +
                  LinkTo(kSite + L"c") + L"</td></tr>\n");
    EXPECT_EQ(state.BuildMissingCharsetsSummary(),
              L"<a href=\"http://quillmere.invalid/reportmisschar\"><img src=\"error.png\"> 2 "
              L"Missing charset definition found</a>");
}

}  // namespace
