/*
 * Checks the four status-code reports (broken links, redirects, client errors and server errors)
 * against a loaded fixture site and against single records. The fixture test builds every report
 * once. Then, for each check, it compares the summary cell and the detail rows from the state's
 * member builders, the count from TallyCheck, and the table body of the written detail file. The
 * helper functions build the expected markup: plain links, "rli" linked-from blocks, "rre"
 * redirect blocks, and table rows. The selection test puts one record into a fresh state per case
 * and runs all four walk functions to show which status ranges each check takes.
 */
#include "reports/status_code_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app_state.h"
#include "reports/report_build.h"
#include "tests/report_test_support.h"
#include "tests/test_folder.h"

namespace {

const std::wstring kSite = L"https://www.example.test/";

// Puts the URL unescaped into both the href and the text, so it only fits addresses without
// HTML-special characters; the escaped addresses are spelled out in the cases instead.
std::wstring Link(const std::wstring& url) { return L"<a href=\"" + url + L"\">" + url + L"</a>"; }

// A kind of "rli" gives the linked-from heading and any other class gives the redirect heading;
// more goes after the last link and before the closing div, as the "+N more" line does.
std::wstring Block(const wchar_t* kind, const std::vector<std::wstring>& links,
                   const std::wstring& more = L"") {
    const bool linkedFrom = std::wstring(kind) == L"rli";
    std::wstring block = L"<div class=\"" + std::wstring(kind) + L"\">" +
                         (linkedFrom ? L"URI linked from:" : L"Redirect to:");
    for (const auto& link : links) block += L"<br>" + link;
    return block + more + L"</div>\n";
}

std::wstring LinkedFrom(const std::vector<std::wstring>& urls) {
    std::vector<std::wstring> links;
    for (const auto& url : urls) links.push_back(Link(url));
    return Block(L"rli", links);
}

// The red class marks the status cell; the link is passed whole, so a muted span or an escaped
// link can stand in its place.
std::wstring ErrorRow(const std::wstring& status, const std::wstring& link,
                      const std::wstring& blocks) {
    return L"<tr><td class=\"red\">" + status + L"</td><td>" + link + blocks + L"</td></tr>\n";
}

// cellStart carries the opening of the status cell, so a case can choose between a plain cell and
// the green class that 301 gets.
std::wstring RedirectRow(const std::wstring& cellStart, const std::wstring& status,
                         const std::wstring& url, const std::wstring& blocks) {
    return L"<tr>" + cellStart + status + L"</td><td>" + Link(url) + blocks + L"</td></tr>\n";
}

// The page linking to the broken page from every archive page: 206 referrers,
// of which the first 200 are listed.
std::wstring ArchiveBlock() {
    // The root plus 199 archive pages make 200 listed links; of the 206 referrers, 6 remain for
    // the "+6 more" line.
    std::vector<std::wstring> links = {Link(kSite)};
    for (int i = 0; i < 199; ++i) {
        wchar_t page[64];
        // %03d pads the number to three digits, so i = 7 gives archive/page-007.html.
        std::swprintf(page, 64, L"%lsarchive/page-%03d.html", kSite.c_str(), i);
        links.push_back(Link(page));
    }
    return Block(L"rli", links, L"<br>+6 more");
}

// summary and details are pointers to const members of CAppState, so one loop can call each
// check's pair through (m_state.*c.summary)().
struct StatusCheckCase {
    const char* name;
    std::wstring (CAppState::*summary)() const;
    std::wstring (CAppState::*details)() const;
    ReportCheck check;
    std::wstring expectedCell;
    std::vector<std::wstring> expectedRows;
};

// Each test gets the English texts, a temporary folder, and a state with the default "site"
// fixture copied and loaded in SetUp.
class StatusCodeChecksTest : public ::testing::Test {
protected:
    void SetUp() override { LoadReportFixture(m_folder.Path(), m_state); }

    // Members are destroyed in reverse order, so the state and the folder go before m_texts
    // restores the previous text table.
    CEnglishTexts m_texts;
    TestFolder m_folder;
    CAppState m_state;
};

TEST_F(StatusCodeChecksTest, FixtureGivesTheDefinedCellsAndRowsInUrlOrder) {
    const std::wstring about = kSite + L"about.html";
    const StatusCheckCase cases[] = {
        {"broken links: status 404, external ones too",
         &CAppState::BuildBrokenLinksSummary,
         &CAppState::BuildBrokenLinksDetails,
         ReportCheck::kBrokenLinks,
         L"<a href=\"http://quillmere.invalid/reportbrokenlinks\"><img src=\"error.png\"> 4 "
         L"Broken link found</a>",
         {
             // An address naming the command host anywhere is shown, never linked.
             ErrorRow(L"404 (HTTP/1.1 404 Not Found)",
                      L"<span "
                      L"class=\"muted\">https://evil.example/?next=http://quillmere.invalid/"
                      L"deletewebsite?0</span>",
                      LinkedFrom({kSite})),
             ErrorRow(L"404 (HTTP/1.1 404 Not Found)", Link(L"https://partner.example.org/missing"),
                      LinkedFrom({about})),
             ErrorRow(L"404 (HTTP/1.1 404 Not Found)", Link(kSite + L"gone.html"), ArchiveBlock()),
             // Quotes, ampersand and apostrophes of the address and the server's
             // markup in the status line come out as text; a referrer number
             // without a record gives an empty line.
             ErrorRow(L"404 (HTTP/1.1 404 &lt;b&gt;Not Found&lt;/b&gt;)",
                      L"<a href=\"https://www.example.test/search?q=&quot;x&quot;&amp;who=&#39;me"
                      L"&#39;\">https://www.example.test/search?q=&quot;x&quot;&amp;who=&#39;me"
                      L"&#39;</a>",
                      Block(L"rli", {Link(about), L"<a href=\"\"></a>"})),
         }},
        {"redirects: 300 to 399, 301 green, target block first",
         &CAppState::BuildRedirectsSummary,
         &CAppState::BuildRedirectsDetails,
         ReportCheck::kRedirects,
         L"<a href=\"http://quillmere.invalid/reportredirects\"><img src=\"warning.png\"> 5 "
         L"Redirect found</a>",
         {
             RedirectRow(L"<td>", L"300 (HTTP/1.1 300 Multiple Choices)", kSite + L"choose",
                         Block(L"rre", {Link(about)}) + LinkedFrom({about})),
             RedirectRow(
                 L"<td>", L"307 (HTTP/1.1 307 Temporary Redirect)", kSite + L"leave",
                 Block(L"rre",
                       {L"<span class=\"muted\">http://quillmere.invalid/deletewebsite?0</span>"}) +
                     LinkedFrom({kSite})),
             RedirectRow(L"<td>", L"399 (HTTP/1.1 399 Odd)", kSite + L"odd", LinkedFrom({kSite})),
             RedirectRow(L"<td class=\"green\">", L"301 (HTTP/1.1 301 Moved Permanently)",
                         kSite + L"old-page.html",
                         Block(L"rre", {Link(about)}) + LinkedFrom({kSite})),
             // Target not recorded and no page linking here: no blocks at all.
             RedirectRow(L"<td>", L"302 (HTTP/1.1 302 Found)", kSite + L"temp.html", L""),
         }},
        {"client errors: 4xx but 404",
         &CAppState::BuildClientErrorsSummary,
         &CAppState::BuildClientErrorsDetails,
         ReportCheck::kClientErrors,
         L"<a href=\"http://quillmere.invalid/reportclienterror\"><img src=\"error.png\"> 2 "
         L"Client error found</a>",
         {
             ErrorRow(L"410 (HTTP/1.1 410 Gone)",
                      L"<a href=\"https://www.example.test/api?x=1&amp;y=2\">"
                      L"https://www.example.test/api?x=1&amp;y=2</a>",
                      LinkedFrom({kSite})),
             ErrorRow(L"403 (HTTP/1.1 403 Forbidden)", Link(kSite + L"private/"),
                      LinkedFrom({kSite, about})),
         }},
        {"server errors: 5xx",
         &CAppState::BuildServerErrorsSummary,
         &CAppState::BuildServerErrorsDetails,
         ReportCheck::kServerErrors,
         L"<a href=\"http://quillmere.invalid/reportservererror\"><img src=\"error.png\"> 2 "
         L"Server error found</a>",
         {
             ErrorRow(L"503 (HTTP/1.1 503 Service Unavailable)",
                      Link(L"https://partner.example.org/busy"), LinkedFrom({kSite})),
             ErrorRow(L"500 (HTTP/1.1 500 Internal Server Error)", Link(kSite + L"error.php"),
                      LinkedFrom({kSite})),
         }},
    };
    // Reports are built once, before the loop; each case then reads both the state and the detail
    // files written here.
    ASSERT_TRUE(m_state.BuildReports());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring rows;
        for (const auto& row : c.expectedRows) rows += row;
        EXPECT_EQ((m_state.*c.summary)(), c.expectedCell);
        EXPECT_EQ((m_state.*c.details)(), rows);
        const CReportCheckDef& check = GetReportCheck(c.check);
        // The tally comes from a fresh CCheckInput, separately from the row builder; matching it
        // to the number of expected rows keeps the cell's count and the rows in step.
        EXPECT_EQ(TallyCheck(CCheckInput(m_state), check).m_count,
                  static_cast<int>(c.expectedRows.size()));
        // The detail file holds exactly these rows in its table body.
        const std::wstring page =
            ReadReportText(ReportFilePath(m_state.m_project, check.m_fileSuffix));
        // The search includes the newlines around the rows, so the rows must fill the whole table
        // body rather than only appear somewhere in the page.
        EXPECT_NE(page.find(L"<tbody>\n" + rows + L"\n</tbody>"), std::wstring::npos);
    }
}

// counts gives the expected count of each walk in the order of the walks array below.
struct SelectionCase {
    const char* name;
    int status;
    bool external;
    std::array<int, 4> counts;  // broken links, redirects, client errors, server errors
};

TEST(StatusCodeSelectionTest, EachStatusCountsForItsCheckOnly) {
    CEnglishTexts texts;
    const SelectionCase cases[] = {
        {"404 is a broken link only", 404, false, {1, 0, 0, 0}},
        {"external 404 is a broken link too", 404, true, {1, 0, 0, 0}},
        {"403 is a client error", 403, false, {0, 0, 1, 0}},
        {"400 and 499 bound the client errors", 499, false, {0, 0, 1, 0}},
        {"300 is a redirect", 300, false, {0, 1, 0, 0}},
        {"399 is a redirect", 399, true, {0, 1, 0, 0}},
        {"500 is a server error", 500, false, {0, 0, 0, 1}},
        {"599 is a server error", 599, false, {0, 0, 0, 1}},
        {"no answer counts nowhere", 0, true, {0, 0, 0, 0}},
        {"1xx counts nowhere", 100, false, {0, 0, 0, 0}},
        {"2xx counts nowhere", 200, false, {0, 0, 0, 0}},
        {"600 counts nowhere", 600, false, {0, 0, 0, 0}},
    };
    // The order here matches SelectionCase::counts, so index i ties each walk to its expected
    // count.
    const CheckWalkFunction walks[] = {WalkBrokenLinks, WalkRedirects, WalkClientErrors,
                                       WalkServerErrors};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh state per case ensures that only the one record inserted below is counted.
        CAppState state;
        state.ResetProject();
        auto* record = new CUrlRecord;
        record->m_uri = L"https://a.test/x";
        // Status 0 is the "no answer" case, which none of the four checks count.
        record->m_statusCode = c.status;
        record->m_external = c.external;
        state.InsertRecord(record);
        for (size_t i = 0; i < 4; ++i) {
            std::wstring rows;
            // Passing &rows makes the walk write its rows as well as count them; the streamed
            // index names the failing walk.
            EXPECT_EQ(walks[i](CCheckInput(state), &rows).m_count, c.counts[i]) << i;
            // Rows and count always agree.
            EXPECT_EQ(rows.empty(), c.counts[i] == 0) << i;
        }
    }
}

}  // namespace
