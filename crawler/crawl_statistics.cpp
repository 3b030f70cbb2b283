/*
 * Keeps the crawl statistics as running sums. Apply adds a record's share with sign +1 or takes it
 * out with -1. Count rebuilds the sums by walking a linked list of records. GetRows lays the sums
 * out in the window's row order, and FormatStatisticsRows turns them into grouped texts.
 */
#include "crawler/crawl_statistics.h"

#include "core/text_functions.h"
#include "core/url_record.h"

namespace {

// Index of the status range 200-299 .. 500-599 holding the code; -1 for any other.
int StatusRange(int statusCode) {
    // Example: 404 gives 4 - 2 = 2, the 4xx slot. 199, 600 and 0 give -1 and land in no range.
    if (statusCode < 200 || statusCode > 599)
        return -1;
    return statusCode / 100 - 2;
}

}  // namespace

void CCrawlStatistics::Apply(const CUrlRecord& r, int sign) {
    m_total += sign;
    if (r.m_done)
        m_done += sign;
    // The side is chosen once here, so the status ranges and the failure count below go to the
    // same side as the internal or external count.
    CSide& side = r.m_external ? m_externalSide : m_internalSide;
    if (r.m_external) {
        m_external += sign;
    } else {
        m_internal += sign;
        // Internal bytes count only done records, while the HTML/CSS sum below counts internal
        // records whether done or not.
        if (r.m_done)
            m_internalBytes += sign * r.m_size;
        // The content type is kept lower case, so a plain search suffices.
        if (r.m_contentType.find(L"text/html") != std::wstring::npos ||
            r.m_contentType.find(L"text/css") != std::wstring::npos) {
            m_htmlCssBytes += sign * r.m_size;
        }
    }
    if (const int range = StatusRange(r.m_statusCode); range >= 0)
        side.m_byRange[range] += sign;
    // A record with several errors still counts as one failed fetch.
    if (r.m_errorCount > 0)
        side.m_failed += sign;
}

CCrawlStatistics CCrawlStatistics::Count(const CUrlRecord* first) {
    CCrawlStatistics statistics;
    for (const CUrlRecord* r = first; r; r = r->m_next)
        statistics.Add(*r);
    return statistics;
}

CCrawlStatistics::Rows CCrawlStatistics::GetRows() const {
    const CSide& in = m_internalSide;
    const CSide& ex = m_externalSide;
    // Remaining is not stored; it is total minus done, so it cannot drift from the other two.
    return {m_total,         m_done,         m_total - m_done, m_internal,      m_external,
            m_internalBytes, m_htmlCssBytes, in.m_byRange[0],  in.m_byRange[1], in.m_byRange[2],
            in.m_byRange[3], in.m_failed,    ex.m_byRange[0],  ex.m_byRange[1], ex.m_byRange[2],
            ex.m_byRange[3], ex.m_failed};
}

std::array<std::wstring, CCrawlStatistics::kRowCount> FormatStatisticsRows(
    const CCrawlStatistics::Rows& rows) {
    std::array<std::wstring, CCrawlStatistics::kRowCount> texts;
    for (int i = 0; i < CCrawlStatistics::kRowCount; ++i)
        texts[i] = FormatGroupedInt64(rows[i]);
    return texts;
}
