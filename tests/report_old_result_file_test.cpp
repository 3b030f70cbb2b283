// A result file of an older build kept titles' references as written and the
// rest of the html tag after the lang value; its reports are those of the
// same site as this build reads it.
#include <gtest/gtest.h>

#include <string>

#include "core/app_state.h"
#include "platform/unicode.h"
#include "reports/report_build.h"
#include "reports/report_check.h"
#include "tests/report_test_support.h"
#include "tests/test_folder.h"

namespace {

std::wstring BuildFixtureReports(const std::wstring& folder, CAppState& state,
                                 const std::wstring& name) {
    const std::wstring project = LoadReportFixture(folder, state, name);
    state.LoadLanguageCodes();
    EXPECT_TRUE(state.BuildReports());
    return project;
}

TEST(ReportOldResultFileTest, OldValuesGiveTheRowsOfTheNewReading) {
    CEnglishTexts texts;
    TestFolder folder;
    CAppState oldState;
    CAppState newState;
    const std::wstring oldProject = BuildFixtureReports(folder.Path(), oldState, L"docs-old");
    const std::wstring newProject = BuildFixtureReports(folder.Path(), newState, L"docs-new");

    // What a browser shows: one title longer than 70 ("&mdash;" is one
    // character), one unknown language code, one title on two pages.
    const CheckResult longTitles = RunCheck(oldState, ReportCheck::kLongTitles);
    EXPECT_EQ(longTitles.count, 1);
    EXPECT_NE(longTitles.rows.find(L"<td class=\"longred\">72</td><td>" + std::wstring(68, L'c') +
                                   L"&nbsp;\u2014&nbsp;\u2014</td>"),
              std::wstring::npos);
    ExpectCheckRows(oldState, ReportCheck::kInvalidLangAttributes,
                    {L"<tr><td class=\"red\">xx</td><td>" +
                     LinkTo(L"https://docs.example.test/bad.html") + L"</td></tr>\n"});
    EXPECT_EQ(RunCheck(oldState, ReportCheck::kDuplicateTitles).count, 2);

    std::vector<std::wstring> suffixes = {kOverviewSuffix};
    for (const CReportCheckDef& check : ReportChecks())
        suffixes.push_back(check.m_fileSuffix);
    for (const std::wstring& suffix : suffixes) {
        SCOPED_TRACE(WideToUtf8(suffix));
        const std::string want = ReadBytes(newProject + suffix);
        ASSERT_FALSE(want.empty());
        EXPECT_EQ(ReadBytes(oldProject + suffix), want);
    }
}

}  // namespace
