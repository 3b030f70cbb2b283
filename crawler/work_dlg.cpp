/*
 * Builds the crawl window: four bitmap buttons, a thread list, a statistics list, a painted
 * address label and a progress bar, all placed by ComputeWorkWindowRects on each resize. The
 * controller reaches the window through m_calls, whose wake posts RunPending to the UI thread with
 * CallAfter. While m_waiting is set, the button handlers and closing do nothing. Otherwise each
 * handler first waits out a running controller, pumping its queued calls and UI events, and then
 * acts. A timer calls ShowChanges every kRefreshMs. Destruction resets any running controller,
 * waits for it and frees the crawl records.
 */
#include "crawler/work_dlg.h"

#include <chrono>
#include <thread>

#include <wx/dcbuffer.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>

#include "core/app_state.h"
#include "core/ui_text.h"
#include "ui/image_resources.h"
#include "ui/layout_rect_wx.h"
#include "ui/placement_window_wx.h"
#include "ui/static_menu.h"
#include "ui/ui_resources.h"

namespace {

constexpr wchar_t kWorkSection[] = L"WORK";
// A few refreshes a second read as live; more would only cost the crawl.
constexpr int kRefreshMs = 200;
// Label and progress bar heights of the window's template, in pixels.
constexpr int kLabelHeight = 49;
constexpr int kProgressHeight = 20;
// The crawl window's background is painted in strips of this width.
constexpr int kBackgroundStrip = 100;

const wxColour kLabelBackground(245, 245, 245);
const wxColour kLabelText(112, 128, 144);

struct ButtonSpec {
    // A pointer to member lets one loop create every button and store it in its own field.
    CStaticMenu* CWorkDlg::*member;
    int id;
    int normal;
    int hover;
    int disabled;
    int caption;
    int tooltip;  // 0: none
};

// Dereferences the window resources of the global app state, so they must exist before the dialog
// is built.
CUiWindowResources& Resources() {
    return *g_appState.m_ui.m_windowResources;
}

}  // namespace

CWorkDlg::CWorkDlg(wxWindow* owner)
    : CContentsDisablingDialog(owner, wxID_ANY, "Work", wxDefaultPosition, wxSize(1328, 705),
                               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMINIMIZE_BOX |
                                   wxMAXIMIZE_BOX | wxCLIP_CHILDREN),
      m_calls([this] { CallAfter([this] { m_calls.RunPending(); }); }),
      m_controller(g_appState, *this) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_SIZE, &CWorkDlg::OnSize, this);
    Bind(wxEVT_PAINT, &CWorkDlg::OnPaint, this);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        // Closing is vetoed while a wait is pumping events or while the dialog is disabled.
        // OnCancel makes the same check and would return without closing anyway.
        if (m_waiting || !IsEnabled()) {
            event.Veto();
            return;
        }
        OnCancel();
    });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    // Esc closes like the close box; the dialog has no Cancel button to send it to.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE) {
            // Close raises wxEVT_CLOSE_WINDOW, so Esc goes through the same veto and cancel path
            // as the close box.
            Close();
            return;
        }
        event.Skip();
    });
    // Enter does nothing in this window.
    Bind(
        wxEVT_BUTTON, [](wxCommandEvent&) {}, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnStartClicked(); }, kIdStartButton);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnPauseClicked(); }, kIdPauseButton);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnResetClicked(); }, kIdResetButton);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOkClicked(); }, kIdOkButton);
    m_refreshTimer.SetOwner(this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ShowChanges(); });
    // Initialize runs after every handler is bound. LayOut and OnPaint do nothing until it sets
    // m_initialized near its end.
    Initialize();
}

CWorkDlg::~CWorkDlg() {
    // Stopping the timer first keeps ShowChanges from running during teardown.
    m_refreshTimer.Stop();
    if (m_controller.IsControllerRunning()) {
        m_controller.RequestReset();
        // Only the controller's own calls are run here: the window is going away.
        while (m_controller.IsControllerRunning()) {
            m_calls.RunPending();
            // The short sleep keeps this loop from spinning while the controller ends.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // This is reached whether or not a controller was running, so the controller's wait always
    // comes before the records are freed.
    m_controller.WaitForController();
    std::lock_guard lock(g_appState.m_recordsLock);
    g_appState.FreeRecords();
}

void CWorkDlg::Initialize() {
    SetIcons(LoadProgramIcons());
    CreateButtons();
    SetTitle(UiText(300) + L" - " + g_appState.m_project.m_name);
    CreateLists();
    RestoreColumnWidths();
    // FillThreadRows reads m_threadCount back, so the count is set on the controller first.
    m_controller.SetThreadCount(g_appState.m_project.m_threads);
    FillThreadRows();
    // The label is a plain window with no text of its own; PaintLabel draws m_uriText on it.
    m_uriLabel = new wxWindow(this, kIdUriLabel, wxDefaultPosition, wxSize(600, kLabelHeight));
    m_uriLabel->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_uriLabel->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintLabel(); });
    m_uriText = UiText(332) + L" " + g_appState.m_project.m_uri;
    m_progress = new wxGauge(this, kIdProgress, 100, wxDefaultPosition,
                             wxSize(600, kProgressHeight), wxGA_HORIZONTAL | wxGA_SMOOTH);
    SetLocation(0, UiText(328) + L" " + g_appState.m_project.m_uri);
    SetMinSize(wxSize(g_appState.m_ui.m_workMinSize.cx, g_appState.m_ui.m_workMinSize.cy));
    CWxPlacementWindow placement(*this);
    g_appState.RestoreWindowPlacement(placement, kWorkSection);
    // The crawl is reset and the statistics filled before m_initialized is set. ShowChanges and
    // LayOut come after, since LayOut returns early until then.
    ResetCrawl();
    UpdateStatistics();
    m_initialized = true;
    ShowChanges();
    LayOut();
    m_refreshTimer.Start(kRefreshMs);
}

void CWorkDlg::CreateButtons() {
    // Each row holds: the field, the id, the normal, hover and disabled bitmap resources, the
    // caption text id, and the tooltip text id.
    static const ButtonSpec buttons[] = {
        {&CWorkDlg::m_startButton, kIdStartButton, 155, 153, 151, 333, 324},
        {&CWorkDlg::m_pauseButton, kIdPauseButton, 149, 147, 146, 334, 325},
        {&CWorkDlg::m_resetButton, kIdResetButton, 161, 160, 159, 335, 326},
        {&CWorkDlg::m_okButton, kIdOkButton, 167, 166, 165, 303, 0},
    };
    const wxColour white(255, 255, 255);
    const wxColour grey(102, 102, 102);
    for (const ButtonSpec& b : buttons) {
        this->*b.member = new CStaticMenu(this, b.id);
        CStaticMenu& button = *(this->*b.member);
        button.m_bitmapNormal = LoadBitmapResource(b.normal);
        button.m_bitmapHover = LoadBitmapResource(b.hover);
        button.m_bitmapDisabled = LoadBitmapResource(b.disabled);
        button.m_hasDisabledBitmap = true;
        button.SetSize(button.GetBestSize());
        button.DrawMenuCaption(UiText(b.caption), grey, white, white);
        if (b.tooltip != 0)
            button.SetToolTip(UiText(b.tooltip));
    }
}

void CWorkDlg::CreateLists() {
    const long style = wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxLC_NO_SORT_HEADER |
                       wxLC_SINGLE_SEL | wxBORDER_THEME;
    // Initial widths come from the start button's client width, so CreateButtons must run before
    // this.
    const CWorkColumnWidths widths = InitialWorkColumnWidths(m_startButton->GetClientSize().x);
    m_threadList = new wxListCtrl(this, kIdThreadList, wxDefaultPosition, wxSize(500, 100), style);
    m_statsList = new wxListCtrl(this, kIdStatsList, wxDefaultPosition, wxSize(500, 100), style);
    for (wxListCtrl* list : {m_threadList, m_statsList}) {
        list->SetFont(Resources().m_workListFont);
        list->SetImageList(&Resources().m_smallIcons, wxIMAGE_LIST_SMALL);
    }
    m_threadList->InsertColumn(0, UiText(301), wxLIST_FORMAT_LEFT, widths[0]);
    m_threadList->InsertColumn(1, UiText(302), wxLIST_FORMAT_LEFT, widths[1]);
    m_statsList->InsertColumn(0, UiText(305), wxLIST_FORMAT_LEFT, widths[2]);
    m_statsList->InsertColumn(1, UiText(306), wxLIST_FORMAT_RIGHT, widths[3]);
    // Row i is labelled with UI text 307 + i, one consecutive text id per statistics row; row 0
    // gets 307.
    for (int i = 0; i < CCrawlStatistics::kRowCount; ++i) {
        m_statsList->InsertItem(i, UiText(307 + i), 0);
    }
}

void CWorkDlg::FillThreadRows() {
    const int rows = m_controller.m_threadCount;
    for (int i = 0; i < rows; ++i) {
        m_threadList->InsertItem(i, wxString::Format("%d", i + 1), 1);
        m_threadList->SetItem(i, 1, UiText(304));
    }
    // m_state gets the same row count and starting text as the list rows just inserted.
    m_state.SetRowCount(rows, UiText(304));
}

void CWorkDlg::ResetCrawl() {
    m_controller.ResetCrawl();
}

CWorkColumnWidths CWorkDlg::ColumnWidths() const {
    return {m_threadList->GetColumnWidth(0), m_threadList->GetColumnWidth(1),
            m_statsList->GetColumnWidth(0), m_statsList->GetColumnWidth(1)};
}

void CWorkDlg::RestoreColumnWidths() {
    // The current widths go in by reference, and whatever comes back is applied: indices 0 and 1
    // to the thread list, 2 and 3 to the statistics list.
    CWorkColumnWidths widths = ColumnWidths();
    RestoreWorkColumnWidths(widths, g_appState.m_paths.m_configFile);
    m_threadList->SetColumnWidth(0, widths[0]);
    m_threadList->SetColumnWidth(1, widths[1]);
    m_statsList->SetColumnWidth(0, widths[2]);
    m_statsList->SetColumnWidth(1, widths[3]);
}

void CWorkDlg::SaveColumnWidths() {
    SaveWorkColumnWidths(ColumnWidths(), g_appState.m_paths.m_configFile);
}

void CWorkDlg::LayOut() {
    // Size events can arrive before Initialize has created the children, for example when the
    // placement is restored.
    if (!m_initialized)
        return;
    const wxSize client = GetClientSize();
    const wxSize button = m_startButton->GetClientSize();
    const wxSize ok = m_okButton->GetClientSize();
    const auto rects =
        ComputeWorkWindowRects({client.x, client.y, button.x, button.y, m_progress->GetSize().y,
                                ok.x, ok.y, m_uriLabel->GetSize().y});
    // This order must match the rect order of ComputeWorkWindowRects, which indices such as
    // kWorkRectStart also follow.
    wxWindow* const order[kWorkRectCount] = {m_startButton, m_pauseButton, m_resetButton,
                                             m_threadList,  m_statsList,   m_progress,
                                             m_okButton,    m_uriLabel};
    for (int i = 0; i < kWorkRectCount; ++i) {
        const CRect32& r = rects[i];
        order[i]->SetSize(ToWxRect(r));
        // OnPaint reads these stored rects back to find the button row.
        g_appState.m_layout.m_workRects[i] = r;
    }
    Refresh();
}

void CWorkDlg::OnSize(wxSizeEvent& event) {
    event.Skip();
    LayOut();
}

void CWorkDlg::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    if (!m_initialized)
        return;
    const wxBitmap& band = Resources().m_workBackground;
    const CRect32& start = g_appState.m_layout.m_workRects[kWorkRectStart];
    if (!band.IsOk())
        return;
    // Only the band of the button row; lists, label and progress bar paint themselves.
    const int width = GetClientSize().x;
    // The clip limits painting to the start button's row. The strip repeats every kBackgroundStrip
    // pixels, so a client 1000 pixels wide takes 10 copies at x = 0, 100, ..., 900.
    dc.SetClippingRegion(0, start.top, width, start.bottom - start.top);
    const wxBitmap strip = band.GetSubBitmap(
        wxRect(0, 0, std::min(kBackgroundStrip, band.GetWidth()), band.GetHeight()));
    for (int x = 0; x < width; x += kBackgroundStrip)
        dc.DrawBitmap(strip, x, start.top, false);
}

void CWorkDlg::PaintLabel() {
    wxAutoBufferedPaintDC dc(m_uriLabel);
    dc.SetBackground(wxBrush(kLabelBackground));
    dc.Clear();
    dc.SetFont(Resources().m_workTitleFont);
    dc.SetTextForeground(kLabelText);
    dc.DrawLabel(m_uriText, wxRect(m_uriLabel->GetClientSize()), wxALIGN_CENTRE);
}

// Buttons and closing; UI thread.

void CWorkDlg::WaitForController() {
    // m_waiting makes the button handlers and closing return at once for any event dispatched
    // during this loop.
    m_waiting = true;
    // The controller's window operations need this thread: run them while
    // waiting, and keep the window painted (no user input meanwhile).
    while (m_controller.IsControllerRunning()) {
        m_calls.RunPending();
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
            loop->YieldFor(wxEVT_CATEGORY_UI);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Once the loop sees the controller stopped, its own wait completes the ending before
    // ShowChanges shows the final state.
    m_controller.WaitForController();
    m_waiting = false;
    ShowChanges();
}

void CWorkDlg::OnStartClicked() {
    if (m_waiting)
        return;
    // Start comes back on while the last controller is still ending.
    WaitForController();
    m_controller.Start();
}

void CWorkDlg::OnPauseClicked() {
    if (m_waiting)
        return;
    m_controller.Pause();
}

void CWorkDlg::OnResetClicked() {
    if (m_waiting)
        return;
    StopAndReset();
}

void CWorkDlg::StopAndReset() {
    // The reset request comes before the wait, so a running crawl is asked to end rather than
    // waited on until it finishes.
    m_controller.RequestReset();
    WaitForController();
    ResetCrawl();
    UpdateStatistics();
    ShowChanges();
}

void CWorkDlg::OnOkClicked() {
    if (m_waiting)
        return;
    WaitForController();
    SavePlacementAndColumns();
    EndDialog(wxID_OK);
}

void CWorkDlg::OnCancel() {
    if (m_waiting || !IsEnabled())
        return;
    // Unlike OK, cancelling also resets the crawl and then the project in the app state.
    StopAndReset();
    SavePlacementAndColumns();
    g_appState.ResetProject();
    EndDialog(wxID_CANCEL);
}

void CWorkDlg::SavePlacementAndColumns() {
    CWxPlacementWindow placement(*this);
    g_appState.SaveWindowPlacement(placement, kWorkSection);
    SaveColumnWidths();
}

void CWorkDlg::EndDialog(int code) {
    // EndModal applies only to a modal dialog; shown modelessly, the code is stored and the window
    // is hidden instead.
    if (IsModal()) {
        EndModal(code);
    } else {
        SetReturnCode(code);
        Hide();
    }
}

bool RunWorkDlg(wxWindow* owner) {
    // The dialog lives on the stack, so its destructor runs when this returns, ending any
    // controller and freeing the records.
    CWorkDlg dialog(owner);
    return dialog.ShowModal() == wxID_OK;
}
