#include "reports/duplicate_checks.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/text_functions.h"
#include "reports/check_walk.h"
#include "reports/report_html.h"

namespace {

constexpr uint32_t kNone = UINT32_MAX;

using NameSet = std::unordered_set<std::wstring_view>;

// How one duplicate check pairs records. A pair is an earlier record A and a
// later record B with the same compared value.
struct CDuplicateRule {
    std::wstring_view (*m_value)(const CUrlRecord& r);
    // The tests on A alone.
    bool (*m_startsPair)(const CUrlRecord& a);
    // The tests on the pair before the page rule.
    bool (*m_pairQualifies)(const CUrlRecord& a, const CUrlRecord& b);
    bool m_appliesDefaultNames;
    // What a record is listed by: its address or its checksum.
    std::wstring_view (*m_key)(const CUrlRecord& r);
    std::wstring (*m_row)(const CUrlRecord& r);
};

// The address up to its first "?": the query does not make another page.
std::wstring_view CutAddress(const CUrlRecord& r) {
    const std::wstring_view uri = r.m_uri;
    return uri.substr(0, uri.find(L'?'));
}

// "folder/" names the same page as "folder/" + a default page name.
bool IsFolderOf(std::wstring_view folder, std::wstring_view page, const NameSet& names) {
    return folder.ends_with(L'/') && page.starts_with(folder) &&
           names.contains(page.substr(folder.size()));
}

bool NameSamePage(std::wstring_view a, std::wstring_view b, const NameSet* names) {
    if (a == b) return true;
    return names && (IsFolderOf(a, b, *names) || IsFolderOf(b, a, *names));
}

std::wstring DuplicateRow(std::wstring_view firstColumnHtml, const CUrlRecord& r) {
    std::wstring row = L"<td class=\"red\">";
    row += firstColumnHtml;
    return row + L"</td><td>" + CrawledLink(r.m_uri) + L"</td></tr>\n";
}

// The records in list order, each linked to the next one with the same
// compared value, so that a record meets only the later records of its group.
struct CValueGroups {
    const std::vector<const CUrlRecord*>& m_records;
    std::vector<uint32_t> m_next;
    std::vector<bool> m_isGrouped;
};

CValueGroups GroupByValue(const CCheckInput& input, const CDuplicateRule& rule) {
    CValueGroups groups{input.m_records, {}, {}};
    const size_t n = groups.m_records.size();
    groups.m_next.assign(n, kNone);
    groups.m_isGrouped.assign(n, false);
    std::unordered_map<std::wstring_view, uint32_t> lastOfValue;
    for (uint32_t i = 0; i < n; ++i) {
        const std::wstring_view value = rule.m_value(*groups.m_records[i]);
        if (value.empty()) continue;
        const auto [last, isFirst] = lastOfValue.try_emplace(value, i);
        if (isFirst) continue;
        groups.m_next[last->second] = i;
        groups.m_isGrouped[last->second] = groups.m_isGrouped[i] = true;
        last->second = i;
    }
    return groups;
}

// Visits the pairs in list order of A and then of B, and counts (or writes)
// A and then B of each qualifying pair unless its key is listed already.
CCheckTally WalkDuplicates(const CCheckInput& input, std::wstring* rows,
                           const CDuplicateRule& rule) {
    const CValueGroups groups = GroupByValue(input, rule);
    const size_t n = groups.m_records.size();
    // Keys and cut addresses of the grouped records; no other record can pair.
    std::vector<uint32_t> keyOf(n, kNone);
    std::vector<std::wstring_view> cutOf(n);
    std::unordered_map<std::wstring_view, uint32_t> keyIds;
    for (uint32_t i = 0; i < n; ++i) {
        if (!groups.m_isGrouped[i]) continue;
        const CUrlRecord& r = *groups.m_records[i];
        keyOf[i] = keyIds.try_emplace(rule.m_key(r), static_cast<uint32_t>(keyIds.size()))
                       .first->second;
        cutOf[i] = CutAddress(r);
    }
    NameSet names;
    for (const std::wstring& name : input.m_state.m_project.m_homePageNames) names.insert(name);
    const NameSet* pageNames = rule.m_appliesDefaultNames ? &names : nullptr;

    CCheckTally tally;
    std::vector<bool> listed(keyIds.size(), false);
    const auto handle = [&](uint32_t i) {
        if (listed[keyOf[i]]) return;
        listed[keyOf[i]] = true;
        ++tally.m_count;
        if (rows) *rows += rule.m_row(*groups.m_records[i]);
    };
    for (uint32_t a = 0; a < n; ++a) {
        if (!groups.m_isGrouped[a] || !rule.m_startsPair(*groups.m_records[a])) continue;
        for (uint32_t b = groups.m_next[a]; b != kNone; b = groups.m_next[b]) {
            // A pair whose two keys are listed writes nothing, whatever it is.
            if (listed[keyOf[a]] && listed[keyOf[b]]) continue;
            if (!rule.m_pairQualifies(*groups.m_records[a], *groups.m_records[b]) ||
                NameSamePage(cutOf[a], cutOf[b], pageNames)) {
                continue;
            }
            handle(a);
            handle(b);
        }
    }
    return tally;
}

bool ChecksumsDiffer(const CUrlRecord& a, const CUrlRecord& b) {
    return a.m_checksum != b.m_checksum;
}

const CDuplicateRule kContentRule = {
    [](const CUrlRecord& r) -> std::wstring_view { return r.m_checksum; },
    [](const CUrlRecord& a) { return !a.m_external && HasHtmlType(a); },
    // Pages that declare one canonical address say they are one page.
    [](const CUrlRecord& a, const CUrlRecord& b) {
        return a.m_canonical.empty() || b.m_canonical != a.m_canonical;
    },
    true,
    [](const CUrlRecord& r) -> std::wstring_view { return r.m_uri; },
    [](const CUrlRecord& r) { return DuplicateRow(EscapeMarkup(r.m_checksum), r); },
};

const CDuplicateRule kTitleRule = {
    [](const CUrlRecord& r) -> std::wstring_view { return r.m_title; },
    [](const CUrlRecord& a) { return !a.m_external; },
    ChecksumsDiffer,
    false,
    [](const CUrlRecord& r) -> std::wstring_view { return r.m_checksum; },
    [](const CUrlRecord& r) { return DuplicateRow(HtmlEscape(r.m_title), r); },
};

const CDuplicateRule kDescriptionRule = {
    [](const CUrlRecord& r) -> std::wstring_view { return r.m_description; },
    [](const CUrlRecord& a) { return !a.m_external; },
    ChecksumsDiffer,
    true,
    [](const CUrlRecord& r) -> std::wstring_view { return r.m_checksum; },
    [](const CUrlRecord& r) { return DuplicateRow(HtmlEscape(r.m_description), r); },
};

}  // namespace

CCheckTally WalkDuplicateContent(const CCheckInput& input, std::wstring* rows) {
    return WalkDuplicates(input, rows, kContentRule);
}

CCheckTally WalkDuplicateTitles(const CCheckInput& input, std::wstring* rows) {
    return WalkDuplicates(input, rows, kTitleRule);
}

CCheckTally WalkDuplicateDescriptions(const CCheckInput& input, std::wstring* rows) {
    return WalkDuplicates(input, rows, kDescriptionRule);
}
