#pragma once

#include <wx/window.h>

// A smooth progress bar that fills the whole of its rectangle. The toolkit's
// own gauge draws its theme's thin bar in the middle of whatever height it
// is given.
class CProgressBar : public wxWindow {
public:
    CProgressBar(wxWindow* parent, wxWindowID id, int range, const wxSize& size);

    void SetRange(int range);
    int GetRange() const { return m_range; }
    // Kept within 0 .. range.
    void SetValue(int value);
    int GetValue() const { return m_value; }

    // It shows progress only; the keyboard goes elsewhere.
    bool AcceptsFocus() const override { return false; }

private:
    void OnPaint(wxPaintEvent& event);

    int m_range;
    int m_value = 0;
};
