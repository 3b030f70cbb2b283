/*
 * Builds and runs the explorer window: a band of image buttons described by one static table, an
 * information line, and the record list. ButtonEntries drives creation, captions and layout, tying
 * each entry to a member pointer and a layout rectangle. StartFill disables the window and hands a
 * copy of the current filter to m_fillTask; the worker's result comes back through CallAfter to
 * FinishFill, which swaps in the rows and re-enables the window. Closing saves placement and
 * column widths and frees the records, and is refused while m_busy is set.
 */
#include "explorer/grid_dlg.h"

#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include "core/app_state.h"
#include "core/ui_text.h"
#include "core/window_placement.h"
#include "explorer/grid_layout.h"
#include "explorer/grid_list_wx.h"
#include "ui/image_resources.h"
#include "ui/layout_rect_wx.h"
#include "ui/placement_window_wx.h"
#include "ui/static_menu.h"
#include "ui/ui_resources.h"

namespace {

// Section under which the window placement is saved and restored.
constexpr wchar_t kGridSection[] = L"GRID";
// The information line: 24 dialog units of the design's dialog font.
constexpr int kFilterInfoHeight = 39;

// The main window's rectangle less 50 pixels on each side, or a window of the
// minimum size when there is no main window.
wxRect InitialRect(wxWindow* owner) {
    // For example, an owner at 0,0 sized 1000 by 800 gives a rectangle at 50,50 sized 900 by 700.
    const CSize32 minimum = g_appState.m_ui.m_gridMinSize;
    if (!owner)
        return wxRect(0, 0, minimum.cx, minimum.cy);
    return owner->GetRect().Deflate(50);
}

}  // namespace

// kToggleOn starts ticked, kToggleOff starts unticked, kAction is a plain button and kLabel a
// disabled caption.
enum class CGridDlg::ButtonKind { kToggleOn, kToggleOff, kAction, kLabel };

// The member pointer lets one table create, caption and place the dialog's own fields. Caption and
// tooltip are UiText numbers, normal, hover and on are bitmap resource numbers, and a tooltip of 0
// means none.
struct CGridDlg::ButtonEntry {
    CStaticMenu* CGridDlg::*member;
    GridDlgId id;
    GridRect rect;
    ButtonKind kind;
    int caption;
    int normal;
    int hover;
    int on;  // toggles only
    int tooltip;
};

// The buttons in their order from left to right, then the group labels.
const std::vector<CGridDlg::ButtonEntry>& CGridDlg::ButtonEntries() {
    using K = ButtonKind;
    // Built once on first call and shared by every explorer; the order here is also the order of
    // creation.
    static const std::vector<ButtonEntry> entries = {
        {&CGridDlg::m_internalToggle, kIdGridInternal, kGridRectInternal, K::kToggleOn, 514, 183,
         182, 184, 620},
        {&CGridDlg::m_externalToggle, kIdGridExternal, kGridRectExternal, K::kToggleOn, 515, 180,
         179, 181, 621},
        {&CGridDlg::m_okToggle, kIdGridOk, kGridRectOk, K::kToggleOn, 516, 189, 188, 190, 622},
        {&CGridDlg::m_redirectToggle, kIdGridRedirect, kGridRectRedirect, K::kToggleOn, 517, 192,
         191, 193, 623},
        {&CGridDlg::m_clientErrorToggle, kIdGridClientError, kGridRectClientError, K::kToggleOn,
         518, 186, 185, 187, 624},
        {&CGridDlg::m_serverErrorToggle, kIdGridServerError, kGridRectServerError, K::kToggleOn,
         519, 196, 195, 197, 625},
        {&CGridDlg::m_htmlOnlyToggle, kIdGridHtmlOnly, kGridRectHtmlOnly, K::kToggleOff, 549, 211,
         210, 212, 631},
        {&CGridDlg::m_resetButton, kIdGridReset, kGridRectReset, K::kAction, 520, 201, 200, 0, 626},
        {&CGridDlg::m_searchButton, kIdGridSearch, kGridRectSearch, K::kAction, 521, 203, 202, 0,
         627},
        {&CGridDlg::m_linkInButton, kIdGridLinkIn, kGridRectLinkIn, K::kAction, 524, 205, 204, 0,
         628},
        {&CGridDlg::m_linkOutButton, kIdGridLinkOut, kGridRectLinkOut, K::kAction, 525, 207, 206, 0,
         629},
        {&CGridDlg::m_closeSearchButton, kIdGridCloseSearch, kGridRectCloseSearch, K::kAction, 522,
         199, 198, 0, 630},
        {&CGridDlg::m_exportTxtButton, kIdGridExportTxt, kGridRectExportTxt, K::kAction, 554, 214,
         215, 0, 632},
        {&CGridDlg::m_exportCsvButton, kIdGridExportCsv, kGridRectExportCsv, K::kAction, 558, 217,
         216, 0, 633},
        {&CGridDlg::m_filterLabel, kIdGridFilterLabel, kGridRectFilterLabel, K::kLabel, 636, 256,
         256, 0, 0},
        {&CGridDlg::m_searchLabel, kIdGridSearchLabel, kGridRectSearchLabel, K::kLabel, 637, 259,
         259, 0, 0},
        {&CGridDlg::m_exportLabel, kIdGridExportLabel, kGridRectExportLabel, K::kLabel, 638, 259,
         259, 0, 0},
    };
    return entries;
}
CGridDlg::CGridDlg(wxWindow* owner)
    : CContentsDisablingDialog(owner, wxID_ANY, UiText(500) + L" - " + g_appState.m_project.m_name,
                               wxDefaultPosition, wxDefaultSize,
                               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMINIMIZE_BOX |
                                   wxMAXIMIZE_BOX | wxCLIP_CHILDREN) {
    // With this style the toolkit erases no background; OnPaint draws the button band.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetIcons(LoadProgramIcons());
    // The buttons must exist first: CreateList and LayOut take the internal toggle's size as their
    // unit.
    CreateButtons();
    m_filterInfo = new wxPanel(this, kIdGridFilterInfo);
    m_filterInfo->SetBackgroundColour(wxColour(245, 245, 245));
    m_filterInfoText =
        new wxStaticText(m_filterInfo, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                         wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    m_filterInfoText->SetForegroundColour(wxColour(32, 32, 32));
    if (const CUiWindowResources* resources = g_appState.m_ui.m_windowResources) {
        m_filterInfoText->SetFont(resources->m_gridLabelFont);
    }
    // Setting the current text again re-centres it vertically whenever the panel is resized.
    m_filterInfo->Bind(wxEVT_SIZE,
                       [this](wxSizeEvent&) { SetFilterInfo(FilterInfo().ToStdWstring()); });
    CreateList();
    // LayOut does nothing until this is set, so sizing before every control exists cannot touch
    // null pointers.
    m_laidOut = true;
    // The minimum comes first: the window cannot be smaller on screen, and the
    // default place centres the size it really has.
    SetMinSize(wxSize(g_appState.m_ui.m_gridMinSize.cx, g_appState.m_ui.m_gridMinSize.cy));
    SetSize(InitialRect(owner));
    CWxPlacementWindow placement(*this);
    // Restored after the default size, so a saved placement overrides it.
    g_appState.RestoreWindowPlacement(placement, kGridSection);
    LayOut();
    DrawCaptions();

    // Bound only after the first layout, so the explicit LayOut above is the one that places the
    // controls at start.
    BindEvents();

    // Every explorer starts with the URI column marked ascending; the rows
    // are not sorted until a header is clicked.
    g_appState.m_gridSortAscending = true;
    g_appState.m_gridSortColumn = 0;
    m_list->ShowSortIndicator(0, true);
    // True makes the worker read the result file before building the first view.
    StartFill(true);
}

void CGridDlg::BindEvents() {
    // Skip lets the toolkit's own size handling run as well.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        LayOut();
    });
    Bind(wxEVT_PAINT, &CGridDlg::OnPaint, this);
    Bind(wxEVT_CHAR_HOOK, &CGridDlg::OnCharHook, this);
    // A close that can be vetoed is refused during a fill; one that cannot still does nothing,
    // because CloseExplorer also returns while busy.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        if (m_busy && event.CanVeto()) {
            event.Veto();
            return;
        }
        CloseExplorer();
    });
    // Each filter toggle only refills; its ticked state is read back by CurrentFilter.
    for (int id : {kIdGridInternal, kIdGridExternal, kIdGridOk, kIdGridRedirect, kIdGridClientError,
                   kIdGridServerError, kIdGridHtmlOnly}) {
        Bind(
            wxEVT_BUTTON, [this](wxCommandEvent&) { StartFill(false); }, id);
    }
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnResetClicked(); }, kIdGridReset);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnSearchClicked(); }, kIdGridSearch);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCloseSearchClicked(); }, kIdGridCloseSearch);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnLinkClicked(true); }, kIdGridLinkIn);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnLinkClicked(false); }, kIdGridLinkOut);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnExportTxtClicked(); }, kIdGridExportTxt);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnExportCsvClicked(); }, kIdGridExportCsv);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnCopyUri(); }, kIdMenuCopyUri);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnOpenUri(); }, kIdMenuOpenUri);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnLinkClicked(true); }, kIdMenuLinkIn);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnLinkClicked(false); }, kIdMenuLinkOut);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnSearchClicked(); }, kIdMenuSearch);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnCloseSearchClicked(); }, kIdMenuCloseSearch);
}

// Waits for a worker still running, since destroying a joinable std::thread calls std::terminate.
CGridDlg::~CGridDlg() { m_fillTask.Join(); }

// Labels reuse their normal image as the disabled one because DrawCaptions disables them; toggles
// get their ticked image and starting state. Each button is sized to its best size, which LayOut
// later reads as the button size.
void CGridDlg::CreateButtons() {
    for (const ButtonEntry& entry : ButtonEntries()) {
        auto* button = new CStaticMenu(this, entry.id);
        this->*entry.member = button;
        button->m_bitmapNormal = LoadBitmapResource(entry.normal);
        button->m_bitmapHover = LoadBitmapResource(entry.hover);
        if (entry.kind == ButtonKind::kLabel) {
            button->m_bitmapDisabled = LoadBitmapResource(entry.normal);
            button->m_hasDisabledBitmap = true;
        } else if (entry.kind != ButtonKind::kAction) {
            button->m_bitmapChecked = LoadBitmapResource(entry.on);
            button->m_toggleMode = true;
            button->m_checked = entry.kind == ButtonKind::kToggleOn;
        }
        button->SetSize(button->GetBestSize());
    }
}

void CGridDlg::DrawCaptions() {
    const wxColour white(255, 255, 255);
    for (const ButtonEntry& entry : ButtonEntries()) {
        // The table's member pointer reaches the button created for this entry in CreateButtons.
        CStaticMenu& button = *(this->*entry.member);
        const wxString caption = UiText(entry.caption);
        switch (entry.kind) {
            case ButtonKind::kToggleOn:
            case ButtonKind::kToggleOff:
                button.DrawToggleCaption(caption, white, white, white);
                break;
            case ButtonKind::kAction:
                button.DrawButtonCaption(caption, white, white);
                break;
            case ButtonKind::kLabel:
                button.DrawCenteredCaption(caption, wxColour(234, 175, 32), white,
                                           wxColour(135, 144, 17));
                // Labels show their disabled image and take no mouse input.
                button.Enable(false);
                break;
        }
        // Labels have tooltip 0 and so get none.
        if (entry.tooltip != 0)
            button.SetToolTip(UiText(entry.tooltip));
    }
}

// The image list is set only when window resources exist; without them the list shows no icons.
void CGridDlg::CreateList() {
    m_list = new CGridListCtrl(this, kIdGridList, m_rows);
    if (CUiWindowResources* resources = g_appState.m_ui.m_windowResources) {
        m_list->SetFont(resources->m_gridFont);
        // Shared with the crawl window; the list does not own it.
        m_list->SetImageList(&resources->m_smallIcons, wxIMAGE_LIST_SMALL);
    }
    // kGridColumns gives widths in toolbar-button units, so the internal toggle's width is the
    // unit; widths saved in the config file take the place of the computed ones.
    const int unit = m_internalToggle->GetSize().x;
    const auto widths =
        ReadColumnWidths(g_appState.m_paths.m_configFile, InitialColumnWidths(unit));
    for (int i = 0; i < kGridColumnCount; ++i) {
        m_list->AppendColumn(UiText(kGridColumns[i].headerText),
                             kGridColumns[i].alignRight ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT,
                             widths[i]);
    }
    // A header click sorts, activating a row opens its address, and the context menu offers the
    // row commands.
    m_list->Bind(wxEVT_LIST_COL_CLICK,
                 [this](wxListEvent& event) { OnHeaderItemClick(event.GetColumn()); });
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnOpenUri(); });
    m_list->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent&) { OnListRightClick(); });
}

void CGridDlg::LayOut() {
    if (!m_laidOut)
        return;
    const wxSize client = GetClientSize();
    const wxSize button = m_internalToggle->GetSize();
    // ComputeGridRects gets the client size, the button size, the label height and the 39-pixel
    // information line.
    const auto rects = ComputeGridRects(client.x, client.y, button.x, button.y,
                                        m_filterLabel->GetBestSize().y, kFilterInfoHeight);
    for (const ButtonEntry& entry : ButtonEntries())
        (this->*entry.member)->SetSize(ToWxRect(rects[entry.rect]));
    m_filterInfo->SetSize(ToWxRect(rects[kGridRectFilterInfo]));
    m_list->SetSize(ToWxRect(rects[kGridRectList]));
    // The rectangles are also copied into g_appState.m_layout, shared state outside this dialog.
    for (int i = 0; i < kGridRectCount; ++i)
        g_appState.m_layout.m_gridRects[i] = rects[i];
    // Repaints the tiled band for the new width.
    Refresh();
}

CStaticMenu& CGridDlg::Button(GridDlgId id) {
    for (const ButtonEntry& entry : ButtonEntries()) {
        if (entry.id == id)
            return *(this->*entry.member);
    }
    // An id with no table entry falls back to the reset button.
    return *m_resetButton;
}

// A snapshot by value of the toggles, phrases and link views, so a worker never reads the
// controls.
CGridFilter CGridDlg::CurrentFilter() const {
    CGridFilter filter;
    filter.m_internal = m_internalToggle->m_checked;
    filter.m_external = m_externalToggle->m_checked;
    filter.m_ok = m_okToggle->m_checked;
    filter.m_redirect = m_redirectToggle->m_checked;
    filter.m_clientError = m_clientErrorToggle->m_checked;
    filter.m_serverError = m_serverErrorToggle->m_checked;
    filter.m_htmlOnly = m_htmlOnlyToggle->m_checked;
    filter.m_searchUri = m_searchUri;
    filter.m_searchTitle = m_searchTitle;
    filter.m_searchDescription = m_searchDescription;
    filter.m_linkInUri = m_linkInUri;
    filter.m_linkOutUri = m_linkOutUri;
    return filter;
}

void CGridDlg::StartFill(bool loadFirst) {
    // A request while a fill runs is dropped, not queued.
    if (m_busy)
        return;
    // The worker gets its own copy of the filter; the window stays disabled,
    // so neither the record list nor the rows on show change until it is done.
    m_busy = true;
    Disable();
    const CGridFilter filter = CurrentFilter();
    // The callback runs on the worker thread; CallAfter posts FinishFill to the UI thread, so
    // controls and m_rows change only there. The filter is copied into each lambda so it outlives
    // StartFill for the information line.
    m_fillTask.Start(g_appState, filter, loadFirst,
                     [this, filter](std::optional<std::vector<const CUrlRecord*>> rows) {
                         CallAfter([this, rows = std::move(rows), filter]() mutable {
                             FinishFill(std::move(rows), filter);
                         });
                     });
}

void CGridDlg::FinishFill(std::optional<std::vector<const CUrlRecord*>> rows,
                          const CGridFilter& filter) {
    // The worker has already delivered its result, so this returns quickly and leaves the thread
    // unjoinable, which the next Start requires.
    m_fillTask.Join();
    // An empty result means the worker failed; the old rows and information line stay.
    if (rows) {
        SetFilterInfo(BuildFilterInfo(g_appState.m_project.m_uri, filter));
        m_rows = std::move(*rows);
        m_list->ShowRows();
    }
    m_busy = false;
    Enable();
}

void CGridDlg::SetFilterInfo(const std::wstring& text) {
    // A label control takes "&" as a mnemonic mark; the text has it doubled.
    m_filterInfoText->SetLabel(text);
    // Centres the label vertically: a panel 39 pixels high and a label 15 high give a top of 12.
    const wxSize line = m_filterInfo->GetClientSize();
    const int height = m_filterInfoText->GetBestSize().y;
    m_filterInfoText->SetSize(0, (line.y - height) / 2, line.x, height);
}

wxString CGridDlg::FilterInfo() const {
    return m_filterInfoText->GetLabel();
}

void CGridDlg::CloseExplorer() {
    if (m_busy)
        return;
    // Refused while busy, so placement and widths are saved only from a finished window.
    CWxPlacementWindow placement(*this);
    g_appState.SaveWindowPlacement(placement, kGridSection);
    std::array<int, kGridColumnCount> widths{};
    for (int i = 0; i < kGridColumnCount; ++i)
        widths[i] = m_list->GetColumnWidth(i);
    SaveColumnWidths(g_appState.m_paths.m_configFile, widths);
    // The list lets go of the records before they are freed.
    m_rows.clear();
    m_list->ShowRows();
    g_appState.FreeRecords();
    // RunGridDlg shows the dialog modally, so this normally ends the modal loop; otherwise the
    // window is only hidden.
    if (IsModal()) {
        EndModal(wxID_CANCEL);
    } else {
        Hide();
    }
}

void CGridDlg::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const CUiWindowResources* resources = g_appState.m_ui.m_windowResources;
    const int width = GetClientSize().x;
    // Without resources or a valid bitmap the whole client area is cleared to white instead.
    if (!resources || !resources->m_gridBackground.IsOk()) {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        return;
    }
    // The band behind the buttons: the bitmap repeated at its own size.
    const wxBitmap& tile = resources->m_gridBackground;
    // For example, a width of 700 and a tile 256 wide draws tiles at 0, 256 and 512.
    for (int x = 0; x < width; x += tile.GetWidth())
        dc.DrawBitmap(tile, x, 0, false);
}

void CGridDlg::OnCharHook(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    // Enter closes the explorer as Esc does.
    if (key == WXK_ESCAPE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
        if (!m_busy)
            CloseExplorer();
        return;
    }
    event.Skip();
}
