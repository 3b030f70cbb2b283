#pragma once

#include <gtest/gtest.h>

#include "core/app_state.h"
#include "gui_test_support.h"
#include "ui/main_dlg.h"
#include "ui/ui_resources.h"

// The main window as the owner of the explorer's small dialogs.
class GridDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_appState.m_ui.m_windowResources = &m_resources;
        m_main = new CMainDlg;
        m_main->InitMainWindow();
        m_main->Show();
        ASSERT_TRUE(WaitUntil([this] { return m_main->IsShownOnScreen(); }));
    }
    void TearDown() override {
        m_main->Destroy();
        PumpEvents(100);
        g_appState.m_ui.m_windowResources = nullptr;
    }
    // Shows a dialog without a modal loop and waits until it is on screen.
    void ShowOnScreen(wxWindow& dialog) {
        dialog.Show();
        ASSERT_TRUE(WaitUntil([&dialog] { return dialog.IsShownOnScreen(); }));
        PumpEvents(500);
    }

    CUiWindowResources m_resources;
    CMainDlg* m_main = nullptr;
};
