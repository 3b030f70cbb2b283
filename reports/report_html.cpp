/*
 * Builds the small HTML fragments that report rows share: crawled addresses as links or muted
 * text, file values escaped with every '#' turned into a character reference, and command links.
 */
#include "reports/report_html.h"

#include "core/command_url.h"
#include "core/text_functions.h"

namespace {

// True if the address holds a character that escaping would change, or a blank, so only those
// addresses take the escaping path.
bool NeedsEscaping(std::wstring_view url) {
    for (wchar_t c : url) {
        if (c == L'&' || c == L'<' || c == L'>' || c == L'"' || c == L'\'' || c == L' ') return true;
    }
    return false;
}

}  // namespace

std::wstring CrawledLink(std::wstring_view url) {
    std::wstring link;
    AppendCrawledLink(link, url);
    return link;
}

void AppendCrawledLink(std::wstring& out, std::wstring_view url) {
    if (!IsSafeLinkTarget(url)) {
        out += L"<span class=\"muted\">";
        out += HtmlEscape(url);
        out += L"</span>";
        return;
    }
    out += L"<a href=\"";
    // Most addresses need no escaping at all; they go in as they are.
    if (!NeedsEscaping(url)) {
        out += url;
        out += L"\">";
        out += url;
    } else {
        out += EscapeMarkup(url);
        out += L"\">";
        out += HtmlEscape(url);
    }
    out += L"</a>";
}

std::wstring EscapeWithoutPlaceholders(std::wstring_view text, bool forAttribute) {
    std::wstring out;
    for (size_t start = 0;;) {
        // When no '#' is left, hash is npos and substr clamps to the rest of the text. For "a#b"
        // the output is the piece "a", then "&#35;", then "b".
        const size_t hash = text.find(L'#', start);
        const std::wstring_view piece = text.substr(start, hash - start);
        out += forAttribute ? EscapeMarkup(piece) : HtmlEscape(piece);
        if (hash == std::wstring_view::npos) return out;
        out += L"&#35;";
        start = hash + 1;
    }
}

std::wstring CommandLink(std::wstring_view word, std::wstring_view innerHtml) {
    std::wstring link = L"<a href=\"";
    link += kCommandUrlPrefix;
    link += word;
    link += L"\">";
    link += innerHtml;
    link += L"</a>";
    return link;
}
