#pragma once
#include <string>
#include <string_view>

// Appends "%" and the byte in two capital hexadecimal digits, as browsers
// write an escape.
template <typename String>
void AppendPercentEscape(String& out, unsigned char byte) {
    using Char = typename String::value_type;
    constexpr char kHex[] = "0123456789ABCDEF";
    out += Char('%');
    out += Char(kHex[byte >> 4]);
    out += Char(kHex[byte & 0xF]);
}

// The parts of an address that escape different characters, as browsers
// escape them when they read an address.
enum class UrlComponent {
    kPath,
    kQuery,         // the query of a non-special scheme
    kSpecialQuery,  // the query of http, https, ftp and file, which escapes "'" too
    kFragment,
    kUserInfo,
    kOpaque,  // an opaque path, an opaque host, a port
};

// True when the character cannot stand raw in that part of an address: a
// control character, DEL, a blank, or one of the part's own set. Characters
// past ASCII stay as written.
bool IsEscapedIn(wchar_t c, UrlComponent component);

// Appends the text with each character the part cannot hold raw written as
// "%XX", and, where browsers do so, backslashes as slashes.
void AppendEscaped(std::wstring& out, std::wstring_view text, UrlComponent component,
                   bool backslashIsSlash = false);

// The bytes with each "%" and two hexadecimal digits taken as the byte they
// name; any other "%" stays as it is.
std::string PercentDecodeBytes(std::string_view bytes);

// The text with its escapes taken as bytes of its UTF-8 form, as a browser
// decodes a fragment or a host; bytes that form no UTF-8 give U+FFFD.
std::wstring PercentDecodeUtf8(std::wstring_view text);
