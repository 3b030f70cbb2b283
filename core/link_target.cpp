#include "core/link_target.h"

#include <array>
#include <optional>

#include "core/command_url.h"
#include "platform/host_mapping.h"
#include "platform/shell_open.h"
#include "platform/unicode.h"
#include "platform/url_escape.h"

namespace {

bool IsTabOrLineBreak(wchar_t c) {
    return c == L'\t' || c == L'\n' || c == L'\r';
}

// Characters that a browser's host mapping deletes: soft hyphen, joiners and
// zero-width marks, bidirectional controls, variation selectors, the
// byte-order mark and tag characters.
bool IsIgnoredByHostMapping(wchar_t c) {
    return c == 0xAD || c == 0x34F || c == 0x61C || (c >= 0x180B && c <= 0x180F) ||
           (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x206F) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF ||
           (c >= 0x1BCA0 && c <= 0x1BCA3) || (c >= 0xE0000 && c <= 0xE0FFF);
}

// The address reduced to what a browser may make of it on the way to the
// command test: backslashes as slashes, escapes decoded, deleted characters
// dropped, full-width letters and ideographic full stops as ASCII, lower case.
std::wstring LooseForm(std::wstring_view url) {
    // Most crawled addresses hold no escapes: no need to decode them.
    const std::wstring decoded =
        url.find(L'%') == std::wstring_view::npos ? std::wstring() : PercentDecodeUtf8(url);
    const std::wstring_view text = decoded.empty() ? url : std::wstring_view(decoded);
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        if (IsTabOrLineBreak(c) || IsIgnoredByHostMapping(c))
            continue;
        if (c >= 0xFF01 && c <= 0xFF5E)
            c = static_cast<wchar_t>(c - 0xFEE0);
        if (c == 0x3002 || c == 0xFF0E || c == 0xFF61)
            c = L'.';
        if (c == L'\\')
            c = L'/';
        out += ToLowerChar(c);
    }
    return out;
}

constexpr std::array<std::wstring_view, 4> kLinkableSchemes = {L"http://", L"https://", L"mailto:",
                                                               L"ftp://"};

wchar_t AsciiLower(wchar_t c) {
    return c >= L'A' && c <= L'Z' ? c + (L'a' - L'A') : c;
}

bool EqualsAsciiNoCase(std::wstring_view text, std::wstring_view lower) {
    if (text.size() != lower.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (AsciiLower(text[i]) != lower[i])
            return false;
    }
    return true;
}

bool ContainsAsciiNoCase(std::wstring_view text, std::wstring_view lower) {
    for (size_t i = 0; i + lower.size() <= text.size(); ++i) {
        if (EqualsAsciiNoCase(text.substr(i, lower.size()), lower))
            return true;
    }
    return false;
}

// Only the schemes a crawl records are linked; anything else (script and data
// addresses, local files, other programs' schemes) would be handed to the
// desktop when clicked. The scheme is read as the engine reads it from the
// parser's input: ASCII letters in any case, a backslash as a slash. An escaped
// or look-alike scheme makes a relative address, which the engine resolves
// against the program's own folder.
bool StartsWithLinkableScheme(std::wstring_view input) {
    for (std::wstring_view scheme : kLinkableSchemes) {
        if (input.size() < scheme.size())
            continue;
        bool same = true;
        for (size_t i = 0; i < scheme.size() && same; ++i)
            same = AsciiLower(input[i] == L'\\' ? L'/' : input[i]) == scheme[i];
        if (same)
            return true;
    }
    return false;
}

// Printable ASCII without escapes, backslashes or punycode labels: what the
// browser makes of such an address differs from it only in letter case.
bool IsPlainAddress(std::wstring_view url) {
    for (wchar_t c : url) {
        if (c <= 0x20 || c >= 0x7F || c == L'%' || c == L'\\')
            return false;
    }
    return !ContainsAsciiNoCase(url, L"xn--");
}

// The test of the general path below for a plain address, without copies.
bool IsSafePlainAddress(std::wstring_view url) {
    if (ContainsAsciiNoCase(url, kCommandHost) || !StartsWithLinkableScheme(url))
        return false;
    // Of a plain host, the engine refuses only one with these characters.
    return url.find_first_of(L"<>^|[]") == std::wstring_view::npos || !LeadsToCommandHost(url);
}

// The address as the engine's URL parser reads it: C0 controls and blanks
// trimmed at both ends, tabs and line breaks dropped everywhere.
std::wstring ParserInput(std::wstring_view url) {
    while (!url.empty() && static_cast<uint32_t>(url.front()) <= 0x20)
        url.remove_prefix(1);
    while (!url.empty() && static_cast<uint32_t>(url.back()) <= 0x20)
        url.remove_suffix(1);
    std::wstring out;
    for (wchar_t c : url) {
        if (!IsTabOrLineBreak(c))
            out += c;
    }
    return out;
}

// For an http, https or ftp address: its host as written. The engine skips any
// slashes and backslashes after the scheme, ends the authority at a slash,
// backslash, query or fragment, drops user info up to the last "@" and ends
// the host at a port's colon.
std::optional<std::wstring_view> WebHostOf(std::wstring_view input) {
    const size_t colon = input.find(L':');
    if (colon == std::wstring_view::npos)
        return std::nullopt;
    const std::wstring_view scheme = input.substr(0, colon);
    if (!EqualsAsciiNoCase(scheme, L"http") && !EqualsAsciiNoCase(scheme, L"https") &&
        !EqualsAsciiNoCase(scheme, L"ftp")) {
        return std::nullopt;
    }
    std::wstring_view rest = input.substr(colon + 1);
    while (!rest.empty() && (rest.front() == L'/' || rest.front() == L'\\'))
        rest.remove_prefix(1);
    const std::wstring_view authority = rest.substr(0, rest.find_first_of(L"/\\?#"));
    const size_t at = authority.rfind(L'@');
    std::wstring_view host = at == std::wstring_view::npos ? authority : authority.substr(at + 1);
    if (host.starts_with(L'['))
        return host;  // an IPv6 address
    return host.substr(0, host.find(L':'));
}

// Characters the engine does not take in a host once it is mapped.
bool HasForbiddenHostCharacter(std::string_view ascii) {
    for (char c : ascii) {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F ||
            std::string_view("#%/:<>?@[\\]^|").find(c) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

bool IsCommandHost(std::string ascii) {
    // A trailing dot (a full stop, ideographic or not, mapped to one) names
    // the same host.
    while (!ascii.empty() && ascii.back() == '.')
        ascii.pop_back();
    return ascii == WideToUtf8(kCommandHost);
}

}  // namespace

bool LeadsToCommandHost(std::wstring_view url) {
    const std::wstring input = ParserInput(url);
    const std::optional<std::wstring_view> host = WebHostOf(input);
    if (!host || host->starts_with(L'['))
        return false;
    const std::string bytes = PercentDecodeBytes(WideToUtf8(*host));
    // The engine maps without transition; older engines with it. A host the
    // engine refuses is treated as if it could be the command host.
    const std::optional<std::string> mapped = MapHostToAscii(bytes, false);
    if (!mapped || HasForbiddenHostCharacter(*mapped) || IsCommandHost(*mapped))
        return true;
    const std::optional<std::string> transitional = MapHostToAscii(bytes, true);
    return transitional && IsCommandHost(*transitional);
}

bool IsSafeLinkTarget(std::wstring_view url) {
    if (url.empty())
        return true;  // a number without a record: an empty link goes nowhere
    if (IsPlainAddress(url))
        return IsSafePlainAddress(url);
    const std::wstring loose = LooseForm(url);
    // The host name may not appear anywhere, not only as the host: addresses
    // that carry it in a query or path are not followed either.
    if (loose.find(kCommandHost) != std::wstring::npos ||
        !StartsWithLinkableScheme(ParserInput(url)))
        return false;
    return !LeadsToCommandHost(url);
}

bool OpenInDefaultBrowser(const std::wstring& url) {
    return !url.empty() && IsSafeLinkTarget(url) && ShellOpen(url);
}
