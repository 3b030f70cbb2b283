#include "html/gb18030_decoder.h"

#include "html/ascii_run.h"
#include "html/encoding_indexes.h"

namespace {

bool IsDigit(unsigned char byte) {
    return byte >= 0x30 && byte <= 0x39;
}

bool IsLead(unsigned char byte) {
    return byte >= 0x81 && byte <= 0xFE;
}

// The character of a two-byte sequence; 0 when there is none.
char32_t TwoByteCharacter(const std::vector<uint16_t>& index, unsigned char lead,
                          unsigned char trail) {
    if (trail < 0x40 || trail == 0x7F || trail == 0xFF)
        return 0;
    return index[(lead - 0x81) * 190 + trail - (trail < 0x7F ? 0x40 : 0x41)];
}

// Decodes the sequence that starts with a lead byte at bytes[i], writes its
// character or U+FFFD and returns where reading goes on.
size_t DecodeSequence(const std::vector<uint16_t>& index, std::string_view bytes, size_t i,
                      wchar_t*& out) {
    const auto at = [&bytes](size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const size_t size = bytes.size();
    if (i + 1 == size) {
        *out++ = L'\uFFFD';
        return size;
    }
    if (!IsDigit(at(i + 1))) {
        const char32_t c = TwoByteCharacter(index, at(i), at(i + 1));
        *out++ = c != 0 ? static_cast<wchar_t>(c) : L'\uFFFD';
        // A second byte that makes no character is read again when it is ASCII.
        return c != 0 || at(i + 1) >= 0x80 ? i + 2 : i + 1;
    }
    if (i + 2 == size || (IsLead(at(i + 2)) && i + 3 == size)) {
        *out++ = L'\uFFFD';
        return size;
    }
    // A four-byte sequence broken after its first byte: the rest is read again.
    if (!IsLead(at(i + 2)) || !IsDigit(at(i + 3))) {
        *out++ = L'\uFFFD';
        return i + 1;
    }
    const uint32_t pointer =
        (((at(i) - 0x81) * 10 + at(i + 1) - 0x30) * 126 + at(i + 2) - 0x81) * 10 + at(i + 3) - 0x30;
    const char32_t c = Gb18030FourByteCharacter(pointer);
    *out++ = c != 0 ? static_cast<wchar_t>(c) : L'\uFFFD';
    return i + 4;
}

}  // namespace

std::wstring DecodeGb18030(std::string_view bytes) {
    const std::vector<uint16_t>& index = Gb18030Index();
    return DecodeAsciiRuns(bytes, [&](size_t i, wchar_t*& out) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (IsLead(byte))
            return DecodeSequence(index, bytes, i, out);
        // A lone 0x80 is the euro sign, as in windows-936.
        *out++ = byte == 0x80 ? L'\u20AC' : L'\uFFFD';
        return i + 1;
    });
}
