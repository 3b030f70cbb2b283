#include "reports/link_checks.h"

#include "core/text_functions.h"
#include "core/ui_text.h"
#include "reports/check_walk.h"
#include "reports/report_html.h"

namespace {

constexpr int kNoValueText = 511;

bool IsEmailLink(const CUrlRecord& r) { return r.m_uri.find(L"mailto:") != std::wstring::npos; }

bool IsExternalLink(const CUrlRecord& r) { return r.m_external && !IsEmailLink(r); }

bool IsInsecureExternalLink(const CUrlRecord& r) {
    return IsExternalLink(r) && !r.m_uri.starts_with(L"https://");
}

// Status, content type, size and address, with the pages linking here; a URL
// that was never fetched shows "-" for its status and size.
std::wstring ExternalLinkRow(const CAppState& state, const CUrlRecord& r) {
    std::wstring row = L"<tr><td>";
    row += r.m_statusCode == 0 ? UiText(kNoValueText) : std::to_wstring(r.m_statusCode);
    row += L"</td><td>" + EscapeMarkup(r.m_contentType) + L"</td><td>";
    row += r.m_size == 0 ? UiText(kNoValueText) : FormatGroupedInt64(r.m_size);
    row += L"</td><td>" + CrawledLink(r.m_uri) + state.BuildReferrerBlock(r.m_linksIn, true);
    // The doubled end tag is how these pages have always been written.
    return row + L"</td></tr></tr>\n";
}

}  // namespace

CCheckTally WalkExternalLinks(const CCheckInput& input, CRowOutput rows) {
    const CAppState& state = input.m_state;
    return WalkRecords(input, rows, IsExternalLink,
                       [&state](const CUrlRecord& r) { return ExternalLinkRow(state, r); });
}

CCheckTally WalkInsecureExternalLinks(const CCheckInput& input, CRowOutput rows) {
    const CAppState& state = input.m_state;
    return WalkRecords(input, rows, IsInsecureExternalLink,
                       [&state](const CUrlRecord& r) { return ExternalLinkRow(state, r); });
}

CCheckTally WalkEmailLinks(const CCheckInput& input, CRowOutput rows) {
    const CAppState& state = input.m_state;
    // The address is shown as text, not as a link.
    return WalkRecords(input, rows, IsEmailLink, [&state](const CUrlRecord& r) {
        return L"<tr><td>" + HtmlEscape(r.m_uri) + L" " +
               state.BuildReferrerBlock(r.m_linksIn, true) + L"</td></tr>\n";
    });
}
