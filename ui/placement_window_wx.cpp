#include "ui/placement_window_wx.h"

#include <wx/display.h>

#include "ui/window_position_gtk.h"

CRect32 CWxPlacementWindow::GetWindowRect() const {
    const wxRect r = m_window.GetRect();
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

void CWxPlacementWindow::MoveWindow(const CRect32& rect, bool restored) {
    m_window.SetSize(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                     wxSIZE_ALLOW_MINUS_ONE);
    // A restored place is the user's choice: the window manager must not pick
    // another. A default place may be fitted to the screen by it.
    KeepPlacementWhenMapped(m_window, m_window.GetRect(), restored);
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
