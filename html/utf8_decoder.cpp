#include "html/utf8_decoder.h"

#include "html/ascii_run.h"

namespace {

// Decodes the sequence that starts with a byte of 0x80 or above at bytes[i],
// writes its character or U+FFFD and returns where reading goes on: after the
// sequence, or at the first byte that cannot continue it.
size_t DecodeSequence(std::string_view bytes, size_t i, wchar_t*& out) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    size_t needed;
    char32_t c;
    // The second byte's range rules out overlong forms, surrogates and code
    // points past U+10FFFF before they are read.
    unsigned char lower = 0x80;
    unsigned char upper = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        needed = 1, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        needed = 2, c = lead & 0x0F;
        lower = lead == 0xE0 ? 0xA0 : 0x80;
        upper = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        needed = 3, c = lead & 0x07;
        lower = lead == 0xF0 ? 0x90 : 0x80;
        upper = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        *out++ = L'\uFFFD';
        return i + 1;
    }
    for (size_t k = 1; k <= needed; ++k) {
        if (i + k == bytes.size()) {
            *out++ = L'\uFFFD';
            return bytes.size();
        }
        const auto byte = static_cast<unsigned char>(bytes[i + k]);
        if (byte < lower || byte > upper) {
            *out++ = L'\uFFFD';
            return i + k;
        }
        lower = 0x80;
        upper = 0xBF;
        c = (c << 6) | (byte & 0x3F);
    }
    *out++ = static_cast<wchar_t>(c);
    return i + needed + 1;
}

}  // namespace

std::wstring DecodeUtf8(std::string_view bytes) {
    return DecodeAsciiRuns(bytes,
                           [&](size_t i, wchar_t*& out) { return DecodeSequence(bytes, i, out); });
}
