/*
 * Builds the block of crawled links that ends a report row: a captioned div with one link per
 * referring record up to a limit, then a line counting the rest. The generic builder gets its
 * records through a callback, and CAppState::BuildReferrerBlock supplies them from a list of
 * record ids.
 */
#include "reports/referrer_block.h"

#include "core/app_state.h"
#include "core/ui_text.h"
#include "reports/report_html.h"

namespace {

constexpr int kLinkedFromCaption = 427;
constexpr int kRedirectToCaption = 428;
constexpr int kMoreText = 478;

}  // namespace

std::wstring BuildReferrerBlockFor(size_t count,
                                   const std::function<const CUrlRecord*(size_t)>& recordAt,
                                   bool linkedFrom, long long limit) {
    // An empty list gives no block at all, not a bare caption.
    if (count == 0) return {};
    std::wstring block = linkedFrom ? L"<div class=\"rli\">" : L"<div class=\"rre\">";
    block += UiText(linkedFrom ? kLinkedFromCaption : kRedirectToCaption);
    const long long total = static_cast<long long>(count);
    // The loop stops after index limit. With 5 entries and limit 3, entries 0 to 2 are links and i
    // = 3 adds "+2". With 3 entries and limit 3, no summary line is written.
    for (long long i = 0; i < total && i <= limit; ++i) {
        if (i < limit) {
            const CUrlRecord* record = recordAt(static_cast<size_t>(i));
            block += L"<br>";
            AppendCrawledLink(block,
                              record ? std::wstring_view(record->m_uri) : std::wstring_view());
        } else {
            block += L"<br>+" + std::to_wstring(total - limit) + L" " + UiText(kMoreText);
        }
    }
    block += L"</div>\n";
    return block;
}

std::wstring CAppState::BuildReferrerBlock(const std::vector<uint32_t>& ids,
                                           bool linkedFrom) const {
    // Through the number index: a block costs its shown entries, not the list.
    return BuildReferrerBlockFor(
        ids.size(),
        [&](size_t i) { return m_recordIndex.FindId(static_cast<int>(ids[i]), m_records); },
        linkedFrom, m_project.m_referrerLimit);
}
