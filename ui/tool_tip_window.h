#pragma once

#include <wx/colour.h>
#include <wx/string.h>
#include <wx/timer.h>

class wxPopupWindow;
class wxWindow;

// The look and timing of a tooltip.
struct CToolTipLook {
    wxColour fill = *wxWHITE;
    wxColour text = *wxBLACK;
    wxColour border = *wxBLACK;
    // How long the pointer rests over the owner before the tip shows; the
    // tip goes again after ten times as long.
    int delayMs = 500;
};

// A tooltip drawn by the program itself (the desktop's tooltips take the
// theme's colours): a small popup below the pointer with a one-pixel border.
// The owner reports the pointer; the tip goes away on a click, when the
// pointer leaves and whenever a modal dialog opens.
class CToolTip {
public:
    CToolTip(wxWindow& owner, const wxString& text, const CToolTipLook& look);
    ~CToolTip();
    CToolTip(const CToolTip&) = delete;
    CToolTip& operator=(const CToolTip&) = delete;

    // The pointer entered or moved over the owner: the delay starts again.
    void OnPointerOver();
    // The pointer left the owner.
    void OnPointerLeft();
    // The owner was clicked: the tip stays away until the pointer leaves.
    void OnClicked();
    void Hide();

    bool IsShown() const;
    const wxString& Text() const { return m_text; }
    // The popup while the tip is shown, else null.
    wxPopupWindow* Window() const { return m_window; }

private:
    void Show();
    void Paint();

    wxWindow& m_owner;
    wxString m_text;
    CToolTipLook m_look;
    wxPopupWindow* m_window = nullptr;
    wxTimer m_showTimer;
    wxTimer m_hideTimer;
    bool m_suppressed = false;
};
