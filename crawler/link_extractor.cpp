#include "crawler/fetch_slot.h"

#include <string_view>

#include "core/app_state.h"
#include "core/text_functions.h"
#include "crawler/html_scan.h"
#include "platform/unicode.h"

namespace {

// An attribute value as the browser sees it: read from the tag, its character
// references decoded, so "&amp;" in a link reaches the server as "&".
std::wstring HtmlAttributeValue(std::wstring_view text, size_t from, size_t end) {
    return DecodeCharacterReferences(ExtractAttributeValue(text.substr(from, end - from), L""));
}

// Images served by a script with a query string are not followed.
bool IsScriptImage(std::wstring_view value) {
    const std::wstring lower = ToLowerCopy(value);
    return lower.find(L".php?") != std::wstring::npos ||
           lower.find(L".aspx?") != std::wstring::npos;
}

}  // namespace

void CFetchSlot::ExtractHtmlLinks() {
    std::wstring text = m_pageText;
    NormalizeHtmlText(text);
    std::wstring lower = ToLowerCopy(text);
    RemoveMarkedBlocks(text, lower, L"<!--", L"-->");
    if (lower.find(L"<script type=\"application/ld+json\">") != std::wstring::npos) {
        m_hasJsonLd = true;
    }

    CFoundLinkList found(m_links, m_uri, g_appState.m_project.m_blacklist);
    const auto addValue = [&](std::wstring_view marker, std::wstring_view attribute) {
        return ScanTags(m_abort, lower, marker, attribute, [&](size_t, size_t end, size_t valueAt) {
            found.Add(HtmlAttributeValue(text, valueAt, end));
        });
    };

    CForwardSearch canonical(lower, L"rel=\"canonical\"");
    if (!ScanTags(m_abort, lower, L"<link", L"href=", [&](size_t at, size_t end, size_t valueAt) {
            const std::wstring value = HtmlAttributeValue(text, valueAt, end);
            found.Add(value);
            if (canonical.NextBefore(at, end) != std::wstring::npos) m_canonical = value;
        })) {
        return;
    }
    if (!addValue(L"<script", L"src=")) return;

    // Links in script blocks count only for the two kinds above.
    RemoveMarkedBlocks(text, lower, L"<script", L"</script>");

    if (!addValue(L"<a", L"href=")) return;
    if (!ScanTags(m_abort, lower, L"<img", L"src=", [&](size_t, size_t end, size_t valueAt) {
            const std::wstring value = HtmlAttributeValue(text, valueAt, end);
            if (!IsScriptImage(value)) found.Add(value);
        })) {
        return;
    }
    if (!addValue(L"<iframe", L"src=")) return;

    // One url() per style attribute, taken as written like every url() value.
    CForwardSearch url(lower, L"url(");
    if (!ScanTags(m_abort, lower, L"<", L"style=", [&](size_t, size_t end, size_t valueAt) {
            const size_t at = url.NextBefore(valueAt, end);
            if (at == std::wstring::npos) return;
            const size_t from = at + 4;
            found.Add(
                ExtractAttributeValue(std::wstring_view(text).substr(from, end - from), L")"));
        })) {
        return;
    }
    if (!addValue(L"<embed", L"data=")) return;
    if (!addValue(L"<object", L"data=")) return;
    addValue(L"<source", L"src=");
}

void CFetchSlot::ExtractCssLinks() {
    std::wstring text = m_pageText;
    NormalizeCssText(text);
    const std::wstring lower = ToLowerCopy(text);

    CFoundLinkList found(m_links, m_uri, g_appState.m_project.m_blacklist);
    CForwardSearch closing(text, L")");
    for (size_t at = lower.find(L"url("); at != std::wstring::npos;
         at = lower.find(L"url(", at + 4)) {
        if (m_abort.load()) return;
        const size_t end = closing.Next(at);
        if (end == std::wstring::npos) return;
        const size_t from = at + 4;
        found.Add(ExtractAttributeValue(std::wstring_view(text).substr(from, end - from), L")"));
    }
}

void CFetchSlot::AddFoundLink(const std::wstring& link) {
    const std::wstring value = GateFoundLink(m_uri, link, g_appState.m_project.m_blacklist);
    if (!value.empty()) AddUnique(m_links, value);
}
