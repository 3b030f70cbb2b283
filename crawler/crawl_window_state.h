#pragma once

#include <array>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "crawler/crawl_statistics.h"

// What the crawl window shows of the crawl: the thread rows' Location texts,
// the statistics texts and the progress bar. The controller thread writes it
// at full speed; the window takes the changes a few times a second and writes
// only those into its controls, so a fast crawl never floods the UI thread.
class CCrawlWindowState {
public:
    // What changed since the last TakeChanges, each cell once with its newest text.
    struct CChanges {
        std::vector<std::pair<int, std::wstring>> m_locations;
        std::vector<std::pair<int, std::wstring>> m_statistics;
        std::optional<int> m_progressRange;
        std::optional<int> m_progressPosition;

        bool IsEmpty() const {
            return m_locations.empty() && m_statistics.empty() && !m_progressRange &&
                   !m_progressPosition;
        }
    };

    // Starts over with this many thread rows, all with the text as the window
    // put it there.
    void SetRowCount(int rows, const std::wstring& text);
    // Sets a row's Location; a text equal to the current one changes nothing.
    void SetLocation(int row, const std::wstring& text);
    void SetStatistics(const std::array<std::wstring, CCrawlStatistics::kRowCount>& texts);
    void SetProgressRange(int maximum);
    void SetProgressPosition(int position);
    void StepProgress();

    CChanges TakeChanges();

private:
    std::mutex m_lock;
    std::vector<std::wstring> m_locations;
    std::vector<bool> m_locationDirty;
    std::vector<std::wstring> m_statistics = std::vector<std::wstring>(CCrawlStatistics::kRowCount);
    std::vector<bool> m_statisticsDirty = std::vector<bool>(CCrawlStatistics::kRowCount);
    int m_range = 100;
    int m_position = 0;
    bool m_rangeDirty = false;
    bool m_positionDirty = false;
};
