#include "platform/url_escape.h"

#include <cstdint>

#include "platform/unicode.h"

namespace {

constexpr uint8_t Bit(UrlComponent component) {
    return static_cast<uint8_t>(1u << static_cast<unsigned>(component));
}

// Marks the backslash, which web addresses write as a slash.
constexpr uint8_t kBackslashBit = 0x80;

// For each ASCII character, the parts it is escaped in. Each part's set holds
// the controls, DEL and the blank, and its own characters.
struct CEscapeTable {
    uint8_t bits[128] = {};

    constexpr CEscapeTable() {
        for (unsigned c = 0; c <= 0x20; ++c)
            bits[c] = 0xFF;
        bits[0x7F] = 0xFF;
        Add(Bit(UrlComponent::kQuery) | Bit(UrlComponent::kSpecialQuery), "\"#<>");
        Add(Bit(UrlComponent::kSpecialQuery), "'");
        Add(Bit(UrlComponent::kFragment), "\"<>`");
        Add(Bit(UrlComponent::kPath) | Bit(UrlComponent::kUserInfo), "\"#<>?`{}");
        // Browsers escape "^" and "|" in paths as well.
        Add(Bit(UrlComponent::kPath) | Bit(UrlComponent::kUserInfo), "^|");
        Add(Bit(UrlComponent::kUserInfo), "/:;=@[\\]");
        bits[static_cast<unsigned char>('\\')] |= kBackslashBit;
    }
    constexpr void Add(uint8_t bit, const char* set) {
        for (; *set != '\0'; ++set)
            bits[static_cast<unsigned char>(*set)] |= bit;
    }
};

constexpr CEscapeTable kEscapes;

}  // namespace

bool IsEscapedIn(wchar_t c, UrlComponent component) {
    const auto code = static_cast<uint32_t>(c);
    return code < 128 && (kEscapes.bits[code] & Bit(component)) != 0;
}

void AppendEscaped(std::wstring& out, std::wstring_view text, UrlComponent component,
                   bool backslashIsSlash) {
    // One test per character; runs that stay as written are copied whole:
    // most addresses have nothing to escape.
    const uint8_t mask = Bit(component) | (backslashIsSlash ? kBackslashBit : 0);
    size_t runStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (static_cast<uint32_t>(c) >= 128 || (kEscapes.bits[c] & mask) == 0)
            continue;
        const bool isSlash = c == L'\\' && backslashIsSlash;
        out.append(text.data() + runStart, i - runStart);
        if (isSlash)
            out += L'/';
        else
            AppendPercentEscape(out, static_cast<unsigned char>(c));
        runStart = i + 1;
    }
    out.append(text.data() + runStart, text.size() - runStart);
}

namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string PercentDecodeBytes(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        const int high = bytes[i] == '%' && i + 2 < bytes.size() ? HexDigitValue(bytes[i + 1]) : -1;
        const int low = high >= 0 ? HexDigitValue(bytes[i + 2]) : -1;
        if (low >= 0) {
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += bytes[i];
        }
    }
    return out;
}

std::wstring PercentDecodeUtf8(std::wstring_view text) {
    if (text.find(L'%') == std::wstring_view::npos)
        return std::wstring(text);
    return Utf8ToWide(PercentDecodeBytes(WideToUtf8(text)));
}
