#pragma once

#include <optional>
#include <string>
#include <string_view>

// Text in a named charset of the CSV options ("unicode" is UTF-16LE), through
// iconv. A character the charset cannot hold is written as "?"; the Unicode
// charsets (unicode, utf-8, utf-32, utf-32be) start with their byte-order
// mark. Nothing when the charset is unknown.
std::optional<std::string> EncodeInCharset(std::wstring_view text, std::string_view charset);

// UTF-8 without byte-order mark: what the program writes where a file is meant
// for the system's "ansi" code page.
std::string EncodeAnsi(std::wstring_view text);
