#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Copies the run of ASCII bytes at bytes[i] to out, eight bytes at a time,
// and moves i and out past it: most of any page, whatever its encoding.
inline void CopyAsciiRun(std::string_view bytes, size_t& i, wchar_t*& out) {
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        if (word & 0x8080808080808080ULL)
            break;
        for (size_t k = 0; k < 8; ++k)
            out[k] = static_cast<unsigned char>(bytes[i + k]);
        out += 8;
    }
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80)
        *out++ = static_cast<unsigned char>(bytes[i++]);
}

// Decodes bytes whose ASCII runs stand for themselves: decodeOther(i, out)
// reads what starts with the byte of 0x80 or above at bytes[i], writes its
// characters to out and returns where reading goes on. No byte may give more
// than one character.
template <class DecodeOther>
std::wstring DecodeAsciiRuns(std::string_view bytes, DecodeOther decodeOther) {
    std::wstring text(bytes.size(), L'\0');
    wchar_t* out = text.data();
    size_t i = 0;
    while (true) {
        CopyAsciiRun(bytes, i, out);
        if (i == bytes.size())
            break;
        i = decodeOther(i, out);
    }
    text.resize(static_cast<size_t>(out - text.data()));
    return text;
}
