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
    return DecodeAsciiRuns(bytes, [&](size_t i, wchar_t*& out) {
        const auto lead = static_cast<unsigned char>(bytes[i++]);
        const char32_t c = single(lead);
        if (c != kBeginsPair) {
            *out++ = c == kNoCharacter ? L'\uFFFD' : static_cast<wchar_t>(c);
            return i;
        }
        if (i == bytes.size()) {
            *out++ = L'\uFFFD';
            return i;
        }
        const auto trail = static_cast<unsigned char>(bytes[i]);
        if (pair(lead, trail, out))
            return i + 1;
        *out++ = L'\uFFFD';
        return trail >= 0x80 ? i + 1 : i;
    });
}
