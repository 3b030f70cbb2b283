#include "ui/static_menu.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include "ui/ui_fonts.h"

namespace {

// The caption set into the layout's text rectangle, measured in the font that
// draws it. Its own line breaks count as blanks: the fit alone breaks lines.
CCaptionFit FitCaptionText(const CCaptionLayout& layout, const wxString& caption) {
    wxString oneLine = caption;
    oneLine.Replace("\n", " ");
    wxBitmap probe(1, 1);
    wxMemoryDC measuring(probe);
    return FitCaption(layout, oneLine.ToStdWstring(), [&](const std::wstring& line, int cellHeight) {
        measuring.SetFont(CaptionFont(layout.face, cellHeight));
        return measuring.GetTextExtent(line).x;
    });
}

}  // namespace

CStaticMenu::CStaticMenu(wxWindow* parent, wxWindowID id) { Create(parent, id); }

CStaticMenu::~CStaticMenu() = default;

bool CStaticMenu::Create(wxWindow* parent, wxWindowID id) {
    // Painted wholly by OnPaint; nothing is erased behind it.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxWindow::Create(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE)) {
        return false;
    }
    SetCursor(wxCursor(wxCURSOR_HAND));
    Bind(wxEVT_PAINT, &CStaticMenu::OnPaint, this);
    Bind(wxEVT_ENTER_WINDOW, &CStaticMenu::OnMouseMove, this);
    Bind(wxEVT_MOTION, &CStaticMenu::OnMouseMove, this);
    Bind(wxEVT_LEAVE_WINDOW, &CStaticMenu::OnLeave, this);
    // A click is the press. The second press of a double click arrives as a
    // double-click event only, which is left alone: a double click is one click.
    Bind(wxEVT_LEFT_DOWN, &CStaticMenu::OnLeftDown, this);
    return true;
}

wxSize CStaticMenu::DoGetBestClientSize() const {
    // Like a static bitmap control, the button takes the size of its image.
    return m_bitmapNormal.IsOk() ? m_bitmapNormal.GetSize() : wxSize(1, 1);
}

void CStaticMenu::Show(const wxBitmap& bitmap) {
    m_currentBitmap = &bitmap;
    Refresh(false);
}

void CStaticMenu::ShowSelectedImage() {
    m_hovering = 0;
    Show(m_toggleMode && m_checked ? m_bitmapChecked : m_bitmapNormal);
}

void CStaticMenu::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    if (m_currentBitmap->IsOk()) {
        dc.DrawBitmap(*m_currentBitmap, 0, 0, false);
    }
}

void CStaticMenu::OnMouseMove(wxMouseEvent& event) {
    // After a click the next move over the button shows the hover image again.
    if (m_hovering != 1) {
        m_hovering = 1;
        Show(m_bitmapHover);
    }
    if (m_toolTip) {
        m_toolTip->OnPointerOver();
    }
    event.Skip();
}

void CStaticMenu::OnLeave(wxMouseEvent& event) {
    if (m_hovering == 1) {
        ShowSelectedImage();
    }
    if (m_toolTip) {
        m_toolTip->OnPointerLeft();
    }
    event.Skip();
}

void CStaticMenu::OnLeftDown(wxMouseEvent&) {
    if (m_toolTip) {
        m_toolTip->OnClicked();
    }
    if (m_toggleMode) {
        m_checked = !m_checked;
    }
    ShowSelectedImage();
    // The owner handles the click as a button command and sees the new toggle state.
    wxCommandEvent click(wxEVT_BUTTON, GetId());
    click.SetEventObject(this);
    ProcessWindowEvent(click);
}

bool CStaticMenu::Enable(bool enable) {
    const bool changed = wxWindow::Enable(enable);
    if (!enable && m_toolTip) {
        m_toolTip->Hide();
    }
    if (m_hasDisabledBitmap) {
        // Enabling shows the normal image even for a toggle that is on.
        m_hovering = 0;
        Show(enable ? m_bitmapNormal : m_bitmapDisabled);
    }
    return changed;
}

void CStaticMenu::SetToolTip(const wxString& text) {
    if (m_toolTip) {
        return;
    }
    m_toolTipInfo.fill = wxColour(255, 255, 255);
    m_toolTipInfo.text = wxColour(92, 92, 92);
    m_toolTipInfo.border = wxColour(128, 128, 128);
    m_toolTipInfo.delayMs = 500;
    m_toolTip = std::make_unique<CToolTip>(*this, text, m_toolTipInfo);
}

void CStaticMenu::DrawCaption(CaptionStyle style, const wxString& caption,
                              std::initializer_list<std::pair<wxBitmap*, wxColour>> images) {
    const wxSize size = GetClientSize();
    const CCaptionLayout layout = ComputeCaptionLayout(style, size.x, size.y);
    const CCaptionFit fit = FitCaptionText(layout, caption);
    const wxFont font = CaptionFont(layout.face, fit.fontHeight);
    wxString text = fit.lines.front();
    for (size_t i = 1; i < fit.lines.size(); ++i)
        text += "\n" + wxString(fit.lines[i]);
    const wxRect textRect(layout.textRect.left, layout.textRect.top,
                          layout.textRect.right - layout.textRect.left,
                          layout.textRect.bottom - layout.textRect.top);
    const int alignment =
        wxALIGN_CENTER_VERTICAL | (layout.centred ? wxALIGN_CENTER_HORIZONTAL : wxALIGN_LEFT);
    for (const auto& [bitmap, colour] : images) {
        if (!bitmap->IsOk()) {
            continue;
        }
        wxMemoryDC dc(*bitmap);
        dc.SetFont(font);
        dc.SetTextForeground(colour);
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        // No mnemonic processing: "&" is drawn as it stands.
        dc.DrawLabel(text, textRect, alignment);
        dc.SelectObject(wxNullBitmap);
    }
    ShowSelectedImage();
}

void CStaticMenu::DrawMenuCaption(const wxString& caption, const wxColour& disabled,
                                  const wxColour& normal, const wxColour& hover) {
    DrawCaption(CaptionStyle::kMenu, caption,
                {{&m_bitmapNormal, normal}, {&m_bitmapHover, hover}, {&m_bitmapDisabled, disabled}});
}

void CStaticMenu::DrawCenteredCaption(const wxString& caption, const wxColour& disabled,
                                      const wxColour& normal, const wxColour& hover) {
    DrawCaption(CaptionStyle::kCentered, caption,
                {{&m_bitmapNormal, normal}, {&m_bitmapHover, hover}, {&m_bitmapDisabled, disabled}});
}

void CStaticMenu::DrawToggleCaption(const wxString& caption, const wxColour& on,
                                    const wxColour& normal, const wxColour& hover) {
    DrawCaption(CaptionStyle::kToggle, caption,
                {{&m_bitmapNormal, normal}, {&m_bitmapChecked, on}, {&m_bitmapHover, hover}});
}

void CStaticMenu::DrawButtonCaption(const wxString& caption, const wxColour& normal,
                                    const wxColour& hover) {
    DrawCaption(CaptionStyle::kButton, caption, {{&m_bitmapNormal, normal}, {&m_bitmapHover, hover}});
}
