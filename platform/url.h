#pragma once
#include <optional>
#include <string>
#include <string_view>
// Resolves a link against a base URL as a browser resolves a link found on the page at the base.
// Nothing on failure, including a result longer than kMaxUrlLength characters.
std::optional<std::wstring> UrlCombine(std::wstring_view base, std::wstring_view link);
// The URL in canonical form: dot segments of the path resolved, blanks escaped as %20, nothing
// else escaped or unescaped. Nothing on failure, including a result longer than kMaxUrlLength.
std::optional<std::wstring> UrlCanonicalize(std::wstring_view url);
constexpr size_t kMaxUrlLength = 2083;

// The bytes with each "%" and two hexadecimal digits taken as the byte they
// name; any other "%" stays as it is.
std::string PercentDecodeBytes(std::string_view bytes);

// The text with its escapes taken as bytes of its UTF-8 form, as a browser
// decodes a fragment or a host; bytes that form no UTF-8 give U+FFFD.
std::wstring PercentDecodeUtf8(std::wstring_view text);
