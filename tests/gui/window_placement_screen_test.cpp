#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include <gtk/gtk.h>
#include <wx/display.h>

#include "core/app_state.h"
#include "crawler/work_dlg.h"
#include "explorer/grid_dlg.h"
#include "gui_test_support.h"
#include "platform/ini.h"
#include "real_input.h"
#include "ui/main_dlg.h"
#include "ui/ui_resources.h"

// Rectangles in failure messages.
static void PrintTo(const wxRect& r, std::ostream* out) {
    *out << r.x << "," << r.y << " " << r.width << "x" << r.height;
}
static void PrintTo(const CRect32& r, std::ostream* out) {
    *out << r.left << "," << r.top << " - " << r.right << "," << r.bottom;
}

namespace {

// The window's frame as the X server has it: the window manager's frame when
// there is one, else the window itself.
wxRect FrameOnScreen(wxTopLevelWindow& window) {
    GdkRectangle r{};
    gdk_window_get_frame_extents(gtk_widget_get_window(window.GetHandle()), &r);
    return wxRect(r.x, r.y, r.width, r.height);
}

wxRect ToWx(const CRect32& r) {
    return wxRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

CRect32 StoredRect(const std::wstring& section) {
    const std::wstring& ini = g_appState.m_paths.m_configFile;
    return {IniReadInt(section, L"LEFT", 0, ini), IniReadInt(section, L"TOP", 0, ini),
            IniReadInt(section, L"RIGHT", 0, ini), IniReadInt(section, L"BOTTOM", 0, ini)};
}

void Store(const std::wstring& section, const CRect32& r) {
    IniWriteStrings(section,
                    {{L"TOP", std::to_wstring(r.top)},
                     {L"BOTTOM", std::to_wstring(r.bottom)},
                     {L"LEFT", std::to_wstring(r.left)},
                     {L"RIGHT", std::to_wstring(r.right)}},
                    g_appState.m_paths.m_configFile);
}

enum class Kind { kMain, kCrawl, kExplorer };

struct PlacementCase {
    const char* name;
    Kind kind;
    CRect32 stored;
    CRect32 expected{};  // where the window opens; all zero: at the stored rectangle
};

// Each window is opened over a stored placement, closed and opened again; the
// X server must show its frame at the stored rectangle both times. Run on a
// screen wider than the windows' minimum, with and without a window manager.
class WindowPlacementScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_appState.m_ui.m_windowResources = &m_resources;
        m_main = OpenMain();
        g_appState.NewProject();
        g_appState.m_project.m_uri = L"http://127.0.0.1:9/";
        g_appState.m_project.m_name = L"Placed";
    }
    void TearDown() override {
        if (m_main) {
            m_main->Destroy();
        }
        PumpEvents(100);
        g_appState.ResetProject();
        g_appState.m_ui.m_windowResources = nullptr;
    }
    CMainDlg* OpenMain() {
        auto* main = new CMainDlg;
        main->InitMainWindow();
        return main;
    }
    // Opens a window of the kind over the stored rectangle, not modally.
    wxTopLevelWindow* Open(Kind kind) {
        switch (kind) {
            case Kind::kMain:
                m_main->Destroy();
                PumpEvents(100);
                m_main = OpenMain();
                return m_main;
            case Kind::kCrawl:
                ShowMain();
                return new CWorkDlg(m_main);
            case Kind::kExplorer:
                ShowMain();
                return new CGridDlg(m_main);
        }
        return nullptr;
    }
    // The crawl window and the explorer open over the main window on screen,
    // 1440 x 700 pixels, after a dialog of a fixed size (as the website editor
    // before a crawl): its frame differs from theirs.
    void ShowMain() {
        m_main->SetSize(wxRect(100, 100, 1440, 700));
        m_main->Show();
        ASSERT_TRUE(WaitUntil([this] { return m_main->IsShownOnScreen(); }));
        wxDialog fixed(m_main, wxID_ANY, "Fixed", wxDefaultPosition, wxSize(400, 200));
        fixed.Show();
        ASSERT_TRUE(WaitUntil([&fixed] { return fixed.IsShownOnScreen(); }));
        PumpEvents(300);
        fixed.Hide();
    }
    static std::wstring Section(Kind kind) {
        return kind == Kind::kMain ? L"WINDOW" : kind == Kind::kCrawl ? L"WORK" : L"GRID";
    }
    // Shows the window and waits until its frame has settled where expected.
    static void ShowAndExpectFrame(wxTopLevelWindow& window, const wxRect& expected) {
        window.Show();
        ASSERT_TRUE(WaitUntil([&window] { return window.IsShownOnScreen(); }));
        WaitUntil([&] { return FrameOnScreen(window) == expected; }, 3000);
        PumpEvents(300);
        EXPECT_EQ(FrameOnScreen(window), expected);
    }
    static void CloseByUser(wxTopLevelWindow& window) {
        ClickCloseBox(window);
        ASSERT_TRUE(WaitUntil([&window] { return !window.IsShown(); }));
    }

    CUiWindowResources m_resources;
    CMainDlg* m_main = nullptr;
};

TEST_F(WindowPlacementScreenTest, EachWindowComesBackAtItsStoredRectangle) {
    // A window manager keeps a window wider than the screen on it, wherever it
    // was stored; the test runs on a wide screen of its own (QUILLMERE_WIDE_SCREEN).
    const wxRect screen = wxDisplay().GetGeometry();
    if (!std::getenv("QUILLMERE_WIDE_SCREEN")) {
        GTEST_SKIP() << "runs on the wide screen of its own test entries";
    }
    ASSERT_GE(screen.width, 1800);
    const PlacementCase cases[] = {
        {"main window at its first-start place", Kind::kMain, {100, 25, 1520, 825}},
        {"main window at the origin", Kind::kMain, {0, 0, 1500, 800}},
        {"crawl window", Kind::kCrawl, {300, 120, 1700, 760}},
        {"crawl window at the origin", Kind::kCrawl, {0, 0, 1450, 700}},
        {"explorer", Kind::kExplorer, {250, 90, 1680, 750}},
        {"explorer at the origin", Kind::kExplorer, {0, 0, 1400, 600}},
        // 100 pixels less than the main window is below the minimum width: the
        // minimum (1390) is centred and grown by one pixel on each side.
        {"explorer without a stored place", Kind::kExplorer, {}, {264, 239, 1656, 841}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring section = Section(c.kind);
        Store(section, c.stored);
        const CRect32 expected = c.expected == CRect32{} ? c.stored : c.expected;
        for (int opening = 0; opening < 2; ++opening) {
            SCOPED_TRACE(opening == 0 ? "first opening" : "opened again");
            wxTopLevelWindow* window = Open(c.kind);
            ShowAndExpectFrame(*window, ToWx(expected));
            if (opening == 0) {
                SaveScreenshot(*window, std::string("placed_") + c.name);
            }
            CloseByUser(*window);
            EXPECT_EQ(StoredRect(section), expected);
            if (window != m_main) {
                window->Destroy();
                PumpEvents(100);
            }
        }
    }
}

}  // namespace
