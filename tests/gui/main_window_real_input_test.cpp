// Ending the program from the main window, with the keyboard and the close box.
#include <gtest/gtest.h>

#include <functional>

#include "core/app_state.h"
#include "gui_test_support.h"
#include "modal_driver.h"
#include "platform/ini.h"
#include "real_input.h"
#include "ui/main_dlg.h"
#include "ui/ui_resources.h"

namespace {

constexpr int kMissing = -99999;

struct CloseCase {
    const char* name;
    std::function<void(wxDialog&)> close;
};

TEST(MainWindowRealInputTest, EscAndTheCloseBoxEndTheProgramAfterSavingThePlacement) {
    const CloseCase cases[] = {
        {"Esc", [](wxDialog&) { PressEsc(); }},
        {"close box", [](wxDialog& window) { ClickCloseBox(window); }},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        CUiWindowResources resources;
        g_appState.m_ui.m_windowResources = &resources;
        // Each case starts as a first start: no placement stored.
        const std::wstring& config = g_appState.m_paths.m_configFile;
        if (!config.empty())
            IniWriteString(L"WINDOW", L"TOP", L"UNK", config);
        CMainDlg window;
        window.InitMainWindow();
        ASSERT_EQ(IniReadString(L"WINDOW", L"TOP", L"UNK", config), L"UNK");
        bool closedByUser = false;
        WhenModalShown([&](wxDialog& shown) {
            EXPECT_TRUE(WaitUntilActive(shown));
            c.close(shown);
            closedByUser = WaitUntil([&] { return !shown.IsModal(); }, 5000);
            if (!closedByUser)
                shown.EndModal(wxID_ABORT);
        });
        // The main window's modal loop is the program's main loop.
        EXPECT_EQ(window.ShowModal(), wxID_CANCEL);
        EXPECT_TRUE(closedByUser);
        // The placement of the window as it was closed replaces the first-start mark.
        EXPECT_NE(IniReadString(L"WINDOW", L"TOP", L"UNK", config), L"UNK");
        for (const wchar_t* key : {L"LEFT", L"TOP", L"RIGHT", L"BOTTOM"}) {
            EXPECT_NE(IniReadInt(L"WINDOW", key, kMissing, config), kMissing) << key;
        }
        g_appState.m_ui.m_windowResources = nullptr;
    }
}

}  // namespace
