#pragma once

#include <array>
#include <cstdint>
#include <string>

struct CUrlRecord;

// The crawl window's seventeen statistics rows, kept as running counts: the
// controller takes a record's share out before changing it and puts it back
// after, so a pass need not walk the whole list.
class CCrawlStatistics {
public:
    static constexpr int kRowCount = 17;
    using Rows = std::array<int64_t, kRowCount>;

    // Counts a record as it is now.
    void Add(const CUrlRecord& record) { Apply(record, 1); }
    // Takes back what Add counted for a record in the same state.
    void Remove(const CUrlRecord& record) { Apply(record, -1); }
    void Clear() { *this = CCrawlStatistics(); }

    // The counts of a whole list, by walking it.
    static CCrawlStatistics Count(const CUrlRecord* first);

    // The row values in row order: total, processed, remaining, internal,
    // external, the two byte sums, then the four status ranges and the failed
    // fetches of the internal and of the external records.
    Rows GetRows() const;

    bool operator==(const CCrawlStatistics&) const = default;

private:
    // Counts of one side (internal or external).
    struct CSide {
        int64_t m_byRange[4] = {};  // 2xx, 3xx, 4xx, 5xx
        int64_t m_failed = 0;
        bool operator==(const CSide&) const = default;
    };

    void Apply(const CUrlRecord& record, int sign);

    int64_t m_total = 0;
    int64_t m_done = 0;
    int64_t m_internal = 0;
    int64_t m_external = 0;
    int64_t m_internalBytes = 0;
    int64_t m_htmlCssBytes = 0;
    CSide m_internalSide;
    CSide m_externalSide;
};

// The rows' texts as the window shows them: digits grouped in threes with the
// UI language's separator.
std::array<std::wstring, CCrawlStatistics::kRowCount> FormatStatisticsRows(
    const CCrawlStatistics::Rows& rows);
