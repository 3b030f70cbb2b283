/*
 * Implements the program's own tooltip: every CToolTip joins a shared set while it lives, so one
 * modal-dialog hook, created with the first tip, can hide them all. The owner's pointer reports
 * restart a one-shot show timer unless the tip is suppressed or already up. Show builds a
 * borderless popup sized to the text, places it below the pointer on that display, and starts a
 * hide timer; when that fires the tip is suppressed until the pointer leaves. Hide stops both
 * timers and destroys the popup.
 */
#include "ui/tool_tip_window.h"

#include <algorithm>
#include <set>

#include <wx/dcbuffer.h>
#include <wx/display.h>
#include <wx/modalhook.h>
#include <wx/popupwin.h>
#include <wx/settings.h>

namespace {

// Room between the text and the border, and between the pointer and the tip.
constexpr int kPaddingX = 4;
constexpr int kPaddingY = 2;
constexpr int kBelowPointer = 20;

// Holds each constructed tip until its destructor erases it; the modal hook walks this set.
std::set<CToolTip*>& LiveToolTips() {
    static std::set<CToolTip*> tips;
    return tips;
}

// Every tip goes away when a modal dialog opens, whatever opened it.
class CHideTipsOnModal : public wxModalDialogHook {
public:
    CHideTipsOnModal() { Register(); }

protected:
    // Returning wxID_NONE lets the dialog show as usual; only the tips are hidden.
    int Enter(wxDialog*) override {
        for (CToolTip* tip : LiveToolTips()) {
            tip->Hide();
        }
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

wxFont TipFont() {
    return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
}

// The display under a point, or the primary one.
wxRect DisplayAt(const wxPoint& point) {
    const int index = wxDisplay::GetFromPoint(point);
    return index == wxNOT_FOUND ? wxDisplay().GetGeometry()
                                : wxDisplay(unsigned(index)).GetGeometry();
}

}  // namespace

CToolTip::CToolTip(wxWindow& owner, const wxString& text, const CToolTipLook& look)
    : m_owner(owner), m_text(text), m_look(look) {
    // Built and registered once, on the first tip's construction, and kept for the program's life.
    static CHideTipsOnModal hook;
    LiveToolTips().insert(this);
    m_showTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Show(); });
    // The tip is suppressed after this timeout, so further pointer moves do not bring it back
    // until OnPointerLeft clears the flag.
    m_hideTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        Hide();
        m_suppressed = true;
    });
}

CToolTip::~CToolTip() {
    LiveToolTips().erase(this);
    Hide();
}

void CToolTip::OnPointerOver() {
    if (m_suppressed || IsShown()) {
        return;
    }
    m_showTimer.StartOnce(m_look.delayMs);
}

void CToolTip::OnPointerLeft() {
    Hide();
    m_suppressed = false;
}

void CToolTip::OnClicked() {
    Hide();
    m_suppressed = true;
}

bool CToolTip::IsShown() const {
    return m_window != nullptr;
}

void CToolTip::Hide() {
    // Both timers are stopped first, so a pending show cannot reopen the tip just hidden.
    m_showTimer.Stop();
    m_hideTimer.Stop();
    if (m_window) {
        m_window->Hide();
        m_window->Destroy();
        m_window = nullptr;
    }
}

void CToolTip::Show() {
    // No tip for a button that cannot take input now.
    if (!m_owner.IsShownOnScreen() || !m_owner.IsEnabled()) {
        return;
    }
    m_window = new wxPopupWindow(&m_owner, wxBORDER_NONE);
    m_window->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_window->SetFont(TipFont());
    wxCoord width = 0;
    wxCoord height = 0;
    m_window->GetTextExtent(m_text, &width, &height);
    // The text, the padding on each side and a one-pixel border on each side: text of 60 by 15
    // gives 70 by 21.
    const wxSize size(width + 2 * kPaddingX + 2, height + 2 * kPaddingY + 2);
    // Below the pointer, kept on its display.
    const wxPoint pointer = wxGetMousePosition();
    wxPoint place = pointer + wxPoint(0, kBelowPointer);
    const wxRect screen = DisplayAt(pointer);
    // Clamped to the display: with x from 0 to 1919, a width of 70 and the pointer at 1900, x
    // becomes min(1900, 1850) = 1850; max comes last, so a tip wider than the display starts at
    // its left edge.
    place.x = std::max(screen.x, std::min(place.x, screen.GetRight() + 1 - size.x));
    place.y = std::max(screen.y, std::min(place.y, screen.GetBottom() + 1 - size.y));
    m_window->SetSize(wxRect(place, size));
    m_window->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { Paint(); });
    m_window->Show();
    m_hideTimer.StartOnce(10 * m_look.delayMs);
}

void CToolTip::Paint() {
    wxAutoBufferedPaintDC dc(m_window);
    const wxSize size = m_window->GetClientSize();
    dc.SetPen(wxPen(m_look.border));
    dc.SetBrush(wxBrush(m_look.fill));
    dc.DrawRectangle(wxPoint(0, 0), size);
    dc.SetFont(TipFont());
    dc.SetTextForeground(m_look.text);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // Offset by the padding plus one for the border pixel.
    dc.DrawText(m_text, kPaddingX + 1, kPaddingY + 1);
}
