/*
 * Gives dialog tests the state the main window would prepare: English texts loaded, shared fonts
 * created in m_resources and published in g_appState, and an empty project. TearDown withdraws the
 * resources and resets the project again.
 */
#pragma once

#include <gtest/gtest.h>

#include "core/app_state.h"
#include "core/template_loader.h"
#include "core/ui_text.h"
#include "ui/ui_fonts.h"
#include "ui/ui_resources.h"

// English texts and the shared fonts, as the main window provides them.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadUiTextTable(LoadTextResource(kEnglishUiTextResource));
        CreateSharedFonts(m_resources);
        // The pointer refers to a member of this fixture, so TearDown must clear it before the
        // fixture goes away.
        g_appState.m_ui.m_windowResources = &m_resources;
        g_appState.ResetProject();
    }
    void TearDown() override {
        g_appState.m_ui.m_windowResources = nullptr;
        g_appState.ResetProject();
    }

    CUiWindowResources m_resources;
};
