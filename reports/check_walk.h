#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "core/app_state.h"
#include "reports/report_check.h"

// The walks the checks share.

// True when the record's Content-Type names HTML (a case-sensitive test).
inline bool HasHtmlType(const CUrlRecord& r) {
    return r.m_contentType.find(L"text/html") != std::wstring::npos;
}

// A page of the page checks: an internal record with a checksum whose
// Content-Type names HTML.
inline bool IsHtmlPage(const CUrlRecord& r) {
    return !r.m_external && !r.m_checksum.empty() && HasHtmlType(r);
}

// The keys a check has counted or listed already. The keys are views into the
// records, which the walk does not change.
class CListedKeys {
public:
    // True when the key was not listed yet; it is listed from now on.
    bool Add(std::wstring_view key) { return m_keys.insert(key).second; }

private:
    std::unordered_set<std::wstring_view> m_keys;
};

// Calls visit(record) for each record in list order. The records ahead are
// fetched into the cache early: they lie scattered in memory.
template <typename Visit>
void ForEachRecord(const CCheckInput& input, Visit&& visit) {
    constexpr size_t kAhead = 16;
    const std::vector<const CUrlRecord*>& records = input.m_records;
    const size_t n = records.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) __builtin_prefetch(records[i + kAhead]);
        if (i + kAhead / 2 < n) __builtin_prefetch(records[i + kAhead / 2]->m_contentType.data());
        visit(*records[i]);
    }
}

// One walk in list order: every record that selects(record) takes is counted
// and, when rows is given, gets the row that row(record) formats.
template <typename Selects, typename Row>
CCheckTally WalkRecords(const CCheckInput& input, CRowOutput rows, Selects&& selects, Row&& row) {
    CCheckTally tally;
    ForEachRecord(input, [&](const CUrlRecord& r) {
        if (!selects(r)) return;
        ++tally.m_count;
        if (rows) rows.Add(row(r));
    });
    return tally;
}

// The same for the page checks that count a page once however many addresses
// it has: a selected record whose checksum is listed already is passed over.
template <typename Selects, typename Row>
CCheckTally WalkPagesOnce(const CCheckInput& input, CRowOutput rows, Selects&& selects, Row&& row) {
    CListedKeys listed;
    return WalkRecords(
        input, rows,
        [&](const CUrlRecord& r) { return selects(r) && listed.Add(r.m_checksum); }, row);
}
