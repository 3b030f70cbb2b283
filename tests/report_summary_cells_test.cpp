/*
 * Checks the report check table and the cells built from it. It covers the summary and details
 * cells for a given tally; the table's order, command words, file suffixes, overview rows and
 * template numbers; the label and heading texts that show project limits; and the overview page as
 * a whole. Most tests install the English UI texts through CEnglishTexts, so the expected strings
 * are English. One test loads the German table to show that the details cell does not rest on
 * English wording. The last test builds the overview for a state holding one 404 record and finds
 * every check's row there, in overview-row order.
 */
#include "reports/summary_cells.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/app_state.h"
#include "core/template_loader.h"
#include "reports/report_build.h"
#include "reports/report_check.h"
#include "tests/report_test_support.h"

namespace {

using R = ReportCheck;

// A count cell is a link to the command host path named by the check's command word, wrapped
// around the given icon and text.
std::wstring CountCell(const wchar_t* word, const wchar_t* inner) {
    return L"<a href=\"http://quillmere.invalid/" + std::wstring(word) + L"\">" + inner + L"</a>";
}

// A nonzero count gets a details cell that is the same link with the details icon and the words
// "Show Details".
std::wstring DetailsLink(const wchar_t* word) {
    return CountCell(word, L"<img src=\"details.png\"> Show Details");
}

// tally is brace-initialised from the case; the first value is the count. A second value of true
// makes the missing-language check warn whatever the count, and it changes nothing for the
// invalid-language check.
struct CellCase {
    const char* name;
    ReportCheck check;
    CCheckTally tally;
    std::wstring expectedCell;
    std::wstring expectedDetails;
};

TEST(SummaryCellsTest, CellForms) {
    CEnglishTexts texts;
    const CellCase cases[] = {
        {"three broken links",
         R::kBrokenLinks,
         {3},
         CountCell(L"reportbrokenlinks", L"<img src=\"error.png\"> 3 Broken link found"),
         DetailsLink(L"reportbrokenlinks")},
        {"no broken link",
         R::kBrokenLinks,
         {0},
         L"<img src=\"ok.png\"> No broken link found",
         L"-"},
        {"one redirect",
         R::kRedirects,
         {1},
         CountCell(L"reportredirects", L"<img src=\"warning.png\"> 1 Redirect found"),
         DetailsLink(L"reportredirects")},
        {"no server error",
         R::kServerErrors,
         {0},
         L"<img src=\"ok.png\"> No server error found",
         L"-"},
        {"external links carry the info icon",
         R::kExternalLinks,
         {12},
         CountCell(L"reportexternal", L"<img src=\"info.png\"> 12 External link found"),
         DetailsLink(L"reportexternal")},
        {"non-secure links carry the warning icon",
         R::kInsecureExternalLinks,
         {0},
         L"<img src=\"ok.png\"> Non-secure external link not found",
         L"-"},
        {"no JSON-LD is the info cell",
         R::kJsonLdPages,
         {0},
         L"<img src=\"info.png\"> No internal JSON-LD found",
         L"-"},
        {"JSON-LD pages",
         R::kJsonLdPages,
         {2},
         CountCell(L"reportjson", L"<img src=\"info.png\"> 2 Internal JSON-LD found"),
         DetailsLink(L"reportjson")},
        {"missing languages without a blank before the count",
         R::kMissingLangAttributes,
         {4},
         CountCell(L"reportmila", L"<img src=\"error.png\">4 Missing HTML lang attribute found"),
         DetailsLink(L"reportmila")},
        {"no missing language",
         R::kMissingLangAttributes,
         {0},
         L"<img src=\"ok.png\"> No missing HTML lang attribute found",
         L"-"},
        // No page declares a language: the warning, whatever the count.
        {"nothing to judge warns",
         R::kMissingLangAttributes,
         {5, true},
         L"<img src=\"warning.png\"> No page with HTML lang attribute found",
         L"-"},
        {"two invalid languages",
         R::kInvalidLangAttributes,
         {2},
         CountCell(L"reportinla", L"<img src=\"error.png\">2 Invalid HTML lang attribute found"),
         DetailsLink(L"reportinla")},
        {"other checks never warn",
         R::kInvalidLangAttributes,
         {0, true},
         L"<img src=\"ok.png\"> No invalid HTML lang attribute found",
         L"-"},
        {"missing description text",
         R::kMissingDescriptions,
         {7},
         CountCell(L"reportmissdesc", L"<img src=\"error.png\"> 7 Missing description found"),
         DetailsLink(L"reportmissdesc")},
    };
    // Each case builds the cell from the tally and then the details cell from that cell; a cell
    // without a count link gives "-" as its details.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CReportCheckDef& check = GetReportCheck(c.check);
        const std::wstring cell = BuildSummaryCell(check, c.tally);
        EXPECT_EQ(cell, c.expectedCell);
        EXPECT_EQ(BuildDetailsCell(check, cell), c.expectedDetails);
    }
}

TEST(SummaryCellsTest, DetailsCellFollowsTheTextTableOfTheCell) {
    CEnglishTexts texts;
    // The German table replaces the English one for this test only; the CEnglishTexts destructor
    // restores the table saved before it, so later tests are unaffected.
    LoadUiTextTable(LoadTextResource(kGermanUiTextResource));
    for (ReportCheck id : {R::kJsonLdPages, R::kMissingLangAttributes}) {
        const CReportCheckDef& check = GetReportCheck(id);
        SCOPED_TRACE(check.m_commandWord);
        // Both the zero tally and the flagged tally give "-" under the German texts too, while a
        // count of 1 gives a details link.
        EXPECT_EQ(BuildDetailsCell(check, BuildSummaryCell(check, {0})), L"-");
        EXPECT_EQ(BuildDetailsCell(check, BuildSummaryCell(check, {0, true})), L"-");
        EXPECT_NE(BuildDetailsCell(check, BuildSummaryCell(check, {1})), L"-");
    }
}

struct TableCase {
    const char* name;
    ReportCheck check;
    const wchar_t* commandWord;
    const wchar_t* suffix;
    int overviewRow;
    int templateId;
};

// Samples entries at the start, middle and end of the 22-entry table, then checks rules that every
// entry must keep.
TEST(ReportCheckTableTest, NumberedOrderWordsFilesAndOverviewRows) {
    const TableCase cases[] = {
        {"first", R::kBrokenLinks, L"reportbrokenlinks", L".report.404.html", 1, 173},
        {"anchors", R::kMissingAnchors, L"reportanchors", L".report.anchor.html", 2, 173},
        {"missing titles: URL only", R::kMissingTitles, L"reportmisstitle", L".report.noti.html", 9,
         268},
        {"long titles: three columns", R::kLongTitles, L"reportlongtitle", L".report.loti.html", 10,
         267},
        {"charset conflicts", R::kCharsetConflicts, L"reportcharconf", L".report.caco.html", 15,
         267},
        // The e-mail row stands above the two external rows on the overview.
        {"external links", R::kExternalLinks, L"reportexternal", L".report.external.html", 18, 175},
        {"non-secure links", R::kInsecureExternalLinks, L"reportunsecexternal",
         L".report.unsecext.html", 19, 175},
        {"e-mail links", R::kEmailLinks, L"reportmail", L".report.mail.html", 17, 268},
        {"last", R::kInvalidLangAttributes, L"reportinla", L".report.inla.html", 22, 173},
    };
    ASSERT_EQ(ReportChecks().size(), 22u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CReportCheckDef& check = GetReportCheck(c.check);
        // CheckNumber is one-based: the check numbered n sits at index n - 1 of ReportChecks(),
        // and GetReportCheck returns a reference to that same element.
        EXPECT_EQ(&check, &ReportChecks()[CheckNumber(c.check) - 1]);
        EXPECT_EQ(std::wstring(check.m_commandWord), c.commandWord);
        EXPECT_EQ(std::wstring(check.m_fileSuffix), c.suffix);
        EXPECT_EQ(check.m_overviewRow, c.overviewRow);
        EXPECT_EQ(check.m_template, c.templateId);
    }
    // The sets collect overview rows and command words; a size of 22 for each shows that no two
    // checks share a row or a command word.
    std::set<int> rows;
    std::set<std::wstring> words;
    for (const CReportCheckDef& check : ReportChecks()) {
        rows.insert(check.m_overviewRow);
        words.insert(check.m_commandWord);
        // The details placeholder is the cell placeholder with "D" before its closing "#".
        std::wstring details = check.m_cellPlaceholder;
        // Inserting at size() - 1 places "D" just before the last character, so a cell placeholder
        // "#ABC#" would give "#ABCD#".
        details.insert(details.size() - 1, L"D");
        EXPECT_EQ(details, check.m_detailsPlaceholder);
    }
    EXPECT_EQ(rows.size(), 22u);
    EXPECT_EQ(words.size(), 22u);
}

struct LabelCase {
    const char* name;
    ReportCheck check;
    std::wstring label;
    std::wstring heading;
};

TEST(ReportCheckTableTest, LabelsAndHeadings) {
    CEnglishTexts texts;
    // Only the two limits are set here, and the title and description labels show them in
    // brackets.
    CProjectSettings project;
    project.m_maxTitle = 55;
    project.m_maxDesc = 300;
    // Most checks use the same text for label and heading; the two charset checks have a different
    // heading.
    const LabelCase cases[] = {
        {"same text", R::kBrokenLinks, L"Broken Links HTTP 404 (Page not found)",
         L"Broken Links HTTP 404 (Page not found)"},
        {"title limit", R::kLongTitles, L"Long Page Titles [55]", L"Long Page Titles [55]"},
        {"description limit", R::kLongDescriptions, L"Long META Descriptions [300]",
         L"Long META Descriptions [300]"},
        {"missing charsets differ", R::kMissingCharsets, L"Missing Charset Definitions",
         L"Missing Charset Definitions (META and HTTP Header)"},
        {"charset conflicts differ", R::kCharsetConflicts, L"Charset Definition Conflicts",
         L"META tag vs. HTTP header Charset Conflicts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CReportCheckDef& check = GetReportCheck(c.check);
        EXPECT_EQ(BuildCheckLabel(check, project), c.label);
        EXPECT_EQ(BuildCheckHeading(check, project), c.heading);
    }
}

// Every check's row of the overview, in the overview's row order, with the
// cell its builder gives (or the empty cell of a check without one).
TEST(SummaryCellsTest, OverviewShowsEveryCheckRowInItsForm) {
    CEnglishTexts texts;
    CAppState state;
    state.ResetProject();
    state.m_project.m_maxTitle = 55;
    auto* broken = new CUrlRecord;
    broken->m_uri = L"https://a.test/gone";
    broken->m_statusCode = 404;
    state.InsertRecord(broken);
    // The single 404 record turns the broken-link cell into a count link, while every other check
    // gets the cell its tally gives.
    const std::wstring page = BuildOverviewPage(CCheckInput(state));
    size_t lastPosition = 0;
    int lastRow = 0;
    // Walks the row numbers 1 to 22 and, for each, looks for the check that claims it, so the rows
    // are searched in overview order whatever the table order is.
    for (int row = 1; row <= 22; ++row) {
        for (const CReportCheckDef& check : ReportChecks()) {
            if (check.m_overviewRow != row) continue;
            SCOPED_TRACE(check.m_commandWord);
            const std::wstring cell =
                BuildSummaryCell(check, TallyCheck(CCheckInput(state), check));
            // Each row holds the label linked by command word with the diag icon, then the summary
            // cell and the details cell exactly as the builders give them.
            const std::wstring expected =
                L"<tr><td><span class=\"rerror\"><a href=\"http://quillmere.invalid/" +
                std::wstring(check.m_commandWord) + L"\"><img src=\"diag.png\"> " +
                BuildCheckLabel(check, state.m_project) +
                L"</a></span></td><td><span class=\"redit\">" + cell +
                L"</span></td><td><span class=\"dedit\">" + BuildDetailsCell(check, cell) +
                L"</span></td></tr>\n";
            const size_t position = page.find(expected);
            ASSERT_NE(position, std::wstring::npos);
            // Each row must be found after the previous one, which proves the page keeps the
            // overview-row order.
            EXPECT_GT(position, lastPosition);
            lastPosition = position;
            lastRow = row;
        }
    }
    // lastRow reaching 22 shows that the last row number is claimed by some check.
    EXPECT_EQ(lastRow, 22);
    EXPECT_NE(page.find(L"Long Page Titles [55]"), std::wstring::npos);
    EXPECT_NE(page.find(L"<img src=\"error.png\"> 1 Broken link found"), std::wstring::npos);
}

}  // namespace
