#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <wx/webview.h>

#include "core/app_state.h"
#include "gui_test_support.h"
#include "modal_driver.h"
#include "real_input.h"
#include "ui/main_dlg.h"
#include "ui/ui_resources.h"

// The main window run as the program runs it, modally, for tests that drive
// it with real input. The toolkit's input grabs of modal windows stack up
// behind it as they do in the program.
class MainWindowRealInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_appState.m_ui.m_windowResources = &m_resources;
        // Every test starts with no websites, also after others in this process.
        if (!g_appState.m_paths.m_dataFolder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(g_appState.m_paths.m_dataFolder, ignored);
            std::filesystem::create_directories(g_appState.m_paths.m_dataFolder, ignored);
        }
        m_window = new CMainDlg;
        m_window->InitMainWindow();
    }
    void TearDown() override {
        m_window->Destroy();
        PumpEvents(100);
        g_appState.m_ui.m_windowResources = nullptr;
    }
    // Runs the steps inside the main window's modal loop once it is active,
    // then ends the loop unless the steps have.
    void RunMainWindow(const std::function<void()>& steps) {
        bool ran = false;
        WhenModalShown([&](wxDialog& window) {
            EXPECT_TRUE(WaitUntilActive(window));
            steps();
            ran = true;
            if (window.IsModal())
                window.EndModal(wxID_OK);
        });
        m_window->ShowModal();
        EXPECT_TRUE(ran);
    }
    wxWebView& View() { return *m_window->Browser().GetWebView(); }
    // Waits until the page on show has an element matching the selector.
    bool PageShows(const wxString& selector) {
        return WaitUntil([&] { return PageHasMatch(View(), selector); });
    }

    CUiWindowResources m_resources;
    CMainDlg* m_window = nullptr;
};
