#include "core/app_state.h"
#include "core/ui_text.h"
#include "reports/report_html.h"

namespace {

constexpr int kLinkedFromCaption = 427;
constexpr int kRedirectToCaption = 428;
constexpr int kMoreText = 478;

}  // namespace

std::wstring CAppState::BuildReferrerBlock(const std::vector<uint32_t>& ids,
                                           bool linkedFrom) const {
    if (ids.empty()) return {};
    std::wstring block = linkedFrom ? L"<div class=\"rli\">" : L"<div class=\"rre\">";
    block += UiText(linkedFrom ? kLinkedFromCaption : kRedirectToCaption);
    const long long limit = m_project.m_referrerLimit;
    const long long count = static_cast<long long>(ids.size());
    for (long long i = 0; i < count && i <= limit; ++i) {
        if (i < limit) {
            // Through the number index: a block costs its shown entries, not the list.
            block += L"<br>" + CrawledLink(GetRecordUri(static_cast<int>(ids[i])));
        } else {
            block += L"<br>+" + std::to_wstring(count - limit) + L" " + UiText(kMoreText);
        }
    }
    block += L"</div>\n";
    return block;
}
