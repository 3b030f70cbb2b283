#pragma once

#include <string>
#include <string_view>

#include "core/app_state.h"

// Primary-screen and virtual-screen sizes in pixels.
struct CScreenMetrics {
    int primaryWidth = 0;
    int primaryHeight = 0;
    int virtualWidth = 0;
    int virtualHeight = 0;
};

// Where a window goes: its rectangle, then maximised or not; restored when
// the rectangle is the stored one (the user's own placement), not a default.
struct CPlacement {
    CRect32 rect;
    bool maximised = false;
    bool restored = false;

    bool operator==(const CPlacement&) const = default;
};

// What placement needs of a top-level window; the window library implements it.
class IPlacementWindow {
public:
    virtual ~IPlacementWindow() = default;
    // The window rectangle with its frame, in screen coordinates.
    virtual CRect32 GetWindowRect() const = 0;
    // Restored: the rectangle is where the user left the window.
    virtual void MoveWindow(const CRect32& rect, bool restored) = 0;
    virtual void Maximize() = 0;
    virtual bool IsVisible() const = 0;
    virtual bool IsMinimized() const = 0;
    virtual bool IsMaximized() const = 0;
    virtual CScreenMetrics GetScreenMetrics() const = 0;
};

// The rectangle 1, 1, 1, 1 stands for a maximised window.
inline bool IsMaximisedMarker(const CRect32& r) {
    return r.left == 1 && r.top == 1 && r.right == 1 && r.bottom == 1;
}

// Where a window of the current size goes, given the rectangle stored for its
// section (all zero when none was stored).
CPlacement ComputeRestorePlacement(std::wstring_view section, const CRect32& stored,
                                   const CScreenMetrics& screen, int currentWidth,
                                   int currentHeight);
