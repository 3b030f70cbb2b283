/*
 * Turns the global crawl state into values that can be compared. Each record, in list order,
 * becomes a vector of its kept fields as text, and the report files become their raw bytes,
 * overview first. A test takes both after a crawl. Then ExpectReloadGivesSameRecordsAndReports
 * loads the saved results into the same state, rebuilds the reports and compares both against what
 * the crawl left.
 */
#include "tests/crawl_results.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "reports/report_build.h"
#include "tests/test_folder.h"

namespace {

// What the result file keeps of a record, every text as it stands.
std::vector<std::wstring> KeptFields(const CUrlRecord& r, bool referrersSorted = false) {
    std::vector<std::wstring> fields = {
        std::to_wstring(r.m_id),
        std::to_wstring(r.m_external),
        r.m_uri,
        std::to_wstring(r.m_statusCode),
        r.m_statusText,
        r.m_contentType,
        r.m_checksum,
        std::to_wstring(r.m_size),
        std::to_wstring(r.m_errorCount),
        r.m_title,
        r.m_charset,
        std::to_wstring(r.m_depth),
        r.m_description,
        r.m_keywords,
        std::to_wstring(r.m_hasJsonLd),
        r.m_metaRefresh,
        r.m_metaRobots,
        r.m_canonical,
        r.m_pageLanguage,
    };
    // A copy, so sorting never reorders the record's own list.
    std::vector<uint32_t> linksIn = r.m_linksIn;
    if (referrersSorted)
        std::sort(linksIn.begin(), linksIn.end());
    // Each id list becomes one field with a comma after every id: ids 3 and 7 give L"3,7," and an
    // empty list gives an empty field, so the two lists always add exactly two fields.
    for (const auto& list : {linksIn, r.m_linksOut}) {
        std::wstring text;
        for (uint32_t id : list)
            text += std::to_wstring(id) + L",";
        fields.push_back(text);
    }
    // Empty anchor entries (anchors that were found) are not written.
    for (const std::wstring& anchor : r.m_anchors) {
        if (!anchor.empty())
            fields.push_back(anchor);
    }
    return fields;
}

}  // namespace

std::vector<std::vector<std::wstring>> KeptRecords(const CAppState& state, bool referrersSorted) {
    std::vector<std::vector<std::wstring>> records;
    for (const CUrlRecord* r = state.m_records; r; r = r->m_next)
        records.push_back(KeptFields(*r, referrersSorted));
    return records;
}

std::vector<std::string> ReportFiles(const CProjectSettings& project) {
    std::vector<std::string> files = {ReadBytes(ReportFilePath(project, kOverviewSuffix))};
    for (const CReportCheckDef& check : ReportChecks()) {
        files.push_back(ReadBytes(ReportFilePath(project, check.m_fileSuffix)));
    }
    return files;
}

void ExpectReloadGivesSameRecordsAndReports(const std::vector<std::vector<std::wstring>>& crawled,
                                            const std::vector<std::string>& reports) {
    // ASSERT here stops only this helper; the calling test carries on but is already marked
    // failed. An empty report counts as a failure, so two missing report files cannot pass as
    // equal.
    ASSERT_TRUE(g_appState.LoadResults());
    EXPECT_EQ(KeptRecords(g_appState), crawled);
    ASSERT_TRUE(g_appState.BuildReports());
    const auto rebuilt = ReportFiles(g_appState.m_project);
    ASSERT_EQ(rebuilt.size(), reports.size());
    for (size_t i = 0; i < reports.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(reports[i].empty());
        EXPECT_EQ(rebuilt[i], reports[i]);
    }
}
