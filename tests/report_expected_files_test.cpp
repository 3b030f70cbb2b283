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
    const std::wstring expected = Utf8ToWide(QUILLMERE_FIXTURES "/reports/checks-expected/checks.vynq");
    for (const std::wstring& suffix : suffixes) {
        SCOPED_TRACE(WideToUtf8(suffix));
        const std::string want = ReadBytes(expected + suffix);
        ASSERT_FALSE(want.empty());
        EXPECT_EQ(ReadBytes(project + suffix), want);
    }
}

}  // namespace
