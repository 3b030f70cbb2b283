#include "reports/duplicate_checks.h"

#include <cstdint>
#include <utility>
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

// The records that share their compared value with another record, group
// after group, each group in list order and closed by an end slot, so that a
// record meets only the later records of its group. Also the keys they are
// listed by: once a key is listed, its records' slots are skipped.
class CValueGroups {
public:
    CValueGroups(const CCheckInput& input, const CDuplicateRule& rule);

    // The record's slot; kNone when no other record has its value.
    uint32_t SlotOf(uint32_t record) const { return m_slotOf[record]; }
    // The record in a slot; kNone for the end slot of a group.
    uint32_t RecordAt(uint32_t slot) const { return m_recordAt[slot]; }
    bool IsListed(uint32_t record) const { return m_isListed[m_keyOf[record]]; }
    // Lists the record's key; false when it was listed already.
    bool List(uint32_t record);
    // The first slot from this one on whose key is not listed, or the group's end.
    uint32_t FirstUnlisted(uint32_t slot);

private:
    void GroupRecords(const CCheckInput& input, const CDuplicateRule& rule);
    void NumberKeys(const CCheckInput& input, const CDuplicateRule& rule);

    std::vector<uint32_t> m_slotOf;
    std::vector<uint32_t> m_recordAt;
    std::vector<uint32_t> m_keyOf;
    std::vector<bool> m_isListed;
    // The slots of each key: from m_keySlotStart[k] to m_keySlotStart[k + 1].
    std::vector<uint32_t> m_keySlotStart;
    std::vector<uint32_t> m_keySlots;
    // Points from a slot of a listed key towards the next slot that may not be.
    std::vector<uint32_t> m_skip;
};

CValueGroups::CValueGroups(const CCheckInput& input, const CDuplicateRule& rule) {
    GroupRecords(input, rule);
    NumberKeys(input, rule);
    m_skip.resize(m_recordAt.size());
    for (uint32_t s = 0; s < m_skip.size(); ++s) m_skip[s] = s;
}

void CValueGroups::GroupRecords(const CCheckInput& input, const CDuplicateRule& rule) {
    const size_t n = input.m_records.size();
    std::vector<uint32_t> groupOf(n, kNone);
    std::vector<uint32_t> sizes;
    std::unordered_map<std::wstring_view, uint32_t> groupOfValue;
    for (uint32_t i = 0; i < n; ++i) {
        const std::wstring_view value = rule.m_value(*input.m_records[i]);
        if (value.empty()) continue;
        const auto [group, isNew] =
            groupOfValue.try_emplace(value, static_cast<uint32_t>(sizes.size()));
        if (isNew) sizes.push_back(0);
        groupOf[i] = group->second;
        ++sizes[group->second];
    }
    // Each group of two or more gets its slots and an end slot.
    std::vector<uint32_t> nextSlot(sizes.size(), kNone);
    uint32_t slots = 0;
    for (size_t g = 0; g < sizes.size(); ++g) {
        if (sizes[g] < 2) continue;
        nextSlot[g] = slots;
        slots += sizes[g] + 1;
    }
    m_recordAt.assign(slots, kNone);
    m_slotOf.assign(n, kNone);
    for (uint32_t i = 0; i < n; ++i) {
        if (groupOf[i] == kNone || nextSlot[groupOf[i]] == kNone) continue;
        m_slotOf[i] = nextSlot[groupOf[i]]++;
        m_recordAt[m_slotOf[i]] = i;
    }
}

void CValueGroups::NumberKeys(const CCheckInput& input, const CDuplicateRule& rule) {
    m_keyOf.assign(input.m_records.size(), kNone);
    std::unordered_map<std::wstring_view, uint32_t> keyIds;
    std::vector<uint32_t> sizes;
    for (uint32_t s = 0; s < m_recordAt.size(); ++s) {
        const uint32_t record = m_recordAt[s];
        if (record == kNone) continue;
        const auto [key, isNew] = keyIds.try_emplace(rule.m_key(*input.m_records[record]),
                                                     static_cast<uint32_t>(sizes.size()));
        if (isNew) sizes.push_back(0);
        m_keyOf[record] = key->second;
        ++sizes[key->second];
    }
    m_isListed.assign(sizes.size(), false);
    m_keySlotStart.assign(sizes.size() + 1, 0);
    for (size_t k = 0; k < sizes.size(); ++k) m_keySlotStart[k + 1] = m_keySlotStart[k] + sizes[k];
    std::vector<uint32_t> fill(m_keySlotStart.begin(), m_keySlotStart.end() - 1);
    m_keySlots.resize(m_keySlotStart.back());
    for (uint32_t s = 0; s < m_recordAt.size(); ++s) {
        if (m_recordAt[s] != kNone) m_keySlots[fill[m_keyOf[m_recordAt[s]]]++] = s;
    }
}

bool CValueGroups::List(uint32_t record) {
    const uint32_t key = m_keyOf[record];
    if (m_isListed[key]) return false;
    m_isListed[key] = true;
    // An end slot is never skipped, so a skip never leaves its group.
    for (uint32_t i = m_keySlotStart[key]; i < m_keySlotStart[key + 1]; ++i) {
        m_skip[m_keySlots[i]] = m_keySlots[i] + 1;
    }
    return true;
}

uint32_t CValueGroups::FirstUnlisted(uint32_t slot) {
    uint32_t found = slot;
    while (m_skip[found] != found) found = m_skip[found];
    // Shortens the way for the next search over the same slots.
    while (m_skip[slot] != found) slot = std::exchange(m_skip[slot], found);
    return found;
}

// Visits the pairs in list order of A and then of B, and counts (or writes)
// A and then B of each qualifying pair unless its key is listed already. Once
// A is listed, only later records that are not listed yet can add anything.
CCheckTally WalkDuplicates(const CCheckInput& input, CRowOutput rows,
                           const CDuplicateRule& rule) {
    CValueGroups groups(input, rule);
    const std::vector<const CUrlRecord*>& records = input.m_records;
    NameSet names;
    for (const std::wstring& name : input.m_state.m_project.m_homePageNames) names.insert(name);
    const NameSet* pageNames = rule.m_appliesDefaultNames ? &names : nullptr;
    const auto qualifies = [&](uint32_t a, uint32_t b) {
        return rule.m_pairQualifies(*records[a], *records[b]) &&
               !NameSamePage(CutAddress(*records[a]), CutAddress(*records[b]), pageNames);
    };
    CCheckTally tally;
    const auto handle = [&](uint32_t record) {
        if (!groups.List(record)) return;
        ++tally.m_count;
        if (rows) rows.Add(rule.m_row(*records[record]));
    };
    for (uint32_t a = 0; a < records.size(); ++a) {
        if (groups.SlotOf(a) == kNone || !rule.m_startsPair(*records[a])) continue;
        uint32_t slot = groups.SlotOf(a) + 1;
        if (!groups.IsListed(a)) {
            for (; groups.RecordAt(slot) != kNone; ++slot) {
                if (!qualifies(a, groups.RecordAt(slot))) continue;
                handle(a);
                handle(groups.RecordAt(slot++));
                break;
            }
            if (!groups.IsListed(a)) continue;
        }
        for (slot = groups.FirstUnlisted(slot); groups.RecordAt(slot) != kNone;
             slot = groups.FirstUnlisted(slot + 1)) {
            if (qualifies(a, groups.RecordAt(slot))) handle(groups.RecordAt(slot));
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

CCheckTally WalkDuplicateContent(const CCheckInput& input, CRowOutput rows) {
    return WalkDuplicates(input, rows, kContentRule);
}

CCheckTally WalkDuplicateTitles(const CCheckInput& input, CRowOutput rows) {
    return WalkDuplicates(input, rows, kTitleRule);
}

CCheckTally WalkDuplicateDescriptions(const CCheckInput& input, CRowOutput rows) {
    return WalkDuplicates(input, rows, kDescriptionRule);
}
