#pragma once

#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/project_settings.h"
#include "tests/headless_crawl_test.h"

// What the result file keeps of each record of the state, every text as it
// stands, in list order. With referrersSorted, each record's incoming links
// in ascending order: they come in the order the referring pages were
// answered, which many slots make vary from run to run.
std::vector<std::vector<std::wstring>> KeptRecords(const CAppState& state,
                                                   bool referrersSorted = false);

// The bytes of the project's report files: the overview, then each check's page.
std::vector<std::string> ReportFiles(const CProjectSettings& project);

// Loads the result file that the crawl saved and rebuilds the reports: the
// records and every report file must come back as the crawl left them.
void ExpectReloadGivesSameRecordsAndReports(const std::vector<std::vector<std::wstring>>& crawled,
                                            const std::vector<std::string>& reports);

// The program loads the language codes at start; the reports judge by them.
class CrawlReloadTest : public HeadlessCrawlTest {
protected:
    void SetUp() override {
        HeadlessCrawlTest::SetUp();
        g_appState.LoadLanguageCodes();
        g_appState.m_project.m_threads = 3;
    }
};
