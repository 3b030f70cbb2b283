/*
 * Builds and drives the main window: a resizable dialog with image buttons, a web view that shows
 * the program's pages, and a tiled background band. The constructor only binds events.
 * InitMainWindow must run next, because it loads the shared window resources, restores the
 * placement, creates the buttons and the browser, registers the window in the application state
 * and shows the first page. Once initialisation is done, every resize lays out all controls from
 * ComputeMainWindowRects and copies those rectangles into the application state. The close box,
 * Esc and Cancel all save the placement before the window ends its modal loop or hides.
 */
#include "ui/main_dlg.h"

#include <wx/dcclient.h>

#include "core/app_state.h"
#include "pages/info_page.h"
#include "core/main_window_layout.h"
#include "core/ui_text.h"
#include "core/window_placement.h"
#include "pages/navigation.h"
#include "platform/shell_open.h"
#include "ui/image_resources.h"
#include "ui/layout_rect_wx.h"
#include "ui/placement_window_wx.h"
#include "ui/ui_fonts.h"
#include "ui/ui_resources.h"

namespace {

// Section under which the window's placement is saved and restored.
constexpr wchar_t kMainSection[] = L"WINDOW";

// The row icons of the explorer and the crawl window, in list order.
constexpr int kSmallIconIds[] = {227, 228, 229, 230, 235, 231, 232, 233,
                                 234, 236, 237, 238, 239, 240, 241};

// One row of the side menu table: the member that receives the button, its window id, its image
// ids and its caption's text id.
struct SideButton {
    CStaticMenu* CMainDlg::*member;
    int id;
    int normal;
    int hover;
    int disabled;  // 0: no disabled image
    int caption;   // UI text; 0: the image carries only a symbol
};

}  // namespace

// The 1390 by 570 size holds only until InitMainWindow restores the saved placement and sets the
// minimum size.
CMainDlg::CMainDlg()
    : wxDialog(nullptr, wxID_ANY, "Torvix Quillmere", wxDefaultPosition, wxSize(1390, 570),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMINIMIZE_BOX | wxMAXIMIZE_BOX |
                   wxCLIP_CHILDREN) {
    // OnPaint draws the background itself, so the toolkit does not erase the window first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_SIZE, &CMainDlg::OnSize, this);
    Bind(wxEVT_PAINT, &CMainDlg::OnPaint, this);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
    // A Cancel button event, should one arrive, takes the same path as the close box.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    // Esc ends the program like the close box; the window has no Cancel button
    // that the toolkit could send it to.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE) {
            OnCancel();
            return;
        }
        event.Skip();
    });
    // Enter never closes the window.
    Bind(wxEVT_BUTTON, [](wxCommandEvent&) {}, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowWebsitesPage(); }, kIdWebsitesButton);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowReportsPage(); }, kIdReportsButton);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowExplorerPage(); }, kIdExplorerButton);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowSitemapPage(); }, kIdSitemapButton);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPrintClicked(); }, kIdPrintButton);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnHelpClicked(); }, kIdHelpButton);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowInfoPage(); }, kIdInfoButton);
}

// The global pointers are cleared only while they still point at this window, so destroying
// another instance leaves a registered window's entries alone.
CMainDlg::~CMainDlg() {
    if (g_appState.m_ui.m_mainDlg == this) {
        g_appState.m_ui.m_mainDlg = nullptr;
        g_appState.m_ui.m_browser = nullptr;
        g_appState.m_ui.m_loadBackgroundBitmaps = nullptr;
    }
}

void CMainDlg::InitMainWindow() {
    // The window resources must already exist; they are dereferenced without a check.
    CUiWindowResources& resources = *g_appState.m_ui.m_windowResources;
    // The start-up configuration loads the three window backgrounds.
    g_appState.m_ui.m_loadBackgroundBitmaps = [&resources] {
        resources.m_mainBackground = LoadBitmapResource(222);
        resources.m_gridBackground = LoadBitmapResource(258);
        resources.m_workBackground = LoadBitmapResource(263);
    };
    g_appState.Initialize();
    SetIcons(LoadProgramIcons());
    // The minimum size is read from the application state after Initialize has run.
    SetMinSize(wxSize(g_appState.m_ui.m_gridMinSize.cx, g_appState.m_ui.m_gridMinSize.cy));
    CWxPlacementWindow placement(*this);
    g_appState.RestoreWindowPlacement(placement, kMainSection);
    SetCaption();
    CreateSmallIcons();
    CreateSharedFonts(resources);
    CreateSideMenu();
    m_browserControl.Create(this, kIdBrowser, PageBaseUrl(g_appState.m_paths.m_programFolder),
                            [this](const std::wstring& url) { OnBeforeNavigate2(url); });
    // The window is registered only once the browser exists, so code that reaches the browser
    // through the application state finds a created control.
    g_appState.m_ui.m_mainDlg = this;
    g_appState.m_ui.m_browser = &m_browserControl;
    // Until this flag is set, size events that arrive while the window is being built do nothing
    // in LayOut.
    m_initialized = true;
    LayOut();
    ShowWebsitesPage();
}

void CMainDlg::SetCaption() { SetTitle("Torvix Quillmere"); }

void CMainDlg::CreateSmallIcons() {
    wxImageList& icons = g_appState.m_ui.m_windowResources->m_smallIcons;
    // 16 by 16 icons with no mask; the list starts empty.
    icons.Create(16, 16, false, 0);
    for (int id : kSmallIconIds) {
        wxBitmap bitmap = LoadBitmapResource(id);
        // A missing icon still takes its place, so that the indexes stay right.
        icons.Add(bitmap.IsOk() ? bitmap : wxBitmap(16, 16, 32));
    }
}

void CMainDlg::CreateSideMenu() {
    static const SideButton buttons[] = {
        {&CMainDlg::m_websitesButton, kIdWebsitesButton, 135, 134, 136, 10},
        {&CMainDlg::m_reportsButton, kIdReportsButton, 138, 137, 139, 11},
        {&CMainDlg::m_explorerButton, kIdExplorerButton, 163, 162, 164, 12},
        {&CMainDlg::m_sitemapButton, kIdSitemapButton, 250, 249, 251, 13},
        {&CMainDlg::m_helpButton, kIdHelpButton, 132, 133, 0, 0},
        {&CMainDlg::m_printButton, kIdPrintButton, 171, 172, 0, 0},
        {&CMainDlg::m_infoButton, kIdInfoButton, 252, 253, 255, 0},
    };
    const wxColour white(255, 255, 255);
    for (const SideButton& b : buttons) {
        // Each button is created through the member pointer of its row, so the table fills
        // m_websitesButton and the other button members. As children of the window the buttons are
        // destroyed with it.
        this->*b.member = new CStaticMenu(this, b.id);
        CStaticMenu& button = *(this->*b.member);
        button.m_bitmapNormal = LoadBitmapResource(b.normal);
        button.m_bitmapHover = LoadBitmapResource(b.hover);
        if (b.disabled != 0) {
            button.m_bitmapDisabled = LoadBitmapResource(b.disabled);
            button.m_hasDisabledBitmap = true;
        }
        // Each button gets its best size here, before LayOut reads the websites and help buttons'
        // sizes.
        button.SetSize(button.GetBestSize());
        if (b.caption != 0) {
            button.DrawMenuCaption(UiText(b.caption), white, white, white);
        }
    }
}

void CMainDlg::LayOut() {
    if (!m_initialized) {
        return;
    }
    const wxSize client = GetClientSize();
    // The layout gets the client size, the websites button's width and height, and the help
    // button's width.
    const wxSize page = m_websitesButton->GetSize();
    const auto rects = ComputeMainWindowRects(client.x, client.y, page.x, page.y,
                                              m_helpButton->GetSize().x);
    CStaticMenu* const order[] = {m_websitesButton, m_reportsButton, m_explorerButton,
                                  m_sitemapButton,  m_helpButton,    m_printButton,
                                  m_infoButton};
    // The first kMainRectBrowser rectangles go to the buttons in the order of the array above; the
    // browser's rectangle comes right after them.
    for (int i = 0; i < kMainRectBrowser; ++i) {
        order[i]->SetSize(ToWxRect(rects[i]));
    }
    // The view is null when its creation failed, and then only the buttons are placed.
    if (wxWebView* view = m_browserControl.GetWebView()) {
        view->SetSize(ToWxRect(rects[kMainRectBrowser]));
    }
    for (int i = 0; i < kMainRectCount; ++i) {
        g_appState.m_layout.m_mainRects[i] = rects[i];
    }
    // Refresh repaints the background band after the size change.
    Refresh();
}

void CMainDlg::OnSize(wxSizeEvent& event) {
    // Skip lets the default size handling run as well.
    event.Skip();
    LayOut();
}

void CMainDlg::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxBitmap& tile = g_appState.m_ui.m_windowResources->m_mainBackground;
    const int width = GetClientSize().x;
    // Without the bitmap the whole client area is cleared to white.
    if (!tile.IsOk()) {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        return;
    }
    // The band is the same all the way across: the bitmap is repeated at its own size.
    for (int x = 0; x < width; x += tile.GetWidth()) {
        // For example, a tile 300 pixels wide in a client area 1390 wide is drawn at x = 0, 300,
        // 600, 900 and 1200, and the last copy is clipped.
        dc.DrawBitmap(tile, x, 0, false);
    }
}

void CMainDlg::OnCancel() {
    // The placement is saved on every close path, whether the window then ends a modal loop or
    // only hides.
    CWxPlacementWindow placement(*this);
    g_appState.SaveWindowPlacement(placement, kMainSection);
    if (IsModal()) {
        EndModal(wxID_CANCEL);
    } else {
        // The window is hidden rather than destroyed, so OnShowUiMessage can show it again.
        Hide();
    }
}

void CMainDlg::OnShowUiMessage() {
    // The window leaves the minimised and maximised states before it is shown and raised.
    if (IsIconized()) {
        Iconize(false);
    }
    if (IsMaximized()) {
        Restore();
    }
    Show();
    Raise();
}

// Single spaces go as the header and footer, which PrintBrowserPage does not use.
void CMainDlg::OnPrintClicked() { PrintBrowserPage(m_browserControl, " ", " "); }

void CMainDlg::OnHelpClicked() { ShellOpen(UiText(25)); }

// Returns null for any value that the switch does not name.
CStaticMenu* CMainDlg::PageButtonControl(PageButton button) const {
    switch (button) {
    case PageButton::kWebsites:
        return m_websitesButton;
    case PageButton::kReports:
        return m_reportsButton;
    case PageButton::kExplorer:
        return m_explorerButton;
    case PageButton::kSitemap:
        return m_sitemapButton;
    case PageButton::kInfo:
        return m_infoButton;
    }
    return nullptr;
}

void CMainDlg::ShowInfoPage() {
    const PageButton shown = PageButton::kInfo;
    // The info button is passed as the one shown page before the page is built and written.
    SetPageButtons(*this, &shown);
    g_appState.ShowHtml(BuildInfoPage());
}
