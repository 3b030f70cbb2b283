/*
 * Draws the progress bar itself. The setters keep the range at least 1 and the value within 0 to
 * range; SetValue repaints only on a change, SetRange always. OnPaint fills a framed trough and a
 * highlighted part in proportion to value over range.
 */
#include "ui/progress_bar.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/settings.h>

CProgressBar::CProgressBar(wxWindow* parent, wxWindowID id, int range, const wxSize& size)
    : wxWindow(parent, id, wxDefaultPosition, size), m_range(std::max(1, range)) {
    // The paint background style is required by wxAutoBufferedPaintDC and stops flicker from
    // erasing.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CProgressBar::OnPaint, this);
}

void CProgressBar::SetRange(int range) {
    m_range = std::max(1, range);
    m_value = std::min(m_value, m_range);
    Refresh();
}

void CProgressBar::SetValue(int value) {
    value = std::clamp(value, 0, m_range);
    if (value == m_value)
        return;
    m_value = value;
    Refresh();
}

void CProgressBar::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    wxRect all(GetClientSize());
    // A framed trough and the done part in the selection colour, each over the
    // whole height: the theme's gauge is only a few pixels high.
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
    dc.DrawRectangle(all);
    const wxRect inside = wxRect(all).Deflate(1);
    // Widening to long long keeps width times value from overflowing int; for example, inside
    // width 200 with value 30 of range 120 gives 50 pixels.
    const int done = static_cast<int>(static_cast<long long>(inside.width) * m_value / m_range);
    if (done > 0) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
        dc.DrawRectangle(inside.x, inside.y, done, inside.height);
    }
}
