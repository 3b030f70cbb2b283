#pragma once

#include <string>
#include <string_view>

#include "html/ascii_run.h"

// What a double-byte encoding makes of a byte read alone.
constexpr char32_t kBeginsPair = 0x110000;
constexpr char32_t kNoCharacter = 0;

// Decodes a double-byte encoding as browsers do: single(byte) gives a byte's
// character, kBeginsPair or kNoCharacter; pair(lead, trail, out) writes the
// pair's characters to out and says whether it had any. A pair without one
// is U+FFFD, and its trail is read again when it is ASCII; a lead at the end is U+FFFD.
template <class Single, class Pair>
std::wstring DecodeDoubleByte(std::string_view bytes, Single single, Pair pair) {
    // No byte gives more than one character.
    std::wstring text(bytes.size(), L'\0');
    wchar_t* out = text.data();
    size_t i = 0;
    while (true) {
        CopyAsciiRun(bytes, i, out);
        if (i == bytes.size())
            break;
        const auto lead = static_cast<unsigned char>(bytes[i++]);
        const char32_t c = single(lead);
        if (c != kBeginsPair) {
            *out++ = c == kNoCharacter ? L'\uFFFD' : static_cast<wchar_t>(c);
            continue;
        }
        if (i == bytes.size()) {
            *out++ = L'\uFFFD';
            break;
        }
        const auto trail = static_cast<unsigned char>(bytes[i]);
        if (pair(lead, trail, out)) {
            ++i;
        } else {
            *out++ = L'\uFFFD';
            if (trail >= 0x80)
                ++i;
        }
    }
    text.resize(static_cast<size_t>(out - text.data()));
    return text;
}
