#include "reports/missing_anchor_check.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "core/app_state.h"
#include "core/text_functions.h"
#include "platform/unicode.h"
#include "reports/check_walk.h"
#include "reports/referrer_block.h"
#include "reports/report_html.h"

namespace {

// An anchor entry is the reference, this separator and the number of the
// page holding the link.
constexpr std::wstring_view kSeparator = L"||LF||";

struct CAnchorEntry {
    std::wstring_view m_text;       // the whole entry, which orders the entries
    std::wstring_view m_reference;  // up to the first separator
    std::wstring_view m_referrer;   // after it
};

// The record's entries that hold the separator, in ascending order of their text.
std::vector<CAnchorEntry> SortedEntries(const CUrlRecord& r) {
    std::vector<CAnchorEntry> entries;
    for (const std::wstring& anchor : r.m_anchors) {
        const size_t at = anchor.find(kSeparator);
        if (at == std::wstring::npos) continue;
        const std::wstring_view text = anchor;
        entries.push_back({text, text.substr(0, at), text.substr(at + kSeparator.size())});
    }
    std::sort(entries.begin(), entries.end(), [](const CAnchorEntry& a, const CAnchorEntry& b) {
        return CompareUtf16(a.m_text, b.m_text) < 0;
    });
    return entries;
}

// The row of one run of entries with one reference: the reference, the page
// and the pages whose links ask for it.
std::wstring AnchorRow(const CAppState& state, const CUrlRecord& page,
                       std::span<const CAnchorEntry> run) {
    const auto recordAt = [&](size_t i) -> const CUrlRecord* {
        const std::optional<int> id = ParseAnchorReferrer(run[i].m_referrer);
        return id ? state.m_recordIndex.FindId(*id, state.m_records) : nullptr;
    };
    return L"<td class=\"red\">" + HtmlEscape(run.front().m_reference) + L"</td><td>" +
           CrawledLink(page.m_uri) +
           BuildReferrerBlockFor(run.size(), recordAt, true, state.m_project.m_referrerLimit) +
           L"</td></tr>\n";
}

}  // namespace

std::optional<int> ParseAnchorReferrer(std::wstring_view text) {
    size_t i = 0;
    while (i < text.size() && IsTrimSpace(text[i])) ++i;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) ++i;
    if (i == text.size() || text[i] < L'0' || text[i] > L'9') return std::nullopt;
    const int64_t n = ParseDecimal(text);
    if (n < 0 || n > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(n);
}

CCheckTally WalkMissingAnchors(const CCheckInput& input, CRowOutput rows) {
    CCheckTally tally;
    ForEachRecord(input, [&](const CUrlRecord& r) {
        if (r.m_anchors.empty()) return;
        const std::vector<CAnchorEntry> entries = SortedEntries(r);
        for (size_t start = 0; start < entries.size();) {
            size_t end = start + 1;
            while (end < entries.size() && entries[end].m_reference == entries[start].m_reference) {
                ++end;
            }
            ++tally.m_count;
            if (rows) {
                const auto run = std::span(entries).subspan(start, end - start);
                rows.Add(AnchorRow(input.m_state, r, run));
            }
            start = end;
        }
    });
    return tally;
}
