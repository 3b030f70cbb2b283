/*
 * Checks how a window's rectangle is chosen when it is restored and how it is written to the
 * configuration file. The table test gives ComputeRestorePlacement a section name, a stored
 * rectangle, screen metrics and a default size, then compares the whole placement it returns. The
 * file tests save and restore through CAppState using CFakeWindow, which only records moves and
 * maximising. They then read the INI text back from a file in a folder of the test's own.
 */
#include "core/window_placement.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/ini.h"
#include "tests/test_folder.h"

namespace {

// The last two values are what the cases treat as the virtual screen: a stored left edge of 1921
// is rejected here but taken when they are 3840 by 1080.
const CScreenMetrics kFullHd{1920, 1080, 1920, 1080};

struct RestoreCase {
    const char* name;
    const char* section;
    CRect32 stored;
    CScreenMetrics screen;
    int width;
    int height;
    CPlacement expected;
};

TEST(WindowPlacementTest, RestoreRules) {
    // Worked centring for GRID at 1400 by 600 on 1920 by 1080: left is (1920-1400)/2-1 = 259 and
    // right is 260+1400+1 = 1661, one pixel wider on each side. With a 100-wide screen and width
    // 1401, (100-1401)/2 truncates to -650, so left is -651. An all-zero stored rectangle means
    // nothing is stored and {1,1,1,1} marks a maximised window. Any other rectangle is taken only
    // at 1390 by 570 or more, with no edge left of or above zero.
    const RestoreCase cases[] = {
        {"main window default", "WINDOW", {}, kFullHd, 800, 600, {{100, 25, 1820, 1030}, false}},
        {"other windows centred and grown by one", "GRID", {}, kFullHd, 1400, 600,
         {{259, 239, 1661, 841}, false}},
        {"centring truncates toward zero", "WORK", {}, {100, 100, 0, 0}, 1401, 601,
         {{-651, -251, 752, 352}, false}},
        {"stored rectangle taken", "GRID", {10, 20, 1410, 600}, kFullHd, 1400, 600,
         {{10, 20, 1410, 600}, false, true}},
        {"maximised marker", "WINDOW", {1, 1, 1, 1}, kFullHd, 800, 600,
         {{100, 25, 1820, 1030}, true}},
        {"maximised marker for a centred window", "GRID", {1, 1, 1, 1}, kFullHd, 1400, 600,
         {{259, 239, 1661, 841}, true}},
        // Every window is held to the explorer's minimum, the crawl window too.
        {"crawl window 1300 wide", "WORK", {0, 0, 1300, 700}, kFullHd, 1400, 600,
         {{259, 239, 1661, 841}, false}},
        {"too low", "WINDOW", {0, 0, 1500, 569}, kFullHd, 800, 600, {{100, 25, 1820, 1030}, false}},
        {"exact minimum taken", "WINDOW", {0, 0, 1390, 570}, kFullHd, 800, 600,
         {{0, 0, 1390, 570}, false, true}},
        {"left of the primary screen", "WINDOW", {-5, 0, 1500, 700}, kFullHd, 800, 600,
         {{100, 25, 1820, 1030}, false}},
        {"above the primary screen", "WINDOW", {0, -1, 1500, 700}, kFullHd, 800, 600,
         {{100, 25, 1820, 1030}, false}},
        {"starts beyond the virtual screen", "WINDOW", {1921, 0, 3400, 700}, kFullHd, 800, 600,
         {{100, 25, 1820, 1030}, false}},
        {"on a second monitor right of the primary", "WINDOW", {1921, 0, 3400, 700},
         {1920, 1080, 3840, 1080}, 800, 600, {{1921, 0, 3400, 700}, false, true}},
        // Without a virtual screen size only the other tests apply.
        {"no virtual screen size", "WINDOW", {5000, 0, 6500, 700}, {1920, 1080, 0, 0}, 800, 600,
         {{5000, 0, 6500, 700}, false, true}},
        {"section name is case-sensitive", "window", {}, kFullHd, 1400, 600,
         {{259, 239, 1661, 841}, false}},
        {"main window stored at its default place taken", "WINDOW", {100, 25, 1820, 1030},
         kFullHd, 1390, 570, {{100, 25, 1820, 1030}, false, true}},
        {"crawl window stored at the origin taken", "WORK", {0, 0, 1500, 800}, kFullHd, 1250, 570,
         {{0, 0, 1500, 800}, false, true}},
        {"explorer stored at the origin taken", "GRID", {0, 0, 1390, 570}, kFullHd, 1390, 570,
         {{0, 0, 1390, 570}, false, true}},
        {"explorer at its minimum size centred", "GRID", {}, kFullHd, 1390, 570,
         {{264, 254, 1656, 826}, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Widens each byte on its own, which holds for these ASCII section names.
        std::wstring section(c.section, c.section + strlen(c.section));
        EXPECT_EQ(ComputeRestorePlacement(section, c.stored, c.screen, c.width, c.height),
                  c.expected);
    }
}

// MoveWindow and Maximize only record what they are given, and the screen is always kFullHd.
class CFakeWindow : public IPlacementWindow {
public:
    CRect32 GetWindowRect() const override { return m_rect; }
    void MoveWindow(const CRect32& rect, bool restored) override {
        m_rect = rect;
        m_restored = restored;
    }
    void Maximize() override { m_maximized = true; }
    bool IsVisible() const override { return m_visible; }
    bool IsMinimized() const override { return m_minimized; }
    bool IsMaximized() const override { return m_maximized; }
    CScreenMetrics GetScreenMetrics() const override { return kFullHd; }

    // The 1400 by 600 start is what a save writes unless the test changes it. After a restore it
    // holds the chosen rectangle.
    CRect32 m_rect{0, 0, 1400, 600};
    bool m_visible = true;
    bool m_minimized = false;
    bool m_maximized = false;
    // Set from MoveWindow's second argument. The tests expect it true only when the stored
    // rectangle was taken.
    bool m_restored = false;
};

class WindowPlacementFileTest : public ::testing::Test {
protected:
    // Each test writes config.ini in its own folder, so no test sees another's saved sections.
    void SetUp() override { m_state.m_paths.m_configFile = m_folder.Path() + L"config.ini"; }
    std::string ConfigText() const { return ReadBytes(m_state.m_paths.m_configFile); }

    TestFolder m_folder;
    CAppState m_state;
};

TEST_F(WindowPlacementFileTest, SavedRectangleComesBackInKeyOrderTopBottomLeftRight) {
    CFakeWindow window;
    window.m_rect = {30, 40, 1500, 800};
    m_state.SaveWindowPlacement(window, L"GRID");
    // Keys are written TOP, BOTTOM, LEFT, RIGHT with CRLF line ends, so restoring must find them
    // by name.
    EXPECT_EQ(ConfigText(), "[GRID]\r\nTOP=40\r\nBOTTOM=800\r\nLEFT=30\r\nRIGHT=1500\r\n");

    CFakeWindow reopened;
    m_state.RestoreWindowPlacement(reopened, L"GRID");
    EXPECT_EQ(reopened.m_rect.left, 30);
    EXPECT_EQ(reopened.m_rect.bottom, 800);
    EXPECT_FALSE(reopened.m_maximized);
    EXPECT_TRUE(reopened.m_restored);
}

TEST_F(WindowPlacementFileTest, MaximisedWindowComesBackMaximisedOverItsDefault) {
    CFakeWindow window;
    window.m_maximized = true;
    m_state.SaveWindowPlacement(window, L"WINDOW");
    // A maximised window is saved as the {1,1,1,1} marker rather than as its rectangle.
    EXPECT_EQ(IniReadString(L"WINDOW", L"LEFT", L"", m_state.m_paths.m_configFile), L"1");
    EXPECT_EQ(IniReadString(L"WINDOW", L"BOTTOM", L"", m_state.m_paths.m_configFile), L"1");

    CFakeWindow reopened;
    m_state.RestoreWindowPlacement(reopened, L"WINDOW");
    EXPECT_TRUE(reopened.m_maximized);
    // The marker carries no size, so the main window's default right edge, 1820, is used under the
    // maximised state.
    EXPECT_EQ(reopened.m_rect.right, 1820);
    EXPECT_FALSE(reopened.m_restored);
}

TEST_F(WindowPlacementFileTest, MinimisedOrHiddenWindowKeepsThePreviousPlacement) {
    CFakeWindow window;
    window.m_rect = {30, 40, 1500, 800};
    m_state.SaveWindowPlacement(window, L"WORK");
    const std::string before = ConfigText();

    window.m_rect = {0, 0, 1390, 570};
    window.m_minimized = true;
    m_state.SaveWindowPlacement(window, L"WORK");
    window.m_minimized = false;
    window.m_visible = false;
    m_state.SaveWindowPlacement(window, L"WORK");
    // Saving a window that is minimised or hidden leaves the file byte for byte as it was.
    EXPECT_EQ(ConfigText(), before);
}

}  // namespace
