#include "platform/url_escape.h"

#include <cstdint>

namespace {

constexpr uint8_t Bit(UrlComponent component) {
    return static_cast<uint8_t>(1u << static_cast<unsigned>(component));
}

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
        Add(Bit(UrlComponent::kUserInfo), "/:;=@[\\]^|");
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
    static constexpr wchar_t kHex[] = L"0123456789ABCDEF";
    for (wchar_t c : text) {
        if (c == L'\\' && backslashIsSlash) {
            out += L'/';
        } else if (IsEscapedIn(c, component)) {
            out += L'%';
            out += kHex[(c >> 4) & 0xF];
            out += kHex[c & 0xF];
        } else {
            out += c;
        }
    }
}
