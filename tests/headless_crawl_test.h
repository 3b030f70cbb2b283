#pragma once

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/template_loader.h"
#include "core/ui_text.h"
#include "crawler/crawl_controller.h"
#include "crawler/crawl_http_share.h"
#include "tests/test_folder.h"

// Window operations that remember what a test needs to see.
class CRecordingWindow : public CNullCrawlWindow {
public:
    void ReportFileError(const std::wstring& path) override { m_fileErrors.push_back(path); }
    void EnableButton(Button button, bool enabled) override { m_buttons[button] = enabled; }

    std::vector<std::wstring> m_fileErrors;
    std::map<Button, bool> m_buttons;
};

// Runs whole crawls headless on g_appState, in a fresh data folder, one slot
// unless a test sets more.
class HeadlessCrawlTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadUiTextTable(LoadTextResource(kEnglishUiTextResource));
        g_appState.m_paths.m_dataFolder = m_folder.Path();
        g_appState.m_paths.m_cookieFolder = m_folder.Path();
        g_appState.NewProject();
        g_appState.m_project.m_threads = 1;
        g_appState.m_project.m_timeout = 5;
        CrawlHttpShare().ClearCookies();
    }
    void TearDown() override {
        std::lock_guard lock(g_appState.m_recordsLock);
        g_appState.FreeRecords();
        g_appState.ResetProject();
        g_appState.m_languageCodes.clear();
    }

    // Crawls from uri to the end with the project's number of slots.
    void Crawl(const std::wstring& uri) {
        g_appState.m_project.m_uri = uri;
        CCrawlController controller(g_appState, m_window);
        controller.SetThreadCount(g_appState.m_project.m_threads);
        controller.ResetCrawl();
        ASSERT_TRUE(controller.Start());
        controller.WaitForController();
        EXPECT_TRUE(controller.AllRecordsDone());
    }

    static const CUrlRecord* Find(const std::wstring& url) {
        for (const CUrlRecord* r = g_appState.m_records; r; r = r->m_next) {
            if (r->m_uri == url) return r;
        }
        return nullptr;
    }

    TestFolder m_folder;
    CRecordingWindow m_window;
};
