#include "reports/duplicate_checks.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_functions.h"
#include "html/page_title.h"
#include "reports/check_walk.h"
#include "reports/duplicate_index.h"
#include "reports/report_html.h"

namespace {

// How one duplicate check pairs records: a pair is an earlier record A and a
// later record B of one group (see CDuplicateKeys) whose A passes the tests on
// A alone.
struct CDuplicateRule {
    CDuplicateKeys m_keys;
    bool (*m_startsPair)(const CUrlRecord& a);
    std::wstring (*m_row)(const CUrlRecord& r);
};

std::wstring DuplicateRow(std::wstring_view firstColumnHtml, const CUrlRecord& r) {
    std::wstring row = L"<td class=\"red\">";
    row += firstColumnHtml;
    return row + L"</td><td>" + CrawledLink(r.m_uri) + L"</td></tr>\n";
}

// Visits the pairs in list order of A and then of B, and counts (or writes)
// A and then B of each qualifying pair unless its key is listed already. Once
// A is listed, only later records that are not listed yet can add anything.
CCheckTally WalkDuplicates(const CCheckInput& input, CRowOutput rows, const CDuplicateRule& rule) {
    CDuplicateIndex index(input, rule.m_keys);
    const std::vector<const CUrlRecord*>& records = input.m_records;
    CCheckTally tally;
    const auto handle = [&](uint32_t slot) {
        if (!index.List(slot))
            return;
        ++tally.m_count;
        if (rows)
            rows.Add(rule.m_row(*records[index.RecordAt(slot)]));
    };
    for (uint32_t a = 0; a < records.size(); ++a) {
        const uint32_t slot = index.SlotOf(a);
        if (slot == kNoSlot || !rule.m_startsPair(*records[a]))
            continue;
        CDuplicateIndex::CPartnerSearch partners = index.PartnersOf(slot);
        uint32_t from = slot;
        if (!index.IsListed(slot)) {
            const uint32_t first = index.NextPartner(partners, slot, false);
            if (first == kNoSlot)
                continue;
            handle(slot);
            handle(first);
            from = first;
        }
        for (uint32_t b = index.NextPartner(partners, from, true); b != kNoSlot;
             b = index.NextPartner(partners, b, true)) {
            handle(b);
        }
    }
    return tally;
}

std::wstring_view ChecksumOf(const CUrlRecord& r) {
    return r.m_checksum;
}

// Pages that declare one canonical address say they are one page.
const CDuplicateRule kContentRule = {
    {ChecksumOf, [](const CUrlRecord& r) -> std::wstring_view { return r.m_canonical; }, true, true,
     [](const CUrlRecord& r) -> std::wstring_view { return r.m_uri; }},
    [](const CUrlRecord& a) { return !a.m_external && HasHtmlType(a); },
    [](const CUrlRecord& r) { return DuplicateRow(EscapeMarkup(r.m_checksum), r); },
};

// One title on one page text is not a duplicate: the same page under two addresses.
const CDuplicateRule kTitleRule = {
    {[](const CUrlRecord& r) -> std::wstring_view { return r.m_title; }, ChecksumOf, false, false,
     ChecksumOf, true},
    [](const CUrlRecord& a) { return !a.m_external; },
    [](const CUrlRecord& r) { return DuplicateRow(HtmlEscape(ShownTitle(r.m_title)), r); },
};

const CDuplicateRule kDescriptionRule = {
    {[](const CUrlRecord& r) -> std::wstring_view { return r.m_description; }, ChecksumOf, false,
     true, ChecksumOf},
    [](const CUrlRecord& a) { return !a.m_external; },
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
