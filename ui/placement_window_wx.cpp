#include "ui/placement_window_wx.h"

#include <algorithm>

#include <wx/display.h>

#include "ui/window_position_gtk.h"

CRect32 CWxPlacementWindow::GetWindowRect() const {
    const wxRect r = m_window.GetRect();
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

void CWxPlacementWindow::MoveWindow(const CRect32& rect, bool restored) {
    const wxRect screen = wxDisplay().GetGeometry();
    wxPoint origin(rect.left, rect.top);
    if (!restored) {
        // A default place centres the window on the primary screen; one wider
        // or higher than the screen keeps its title bar and its left edge on
        // it, as a window manager would keep them.
        origin.x = std::max(origin.x, screen.x);
        origin.y = std::max(origin.y, screen.y);
    }
    m_window.SetSize(origin.x, origin.y, rect.right - rect.left, rect.bottom - rect.top,
                     wxSIZE_ALLOW_MINUS_ONE);
    // A restored place is the user's choice: the window manager must not pick
    // another. A default place that does not fit the screen is left to the
    // window manager to fit.
    const wxRect placed = m_window.GetRect();
    if (restored || screen.Contains(placed)) {
        KeepPlacementWhenMapped(m_window, placed, restored);
    }
}

CScreenMetrics CWxPlacementWindow::GetScreenMetrics() const {
    CScreenMetrics metrics;
    const wxRect primary = wxDisplay().GetGeometry();
    metrics.primaryWidth = primary.width;
    metrics.primaryHeight = primary.height;
    wxRect all;
    for (unsigned i = 0; i < wxDisplay::GetCount(); ++i) {
        all.Union(wxDisplay(i).GetGeometry());
    }
    metrics.virtualWidth = all.width;
    metrics.virtualHeight = all.height;
    return metrics;
}
