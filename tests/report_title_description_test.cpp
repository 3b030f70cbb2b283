/*
 * Checks the title and description report checks against one fixed crawl. SetUp loads the records
 * through LoadRecords and then sets the limits to 70 and 320. Each test runs a check with RunCheck
 * or ExpectCheckRows and compares the HTML rows, the count or the summary cells. The records put
 * one page at each limit and one just over it, give two addresses the same checksum, and add a
 * style sheet, a 404 answer and an external page that no check may count.
 */
#include "reports/title_description_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app_state.h"
#include "tests/report_test_support.h"

namespace {

using R = ReportCheck;

const std::wstring kSite = L"https://s.test/";

// One case of SelectionAndRows: the check to run and every HTML row it must produce, in order.
struct PageCheckCase {
    const char* name;
    ReportCheck check;
    std::vector<std::wstring> rows;
};

// Builds a row of the long-title and long-description checks: the length in a longred cell, then
// the text as HTML, then a link; LongRow(71, t, u) starts with the cell holding 71.
std::wstring LongRow(int length, const std::wstring& textHtml, const std::wstring& url) {
    return L"<tr><td class=\"longred\">" + std::to_wstring(length) + L"</td><td>" + textHtml +
           L"</td><td>" + LinkTo(url) + L"</td></tr>\n";
}

class TitleDescriptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::wstring title70(70, L'x');
        // 69 characters and one outside the Basic Multilingual Plane: 71 code units.
        const std::wstring title71 = std::wstring(69, L'y') + L"\U0001F600";
        // Records a and a?x=1 share checksum c1, so only a is listed; c is one over both limits,
        // and d sits exactly on the description limit.
        LoadRecords(m_state,
                    {
                        // Two addresses of one page without a title or description.
                        {.uri = kSite + L"a", .checksum = L"c1"},
                        {.uri = kSite + L"a?x=1", .checksum = L"c1"},
                        {.uri = kSite + L"b", .checksum = L"c2", .title = title70,
                         .description = L"D"},
                        {.uri = kSite + L"c", .checksum = L"c3", .title = title71,
                         .description = std::wstring(321, L'd')},
                        {.uri = kSite + L"d", .checksum = L"c4", .title = L"A &amp; B &lt;C",
                         .description = std::wstring(320, L'e')},
                        // Never a page: a style sheet, a 404 answer, an external page.
                        {.uri = kSite + L"style.css", .type = L"text/css", .checksum = L"c5"},
                        {.uri = kSite + L"gone", .status = 404},
                        {.uri = L"https://x.test/", .external = true, .checksum = L"c6",
                         .title = std::wstring(200, L'z')},
                    });
        m_state.m_project.m_maxTitle = 70;
        m_state.m_project.m_maxDesc = 320;
    }

    CEnglishTexts m_texts;
    CAppState m_state;
};

TEST_F(TitleDescriptionTest, SelectionAndRows) {
    const PageCheckCase cases[] = {
        {"missing titles: one row per page, first address",
         R::kMissingTitles,
         {L"<tr><td>" + LinkTo(kSite + L"a") + L"</td></tr>\n"}},
        {"long titles: 70 is not long, 71 code units are",
         R::kLongTitles,
         {LongRow(71, std::wstring(69, L'y') + L"\U0001F600", kSite + L"c")}},
        {"missing descriptions: the title in the first column, empty when none",
         R::kMissingDescriptions,
         {L"<td></td><td>" + LinkTo(kSite + L"a") + L"</td></tr>\n"}},
        {"long descriptions", R::kLongDescriptions,
         {LongRow(321, std::wstring(321, L'd'), kSite + L"c")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectCheckRows(m_state, c.check, c.rows);
    }
}

// The limits in force when the reports are built apply; a title counts by
// the length a browser shows ("A & B <C", 8) and is shown escaped.
TEST_F(TitleDescriptionTest, LowerLimitAndEscapedTitle) {
    // At 7, b (70), c (71) and d (8 as shown) are over the limit; a has no title, so the count is
    // 3.
    m_state.m_project.m_maxTitle = 7;
    const CheckResult result = RunCheck(m_state, R::kLongTitles);
    EXPECT_EQ(result.count, 3);
    EXPECT_NE(result.rows.find(LongRow(8, L"A&nbsp;&amp;&nbsp;B&nbsp;&lt;C", kSite + L"d")),
              std::wstring::npos);
    EXPECT_EQ(m_state.BuildLongTitlesSummary(),
              L"<a href=\"http://quillmere.invalid/reportlongtitle\"><img src=\"warning.png\"> 3 "
              L"Long page title found</a>");
}

// The limit compares as a signed number: below zero even an empty title is long.
TEST_F(TitleDescriptionTest, NegativeLimit) {
    // Records a (length 0), b, c and d all count, 4 in all. The address a?x=1 shares a's checksum
    // and the non-pages stay out, and a's empty row comes first.
    m_state.m_project.m_maxTitle = -1;
    const CheckResult result = RunCheck(m_state, R::kLongTitles);
    EXPECT_EQ(result.count, 4);
    EXPECT_TRUE(result.rows.starts_with(LongRow(0, L"", kSite + L"a")));
}

// With no records, the summaries give the ok image and text instead of a link, and the details
// come back empty.
TEST(TitleDescriptionEmptyTest, NothingFoundGivesTheOkCells) {
    CEnglishTexts texts;
    CAppState state;
    LoadRecords(state, {});
    EXPECT_EQ(state.BuildMissingTitlesSummary(),
              L"<img src=\"ok.png\"> No missing page title found");
    EXPECT_EQ(state.BuildLongDescriptionsSummary(),
              L"<img src=\"ok.png\"> No long descripton found");
    EXPECT_EQ(state.BuildMissingDescriptionsDetails(), L"");
}

}  // namespace
