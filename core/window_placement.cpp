/*
 * Decides where a top-level window reopens and records where it was. Restore reads the four stored
 * edges, passes them with the screen and current sizes to ComputeRestorePlacement, moves the
 * window there and maximises it on the marker. Save writes the edges, or the 1,1,1,1 marker for a
 * maximised window, but skips hidden or minimised windows.
 */
#include "core/window_placement.h"

#include "platform/ini.h"

namespace {

// Smallest stored size taken as a position, for all three windows alike.
constexpr int kMinStoredWidth = 1390;
constexpr int kMinStoredHeight = 570;

CRect32 DefaultRect(std::wstring_view section, const CScreenMetrics& screen, int width,
                    int height) {
    // The main window fills the primary screen less 100 pixels at left and right, 25 at top and 50
    // at bottom.
    if (section == L"WINDOW") {
        return {100, 25, screen.primaryWidth - 100, screen.primaryHeight - 50};
    }
    // Other windows are centred at their current size with one pixel added on each side: on a
    // 1920-wide screen an 800-wide window gets left 559 and right 1361.
    const int left = (screen.primaryWidth - width) / 2;
    const int top = (screen.primaryHeight - height) / 2;
    return {left - 1, top - 1, left + width + 1, top + height + 1};
}

bool IsAcceptable(const CRect32& r, const CScreenMetrics& screen) {
    // A position that starts beyond the virtual screen is refused; this test is skipped when that
    // size is unknown (zero).
    if (screen.virtualWidth > 0 && screen.virtualHeight > 0 &&
        (r.left > screen.virtualWidth || r.top > screen.virtualHeight)) {
        return false;
    }
    // An all-zero rectangle, read when nothing was stored, fails the size test and so gives the
    // default.
    return r.left >= 0 && r.top >= 0 && r.right - r.left >= kMinStoredWidth &&
           r.bottom - r.top >= kMinStoredHeight;
}

}  // namespace

CPlacement ComputeRestorePlacement(std::wstring_view section, const CRect32& stored,
                                   const CScreenMetrics& screen, int currentWidth,
                                   int currentHeight) {
    const CRect32 fallback = DefaultRect(section, screen, currentWidth, currentHeight);
    if (IsMaximisedMarker(stored)) {
        return {fallback, true};
    }
    if (IsAcceptable(stored, screen)) {
        return {stored, false, true};
    }
    return {fallback, false, false};
}

void CAppState::RestoreWindowPlacement(IPlacementWindow& window, const std::wstring& section) {
    const std::wstring& ini = m_paths.m_configFile;
    const CRect32 stored{IniReadInt(section, L"LEFT", 0, ini), IniReadInt(section, L"TOP", 0, ini),
                         IniReadInt(section, L"RIGHT", 0, ini),
                         IniReadInt(section, L"BOTTOM", 0, ini)};
    const CRect32 current = window.GetWindowRect();
    const CPlacement placement =
        ComputeRestorePlacement(section, stored, window.GetScreenMetrics(),
                                current.right - current.left, current.bottom - current.top);
    window.MoveWindow(placement.rect, placement.restored);
    if (placement.maximised) {
        window.Maximize();
    }
}

void CAppState::SaveWindowPlacement(IPlacementWindow& window, const std::wstring& section) {
    if (!window.IsVisible() || window.IsMinimized()) {
        return;
    }
    const CRect32 r = window.IsMaximized() ? CRect32{1, 1, 1, 1} : window.GetWindowRect();
    // Results are ignored: a placement that cannot be saved is simply not remembered.
    IniWriteStrings(section,
                    {{L"TOP", std::to_wstring(r.top)},
                     {L"BOTTOM", std::to_wstring(r.bottom)},
                     {L"LEFT", std::to_wstring(r.left)},
                     {L"RIGHT", std::to_wstring(r.right)}},
                    m_paths.m_configFile);
}
