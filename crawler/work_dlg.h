#pragma once

#include <memory>
#include <string>

#include <wx/timer.h>

#include "crawler/crawl_controller.h"
#include "crawler/crawl_window_layout.h"
#include "crawler/crawl_window_ops.h"
#include "crawler/crawl_window_state.h"
#include "crawler/ui_thread_calls.h"
#include "ui/contents_disabling_dialog.h"

class CStaticMenu;
class wxGauge;
class wxListCtrl;

// Control ids of the crawl window.
enum WorkDlgId {
    kIdStartButton = 1015,
    kIdPauseButton = 1017,
    kIdResetButton = 1020,
    kIdOkButton = 1024,
    kIdThreadList = 1026,
    kIdProgress = 1027,
    kIdStatsList = 1031,
    kIdUriLabel = 1052,
};

// The crawl window: crawls the current project's website with Start, Pause
// and Reset, shows the worker slots, the statistics and the progress, and ends
// with Ok after a completed crawl. The controller thread reaches it only
// through ICrawlWindow: the texts it shows are gathered in a CCrawlWindowState
// and written into the controls a few times a second; enabling buttons and the
// window and the error message are carried out on the UI thread and waited for.
class CWorkDlg : public CContentsDisablingDialog, public ICrawlWindow {
public:
    explicit CWorkDlg(wxWindow* owner);
    // Ends a running crawl first; the URL-record list never outlives the window.
    ~CWorkDlg() override;

    // ICrawlWindow; called on the controller thread or the UI thread.
    void RefreshThreadList() override;
    void UpdateStatistics() override;
    void SetProgressPosition(int position) override;
    void SetProgressRange(int maximum) override;
    void StepProgress() override;
    void SetLocation(int row, const std::wstring& text) override;
    void SetThreadListRedraw(bool on) override {}
    void EnableButton(Button button, bool enabled) override;
    void EnableWindow(bool enabled) override;
    void ReportFileError(const std::wstring& path) override;

    // Writes what changed since the last time into the controls; the refresh
    // timer calls it.
    void ShowChanges();

    CCrawlController& Controller() { return m_controller; }
    CStaticMenu& StartButton() { return *m_startButton; }
    CStaticMenu& PauseButton() { return *m_pauseButton; }
    CStaticMenu& ResetButton() { return *m_resetButton; }
    CStaticMenu& OkButton() { return *m_okButton; }
    wxListCtrl& ThreadList() { return *m_threadList; }
    wxListCtrl& StatsList() { return *m_statsList; }
    wxGauge& Progress() { return *m_progress; }
    wxWindow& UriLabel() { return *m_uriLabel; }

protected:
    // Shows a failure the user must act on; a message box with an Ok button.
    virtual void ShowError(const wxString& text, const wxString& caption);

private:
    // Controls, texts, placement and the fresh crawl, once.
    void Initialize();
    void CreateButtons();
    void CreateLists();
    void FillThreadRows();
    void ResetCrawl();
    void RestoreColumnWidths();
    void SaveColumnWidths();
    CWorkColumnWidths ColumnWidths() const;
    void OnStartClicked();
    void OnPauseClicked();
    void OnResetClicked();
    // Stops the controller and its workers and starts the crawl over.
    void StopAndReset();
    void OnOkClicked();
    void OnCancel();
    void SavePlacementAndColumns();
    void EndDialog(int code);
    void WaitForController();
    void LayOut();
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void PaintLabel();
    CStaticMenu* ButtonFor(Button button) const;

    CStaticMenu* m_startButton = nullptr;
    CStaticMenu* m_pauseButton = nullptr;
    CStaticMenu* m_resetButton = nullptr;
    wxListCtrl* m_threadList = nullptr;
    wxGauge* m_progress = nullptr;
    wxListCtrl* m_statsList = nullptr;
    CStaticMenu* m_okButton = nullptr;
    wxWindow* m_uriLabel = nullptr;
    wxString m_uriText;
    wxTimer m_refreshTimer;
    bool m_initialized = false;
    bool m_waiting = false;
    // Declared before the controller, which calls into them until it ends.
    CCrawlWindowState m_state;
    CUiThreadCalls m_calls;
    CCrawlController m_controller;
};

// Runs the crawl window modally for the current project; true when it ended
// with Ok after a completed crawl. Otherwise the current project has been
// reset to its defaults in memory.
bool RunWorkDlg(wxWindow* owner);
