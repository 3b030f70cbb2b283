#pragma once

#include <memory>

#include <wx/bitmap.h>
#include <wx/window.h>

#include "core/caption_layout.h"
#include "ui/tool_tip_window.h"

// The windows' one kind of button: shows one of four prepared images (normal,
// hover, disabled, on), may work as an on/off toggle, and reports a click to its
// owner as a wxEVT_BUTTON command with its id. Painted by itself, since GTK
// buttons draw frames of their own around bitmaps.
class CStaticMenu : public wxWindow {
public:
    CStaticMenu() = default;
    CStaticMenu(wxWindow* parent, wxWindowID id);
    ~CStaticMenu() override;
    bool Create(wxWindow* parent, wxWindowID id);

    // Caption drawers: paint the caption into the images once, after the owner
    // has loaded them and before the button is first shown.
    void DrawMenuCaption(const wxString& caption, const wxColour& disabled, const wxColour& normal,
                         const wxColour& hover);
    void DrawCenteredCaption(const wxString& caption, const wxColour& disabled,
                             const wxColour& normal, const wxColour& hover);
    void DrawToggleCaption(const wxString& caption, const wxColour& on, const wxColour& normal,
                           const wxColour& hover);
    void DrawButtonCaption(const wxString& caption, const wxColour& normal, const wxColour& hover);

    // Gives the button its tooltip; later calls keep the first text.
    void SetToolTip(const wxString& text);

    // Leaves the hover state and shows the normal or on image; for owners that
    // change m_checked themselves.
    void ShowSelectedImage();

    bool Enable(bool enable = true) override;

    // The image painting shows now.
    const wxBitmap& CurrentBitmap() const { return *m_currentBitmap; }
    // The tooltip, once SetToolTip has given one.
    const CToolTip* ToolTip() const { return m_toolTip.get(); }

    // Filled and read by the owner.
    wxBitmap m_bitmapNormal;
    wxBitmap m_bitmapHover;
    wxBitmap m_bitmapDisabled;
    wxBitmap m_bitmapChecked;
    bool m_hasDisabledBitmap = false;
    bool m_toggleMode = false;
    bool m_checked = false;
    int m_hovering = 0;

protected:
    wxSize DoGetBestClientSize() const override;

private:
    void DrawCaption(CaptionStyle style, const wxString& caption,
                     std::initializer_list<std::pair<wxBitmap*, wxColour>> images);
    void Show(const wxBitmap& bitmap);
    void OnPaint(wxPaintEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);

    const wxBitmap* m_currentBitmap = &m_bitmapNormal;
    std::unique_ptr<CToolTip> m_toolTip;
    CToolTipLook m_toolTipInfo;
};
