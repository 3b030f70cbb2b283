#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text without blanks, tabs and line ends at either end.
std::string_view TrimAscii(std::string_view text);
// Equal but for the letter case of ASCII letters.
bool EqualsNoCaseAscii(std::string_view a, std::string_view b);

// The charset parameter of a Content-Type value, unquoted; empty when there is none.
std::string CharsetOfContentType(std::string_view contentType);

// Bytes as text: in the charset named when iconv knows it; otherwise by a
// byte-order mark, else as UTF-8 when valid, else as windows-1252. A leading
// byte-order mark is not part of the text; undecodable bytes become U+FFFD.
std::wstring DecodeText(std::string_view bytes, std::string_view charset);

// Bytes decoded by iconv from the named charset; a byte that begins no
// character, or a sequence cut off at the end, becomes U+FFFD. Nothing when
// iconv does not know the charset.
std::optional<std::wstring> DecodeWithIconv(std::string_view bytes, const char* iconvName);
