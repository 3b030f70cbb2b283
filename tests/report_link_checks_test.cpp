/*
 * Tests the external, non-secure and e-mail link checks on one site that the fixture loads before
 * each test. The site is a home page plus records that exercise each selection rule.
 * ExpectCheckRows compares a check's rows with the expected rows, and the summary builders are
 * checked for counts and wording. One test switches the global UI language to German to check
 * digit grouping. A test without the fixture checks the cells for a site with no links.
 */
#include "reports/link_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app_state.h"
#include "tests/report_test_support.h"

namespace {

using R = ReportCheck;

// Home page, loaded as record 0, which is the record that linksIn = {0} refers to.
const std::wstring kHome = L"https://www.example.test/";

// The referrer block a row carries when the record's linksIn lists the home page.
std::wstring LinkedFromHome() {
    return L"<div class=\"rli\">URI linked from:<br>" + LinkTo(kHome) + L"</div>\n";
}

// Expected external row: status, type and size cells, then the link followed by its referrer block
// in one cell.
std::wstring ExternalRow(const std::wstring& status, const std::wstring& type,
                         const std::wstring& size, const std::wstring& link,
                         const std::wstring& block) {
    return L"<tr><td>" + status + L"</td><td>" + type + L"</td><td>" + size + L"</td><td>" + link +
           block + L"</td></tr></tr>\n";
}

class LinkChecksTest : public ::testing::Test {
protected:
    // The records are: an ftp file with status 0 and no type; a script whose query holds an https
    // address; a 404 page whose address and type need escaping and which has no referrers; an
    // external mailto; an internal page with mailto in its query; and an external javascript
    // address.
    void SetUp() override {
        LoadRecords(m_state,
                    {
                        {.uri = kHome, .checksum = L"home"},
                        {.uri = L"ftp://files.example.org/a.zip", .external = true, .status = 0,
                         .type = L"", .linksIn = {0}},
                        {.uri = L"http://cdn.example.org/lib.js?u=https://x.test/",
                         .external = true,
                         .type = L"application/javascript", .size = 1234567, .linksIn = {0}},
                        {.uri = L"https://partner.example.org/<b>", .external = true, .status = 404,
                         .type = L"text/html <i>", .size = 12},
                        {.uri = L"mailto:info@example.test", .external = true, .status = 0,
                         .type = L"", .linksIn = {0}},
                        // Internal, but "mailto:" stands in its query.
                        {.uri = kHome + L"share?to=mailto:a@b.test&x=<y>",
                         .status = 0,
                         .type = L""},
                        // A crawled address that would run a command is shown, not linked.
                        {.uri = L"javascript:alert(1)", .external = true, .status = 0, .type = L""},
                    });
    }

    // Held for the fixture's lifetime, as the tests without a fixture create one before building
    // cells.
    CEnglishTexts m_texts;
    CAppState m_state;
};

struct LinkCheckCase {
    const char* name;
    ReportCheck check;
    std::vector<std::wstring> rows;
};

TEST_F(LinkChecksTest, SelectionAndRowsInUrlOrder) {
    // A zero status and a missing size show as "-"; an empty type stays empty.
    const std::wstring ftp = ExternalRow(L"-", L"", L"-", LinkTo(L"ftp://files.example.org/a.zip"),
                                         LinkedFromHome());
    // Under the English texts, size 1234567 is grouped with commas as 1,234,567.
    const std::wstring cdn = ExternalRow(
        L"200", L"application/javascript", L"1,234,567",
        LinkTo(L"http://cdn.example.org/lib.js?u=https://x.test/"), LinkedFromHome());
    const std::wstring partner = ExternalRow(
        L"404", L"text/html &lt;i&gt;", L"12",
        L"<a href=\"https://partner.example.org/&lt;b&gt;\">https://partner.example.org/&lt;b&gt;"
        L"</a>",
        L"");
    const std::wstring script =
        ExternalRow(L"-", L"", L"-", L"<span class=\"muted\">javascript:alert(1)</span>", L"");
    const LinkCheckCase cases[] = {
        {"external: every external record but e-mail", R::kExternalLinks,
         {ftp, cdn, partner, script}},
        {"non-secure: https:// only at the very start counts", R::kInsecureExternalLinks,
         {ftp, cdn, script}},
        {"e-mail: internal or external, address as text", R::kEmailLinks,
         {L"<tr><td>https://www.example.test/share?to=mailto:a@b.test&amp;x=&lt;y&gt; </td></tr>\n",
          L"<tr><td>mailto:info@example.test " + LinkedFromHome() + L"</td></tr>\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectCheckRows(m_state, c.check, c.rows);
    }
    // The count 2 matches the two e-mail rows above.
    EXPECT_EQ(m_state.BuildEmailLinksSummary(),
              L"<a href=\"http://quillmere.invalid/reportmail\"><img src=\"info.png\"> 2 Email "
              L"links found</a>");
    // The count 3 matches the three non-secure rows above.
    EXPECT_EQ(m_state.BuildInsecureExternalLinksSummary(),
              L"<a href=\"http://quillmere.invalid/reportunsecexternal\"><img "
              L"src=\"warning.png\"> 3 Non-secure external link found</a>");
}

TEST_F(LinkChecksTest, GermanTextsGroupSizesWithPoints) {
    // Digit grouping follows the program's UI language.
    g_appState.SelectUiLanguage(kLanguageGerman);
    const std::wstring rows = m_state.BuildExternalLinksDetails();
    g_appState.SelectUiLanguage(kLanguageEnglish);
    EXPECT_NE(rows.find(L"<td>application/javascript</td><td>1.234.567</td>"), std::wstring::npos);
}

// A site with only its home page: each summary gives its ok cell and each detail builder gives an
// empty string.
TEST(LinkChecksEmptyTest, NoLinksGiveTheOkCells) {
    CEnglishTexts texts;
    CAppState state;
    LoadRecords(state, {{.uri = L"https://www.example.test/", .checksum = L"c"}});
    EXPECT_EQ(state.BuildExternalLinksSummary(), L"<img src=\"ok.png\"> No external link found");
    EXPECT_EQ(state.BuildInsecureExternalLinksSummary(),
              L"<img src=\"ok.png\"> Non-secure external link not found");
    EXPECT_EQ(state.BuildEmailLinksSummary(), L"<img src=\"ok.png\"> No email links found");
    EXPECT_EQ(state.BuildExternalLinksDetails(), L"");
    EXPECT_EQ(state.BuildEmailLinksDetails(), L"");
}

}  // namespace
