/*
 * Holds the newest text of each display cell under one mutex, with a dirty flag per cell. Setters
 * on the controller thread store a value and flag it only when it differs. TakeChanges on the UI
 * thread hands over each flagged cell once and clears its flag, so a cell written many times
 * between takes reaches the window only with its last text.
 */
#include "crawler/crawl_window_state.h"

void CCrawlWindowState::SetRowCount(int rows, const std::wstring& text) {
    std::lock_guard lock(m_lock);
    // A negative count gives no rows, and no row is flagged because the window already shows this
    // text.
    m_locations.assign(rows > 0 ? rows : 0, text);
    m_locationDirty.assign(m_locations.size(), false);
}

void CCrawlWindowState::SetLocation(int row, const std::wstring& text) {
    std::lock_guard lock(m_lock);
    // Rows outside the current count are ignored, including any before SetRowCount.
    if (row < 0 || static_cast<size_t>(row) >= m_locations.size())
        return;
    if (m_locations[row] == text)
        return;
    m_locations[row] = text;
    m_locationDirty[row] = true;
}

void CCrawlWindowState::SetStatistics(
    const std::array<std::wstring, CCrawlStatistics::kRowCount>& texts) {
    std::lock_guard lock(m_lock);
    for (size_t i = 0; i < texts.size(); ++i) {
        if (m_statistics[i] == texts[i])
            continue;
        m_statistics[i] = texts[i];
        m_statisticsDirty[i] = true;
    }
}

void CCrawlWindowState::SetProgressRange(int maximum) {
    std::lock_guard lock(m_lock);
    // A new range always restarts at 0 and flags both values, even when the maximum is unchanged.
    m_range = maximum;
    m_position = 0;
    m_rangeDirty = true;
    m_positionDirty = true;
}

void CCrawlWindowState::SetProgressPosition(int position) {
    std::lock_guard lock(m_lock);
    if (position == m_position)
        return;
    m_position = position;
    m_positionDirty = true;
}

void CCrawlWindowState::StepProgress() {
    std::lock_guard lock(m_lock);
    // A step past the end starts over, as a progress bar's step does.
    m_position = m_position + 1 > m_range ? 0 : m_position + 1;
    m_positionDirty = true;
}

CCrawlWindowState::CChanges CCrawlWindowState::TakeChanges() {
    std::lock_guard lock(m_lock);
    CChanges changes;
    // Rows come out in ascending order, each at most once.
    for (size_t i = 0; i < m_locations.size(); ++i) {
        if (!m_locationDirty[i])
            continue;
        changes.m_locations.emplace_back(static_cast<int>(i), m_locations[i]);
        m_locationDirty[i] = false;
    }
    for (size_t i = 0; i < m_statistics.size(); ++i) {
        if (!m_statisticsDirty[i])
            continue;
        changes.m_statistics.emplace_back(static_cast<int>(i), m_statistics[i]);
        m_statisticsDirty[i] = false;
    }
    if (m_rangeDirty)
        changes.m_progressRange = m_range;
    if (m_positionDirty)
        changes.m_progressPosition = m_position;
    // Both flags clear even when only one was reported.
    m_rangeDirty = m_positionDirty = false;
    return changes;
}
