#pragma once
#include <optional>
#include <string>
#include <string_view>
// Resolves a link against a base URL as a browser resolves a link found on the page at the base.
// Nothing on failure, including a result longer than kMaxUrlLength characters.
std::optional<std::wstring> UrlCombine(std::wstring_view base, std::wstring_view link);
// The URL in canonical form: scheme and web host in lower case, a web scheme's default port
// left out, dot segments of the path resolved, and each ASCII character a part of the address
// cannot hold raw (controls, blanks, and the part's own set) escaped as browsers escape it;
// characters past ASCII and existing escapes stay as written. Nothing on failure (a web host
// browsers refuse), including a result longer than kMaxUrlLength.
std::optional<std::wstring> UrlCanonicalize(std::wstring_view url);
constexpr size_t kMaxUrlLength = 2083;

// Where an address names its host (and port): after "scheme://" and any user
// info, or from the start when it has no scheme, up to the first "/", "\",
// "?" or "#". Browsers ignore letter case there and in the scheme.
struct CHostSpan {
    size_t begin = 0;
    size_t end = 0;
};
CHostSpan FindHostSpan(std::wstring_view url);

// True when the address's host holds a bracket that encloses no IPv6 literal
// ("ftp://[::"): browsers refuse such an address.
bool HasHostBracketAstray(std::wstring_view url);

// The address with scheme, host and port as browsers write them (lower case,
// no default port, as the URL canonical form has them); the rest as it is.
std::wstring WithCanonicalSchemeAndHost(std::wstring_view url);
