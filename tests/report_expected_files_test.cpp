#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app_state.h"
#include "platform/unicode.h"
#include "reports/report_build.h"
#include "reports/report_check.h"
#include "tests/report_test_support.h"
#include "tests/test_folder.h"

namespace {

// A site with something for every check: its 23 report files, byte for byte.
// The expected files were checked row by row against the checks' rules.
TEST(ReportExpectedFilesTest, EveryFileMatchesByteForByte) {
    CEnglishTexts texts;
    TestFolder folder;
    CAppState state;
    const std::wstring project = LoadReportFixture(folder.Path(), state, L"checks");
    state.LoadLanguageCodes();
    ASSERT_TRUE(state.BuildReports());
    std::vector<std::wstring> suffixes = {kOverviewSuffix};
    for (const CReportCheckDef& check : ReportChecks()) suffixes.push_back(check.m_fileSuffix);
    const std::wstring expected =
        Utf8ToWide(QUILLMERE_FIXTURES "/reports/checks-expected/checks.vynq");
    for (const std::wstring& suffix : suffixes) {
        SCOPED_TRACE(WideToUtf8(suffix));
        const std::string want = ReadBytes(expected + suffix);
        ASSERT_FALSE(want.empty());
        EXPECT_EQ(ReadBytes(project + suffix), want);
    }
}


size_t RowCount(const std::wstring& rows) {
    size_t count = 0;
    for (size_t at = rows.find(L"</tr>\n"); at != std::wstring::npos;
         at = rows.find(L"</tr>\n", at + 1)) {
        ++count;
    }
    return count;
}

// The overview's count of every check equals the rows of its detail page.
TEST(ReportExpectedFilesTest, CountsEqualDetailRows) {
    CEnglishTexts texts;
    for (const wchar_t* fixture : {L"checks", L"site"}) {
        SCOPED_TRACE(WideToUtf8(fixture));
        TestFolder folder;
        CAppState state;
        LoadReportFixture(folder.Path(), state, fixture);
        state.LoadLanguageCodes();
        const CCheckInput input(state);
        for (const CReportCheckDef& check : ReportChecks()) {
            SCOPED_TRACE(WideToUtf8(check.m_commandWord));
            const CCheckTally tally = TallyCheck(input, check);
            const size_t rows = RowCount(BuildCheckRows(input, check));
            EXPECT_EQ(rows, tally.m_hasNothingToJudge ? 0u : static_cast<size_t>(tally.m_count));
        }
    }
}

// A lone surrogate in crawled text is written as U+FFFD and counts as one
// UTF-16 code unit; the file stays valid UTF-8.
TEST(ReportExpectedFilesTest, LoneSurrogateInATitle) {
    CEnglishTexts texts;
    TestFolder folder;
    CAppState state;
    LoadRecords(state, {{.uri = L"https://s.test/", .checksum = L"c",
                         .title = std::wstring(L"ab") + wchar_t(0xD800) + L"c"}});
    state.m_project.m_filePath = folder.Path() + L"lone.vynq";
    state.m_project.m_maxTitle = 3;
    ASSERT_TRUE(state.BuildReports());
    const std::string bytes = ReadBytes(state.m_project.m_filePath + L".report.loti.html");
    EXPECT_TRUE(IsValidUtf8(bytes));
    EXPECT_NE(bytes.find("<tr><td class=\"longred\">4</td><td>ab\xEF\xBF\xBD" "c</td>"),
              std::string::npos);
}

}  // namespace
