#pragma once

#include <gtest/gtest.h>

#include <wx/webview.h>

#include "core/app_state.h"
#include "gui_test_support.h"
#include "real_input.h"
#include "ui/main_dlg.h"
#include "ui/ui_resources.h"

// The main window on screen, shown as the program shows it, for tests that
// drive it with real input.
class MainWindowRealInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_appState.m_ui.m_windowResources = &m_resources;
        m_window = new CMainDlg;
        m_window->InitMainWindow();
        m_window->Show();
        ASSERT_TRUE(WaitUntilShown(*m_window));
    }
    void TearDown() override {
        m_window->Destroy();
        PumpEvents(100);
        g_appState.m_ui.m_windowResources = nullptr;
    }
    wxWebView& View() { return *m_window->Browser().GetWebView(); }
    // Waits until the page on show has an element matching the selector.
    bool PageShows(const wxString& selector) {
        return WaitUntil([&] { return PageHasMatch(View(), selector); });
    }

    CUiWindowResources m_resources;
    CMainDlg* m_window = nullptr;
};
