/*
 * Adapts a wx top-level window to IPlacementWindow: state queries and Maximize forward to the
 * toolkit, while rectangle, move and screen metrics convert between CRect32 and wx geometry. It
 * holds a reference, so the window must outlive it.
 */
#pragma once

#include <wx/toplevel.h>

#include "core/window_placement.h"

// Window placement over a wx top-level window.
class CWxPlacementWindow : public IPlacementWindow {
public:
    explicit CWxPlacementWindow(wxTopLevelWindow& window) : m_window(window) {}

    CRect32 GetWindowRect() const override;
    void MoveWindow(const CRect32& rect, bool restored) override;
    void Maximize() override { m_window.Maximize(true); }
    bool IsVisible() const override { return m_window.IsShown(); }
    bool IsMinimized() const override { return m_window.IsIconized(); }
    bool IsMaximized() const override { return m_window.IsMaximized(); }
    CScreenMetrics GetScreenMetrics() const override;

private:
    wxTopLevelWindow& m_window;
};
