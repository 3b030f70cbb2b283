/*
 * Lets main-window tests run without blocking questions or save dialogs and without opening a
 * browser. CScriptedMainDlg records each yes/no question's text and answers it with m_answerYes,
 * and its save prompt returns m_savePath. The fixture shows such a window and routes shell-open
 * requests into m_opened. It also deletes files whose names contain .vynq from the data folder,
 * and TearDown removes the handler before destroying the window.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <wx/webview.h>

#include "core/app_state.h"
#include "gui_test_support.h"
#include "platform/shell_open.h"
#include "ui/main_dlg.h"
#include "ui/ui_resources.h"

// The main window with its questions answered and save dialogs stood in for.
class CScriptedMainDlg : public CMainDlg {
public:
    bool AskYesNo(const std::wstring& text, const std::wstring&) override {
        m_questions.push_back(text);
        return m_answerYes;
    }
    std::optional<std::wstring> AskSavePath(const std::wstring& defaultName, const std::wstring&,
                                            const std::wstring&) override {
        // An empty m_savePath yields no path; the suggested default name is never used.
        return m_savePath.empty() ? std::nullopt : std::optional<std::wstring>(m_savePath);
    }

    std::vector<std::wstring> m_questions;
    bool m_answerYes = true;
    std::wstring m_savePath;
};

// A scripted main window on show over a data folder without websites; the
// addresses handed to the default browser are recorded instead of opened.
class ScriptedMainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_appState.m_ui.m_windowResources = &m_resources;
        m_window = new CScriptedMainDlg;
        m_window->InitMainWindow();
        m_window->Show();
        // Every target is recorded and reported as opened, so nothing reaches the real default
        // browser.
        SetShellOpenHandler([this](const std::wstring& target) {
            m_opened.push_back(target);
            return true;
        });
        m_data = std::filesystem::path(g_appState.m_paths.m_dataFolder);
        // The data folder must exist, since directory_iterator throws otherwise; any name
        // containing .vynq matches, not only names that end with it.
        for (const auto& entry : std::filesystem::directory_iterator(m_data)) {
            if (entry.path().filename().string().find(".vynq") != std::string::npos) {
                std::filesystem::remove(entry.path());
            }
        }
    }
    void TearDown() override {
        SetShellOpenHandler(nullptr);
        m_window->Destroy();
        PumpEvents(100);
        g_appState.m_ui.m_windowResources = nullptr;
    }
    wxWebView& View() { return *m_window->Browser().GetWebView(); }

    CUiWindowResources m_resources;
    CScriptedMainDlg* m_window = nullptr;
    std::vector<std::wstring> m_opened;
    std::filesystem::path m_data;
};
