#include "reports/report_html.h"

#include <array>

#include "core/command_url.h"
#include "core/text_functions.h"
#include "platform/unicode.h"

namespace {

bool IsTabOrLineBreak(wchar_t c) { return c == L'\t' || c == L'\n' || c == L'\r'; }

// Characters that a browser's host mapping deletes: soft hyphen, joiners and
// zero-width marks, bidirectional controls, variation selectors, the
// byte-order mark and tag characters.
bool IsIgnoredByHostMapping(wchar_t c) {
    return c == 0xAD || c == 0x34F || c == 0x61C || (c >= 0x180B && c <= 0x180F) ||
           (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x206F) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF ||
           (c >= 0x1BCA0 && c <= 0x1BCA3) || (c >= 0xE0000 && c <= 0xE0FFF);
}

// Compatibility forms that the host mapping folds to ASCII letters, digits and
// dots (letterlike symbols, number forms, enclosed and circled letters,
// super- and subscripts, ligatures, small forms, mathematical letters). No
// registrable host name holds them, so such a host is not linked.
bool IsCompatibilityForm(wchar_t c) {
    return (c >= 0x1D00 && c <= 0x1DBF) || (c >= 0x2000 && c <= 0x2BFF) ||
           (c >= 0x3200 && c <= 0x33FF) || (c >= 0xA700 && c <= 0xA7FF) ||
           (c >= 0xFB00 && c <= 0xFB4F) || (c >= 0xFE50 && c <= 0xFE6F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x1D400 && c <= 0x1D7FF) ||
           (c >= 0x1F100 && c <= 0x1F1FF) || (c >= 0x1FBF0 && c <= 0x1FBF9);
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::wstring PercentDecoded(std::wstring_view text) {
    const std::string bytes = WideToUtf8(text);
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        const int high = i + 2 < bytes.size() && bytes[i] == '%' ? HexValue(bytes[i + 1]) : -1;
        const int low = high >= 0 ? HexValue(bytes[i + 2]) : -1;
        if (low >= 0) {
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += bytes[i];
        }
    }
    return Utf8ToWide(out);
}

// The address reduced to what a browser may make of it on the way to the
// command test: backslashes as slashes, escapes decoded, deleted characters
// dropped, full-width letters and ideographic full stops as ASCII, lower case.
std::wstring LooseForm(std::wstring_view url) {
    // Most crawled addresses hold no escapes: no need to decode them.
    const std::wstring decoded =
        url.find(L'%') == std::wstring_view::npos ? std::wstring() : PercentDecoded(url);
    const std::wstring_view text = decoded.empty() ? url : std::wstring_view(decoded);
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        if (IsTabOrLineBreak(c) || IsIgnoredByHostMapping(c)) continue;
        if (c >= 0xFF01 && c <= 0xFF5E) c = static_cast<wchar_t>(c - 0xFEE0);
        if (c == 0x3002 || c == 0xFF0E || c == 0xFF61) c = L'.';
        if (c == L'\\') c = L'/';
        out += ToLowerChar(c);
    }
    return out;
}

// The host part as written: after the scheme and any slashes, up to the path,
// query or fragment (browsers accept backslashes and missing slashes there).
std::wstring_view HostPart(std::wstring_view url) {
    const size_t colon = url.find(L':');
    if (colon == std::wstring_view::npos) return {};
    url.remove_prefix(colon + 1);
    while (!url.empty() && (url.front() == L'/' || url.front() == L'\\')) url.remove_prefix(1);
    return url.substr(0, url.find_first_of(L"/\\?#"));
}

// Only the schemes a crawl records are linked; anything else (script and data
// addresses, local files, other programs' schemes) would be handed to the
// desktop when clicked.
bool HasLinkableScheme(const std::wstring& loose) {
    size_t start = 0;
    while (start < loose.size() && static_cast<uint32_t>(loose[start]) <= 0x20) ++start;
    static constexpr std::array<std::wstring_view, 4> kSchemes = {L"http://", L"https://",
                                                                  L"mailto:", L"ftp://"};
    for (std::wstring_view scheme : kSchemes) {
        if (loose.compare(start, scheme.size(), scheme) == 0) return true;
    }
    return false;
}

// Printable ASCII without escapes or backslashes: what the browser makes of
// such an address differs from it only in letter case.
bool IsPlainAddress(std::wstring_view url) {
    for (wchar_t c : url) {
        if (c <= 0x20 || c >= 0x7F || c == L'%' || c == L'\\') return false;
    }
    return true;
}

wchar_t AsciiLower(wchar_t c) { return c >= L'A' && c <= L'Z' ? c + (L'a' - L'A') : c; }

bool EqualsAsciiNoCase(std::wstring_view text, std::wstring_view lower) {
    if (text.size() != lower.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (AsciiLower(text[i]) != lower[i]) return false;
    }
    return true;
}

// The test of the general path below for a plain address, without copies.
bool IsSafePlainAddress(std::wstring_view url) {
    const std::wstring_view host = kCommandHost;
    for (size_t i = 0; i + host.size() <= url.size(); ++i) {
        if (EqualsAsciiNoCase(url.substr(i, host.size()), host)) return false;
    }
    static constexpr std::array<std::wstring_view, 4> kSchemes = {L"http://", L"https://",
                                                                  L"mailto:", L"ftp://"};
    for (std::wstring_view scheme : kSchemes) {
        if (EqualsAsciiNoCase(url.substr(0, scheme.size()), scheme)) return true;
    }
    return false;
}

bool NeedsEscaping(std::wstring_view url) {
    for (wchar_t c : url) {
        if (c == L'&' || c == L'<' || c == L'>' || c == L'"' || c == L'\'' || c == L' ') return true;
    }
    return false;
}

}  // namespace

bool IsSafeLinkTarget(std::wstring_view url) {
    if (url.empty()) return true;  // a number without a record: an empty link goes nowhere
    if (IsPlainAddress(url)) return IsSafePlainAddress(url);
    const std::wstring loose = LooseForm(url);
    // The dispatcher runs any address that contains a command address, so the
    // host name may not appear anywhere, not only at the start.
    if (loose.find(kCommandHost) != std::wstring::npos || !HasLinkableScheme(loose)) return false;
    for (wchar_t c : HostPart(url)) {
        if (IsCompatibilityForm(c)) return false;
    }
    return true;
}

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
