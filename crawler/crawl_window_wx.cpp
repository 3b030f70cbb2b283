/*
 * Implements the crawl window's operations for a wxWidgets dialog. Location, statistics and
 * progress calls only write into m_state, and ShowChanges later draws what changed. Button, enable
 * and error calls run through m_calls on the UI thread, each first drawing the pending texts.
 */
#include "crawler/work_dlg.h"

#include <algorithm>

#include <wx/listctrl.h>
#include <wx/msgdlg.h>

#include "core/ui_text.h"
#include "ui/progress_bar.h"
#include "ui/static_menu.h"

// Window operations. The texts go to m_state and reach the controls with the
// next refresh; the rest is carried out on the UI thread and waited for, after
// the texts gathered so far, so that the window shows them in order.

void CWorkDlg::RefreshThreadList() {
    const std::wstring& idle = UiText(304);
    // Only the first m_threadCount rows are set; the rows past them keep their last text.
    for (int i = 0; i < m_controller.m_threadCount; ++i) {
        const CFetchSlot& slot = m_controller.m_slots[i];
        m_state.SetLocation(i, slot.m_busy ? slot.m_uri : idle);
    }
}

void CWorkDlg::UpdateStatistics() {
    // Counts are read through Statistics(), which holds only on the controller thread or while no
    // controller runs.
    m_state.SetStatistics(FormatStatisticsRows(m_controller.Statistics().GetRows()));
}

void CWorkDlg::SetProgressPosition(int position) {
    m_state.SetProgressPosition(position);
}
void CWorkDlg::SetProgressRange(int maximum) {
    m_state.SetProgressRange(maximum);
}
void CWorkDlg::StepProgress() {
    m_state.StepProgress();
}
void CWorkDlg::SetLocation(int row, const std::wstring& text) {
    m_state.SetLocation(row, text);
}

CStaticMenu* CWorkDlg::ButtonFor(Button button) const {
    switch (button) {
        case Button::Start:
            return m_startButton;
        case Button::Pause:
            return m_pauseButton;
        case Button::Reset:
            return m_resetButton;
        case Button::Ok:
            return m_okButton;
    }
    // Reached only for a value outside the four enumerators, which then acts on Ok.
    return m_okButton;
}

void CWorkDlg::EnableButton(Button button, bool enabled) {
    m_calls.Run([this, button, enabled] {
        ShowChanges();
        ButtonFor(button)->Enable(enabled);
    });
}

void CWorkDlg::EnableWindow(bool enabled) {
    m_calls.Run([this, enabled] {
        ShowChanges();
        Enable(enabled);
    });
}

void CWorkDlg::ReportFileError(const std::wstring& path) {
    m_calls.Run([this, path] {
        ShowChanges();
        // The message is a UI text, a space and the path, under a second UI text as caption.
        ShowError(UiText(557) + L" " + path, UiText(556));
    });
}

void CWorkDlg::ShowError(const wxString& text, const wxString& caption) {
    wxMessageBox(text, caption, wxOK | wxICON_ERROR, this);
}

void CWorkDlg::ShowChanges() {
    // Before initialization the changes stay flagged in m_state, so the first call after it draws
    // them.
    if (!m_initialized)
        return;
    const CCrawlWindowState::CChanges changes = m_state.TakeChanges();
    if (changes.IsEmpty())
        return;
    // Only cells whose text differs are written, with the list frozen meanwhile.
    auto write = [](wxListCtrl& list, const std::vector<std::pair<int, std::wstring>>& cells) {
        if (cells.empty())
            return;
        list.Freeze();
        for (const auto& [row, text] : cells) {
            // Only column 1 is written, and a row index past the list's items is skipped rather
            // than added.
            if (row < list.GetItemCount() && list.GetItemText(row, 1) != text) {
                list.SetItem(row, 1, text);
            }
        }
        list.Thaw();
    };
    write(*m_threadList, changes.m_locations);
    write(*m_statsList, changes.m_statistics);
    if (changes.m_progressRange)
        m_progress->SetRange(std::max(1, *changes.m_progressRange));
    if (changes.m_progressPosition) {
        // The position is clamped into the range just set, so -5 shows as 0 and a value past the
        // end shows as the end.
        m_progress->SetValue(std::clamp(*changes.m_progressPosition, 0, m_progress->GetRange()));
    }
}
