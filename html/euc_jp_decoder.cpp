/*
 * Decodes EUC-JP into wide characters. ASCII runs are copied through, 0x8E pairs give half-width
 * katakana, 0x8F triples read JIS X 0212, and other pairs read JIS X 0208; both tables are indexed
 * by row * 94 + cell. A malformed sequence writes one U+FFFD.
 */
#include "html/euc_jp_decoder.h"

#include "html/ascii_run.h"
#include "html/encoding_indexes.h"

namespace {

bool IsJisByte(unsigned char byte) {
    return byte >= 0xA1 && byte <= 0xFE;
}

// The character of a JIS X 0208 or 0212 pair; 0 when there is none.
char32_t PairCharacter(const std::vector<uint16_t>& index, unsigned char lead,
                       unsigned char trail) {
    if (!IsJisByte(lead) || !IsJisByte(trail))
        return 0;
    // Row and cell count from 0xA1: bytes A4 A2 give 3 * 94 + 1 = 283.
    return index[(lead - 0xA1) * 94 + trail - 0xA1];
}

}  // namespace

std::wstring DecodeEucJp(std::string_view bytes) {
    const std::vector<uint16_t>& jis0208 = Jis0208Index();
    const std::vector<uint16_t>& jis0212 = Jis0212Index();
    // Every character written takes at least one byte, so bytes.size() units always suffice; the
    // string is cut to what was written at the end.
    std::wstring text(bytes.size(), L'\0');
    wchar_t* out = text.data();
    const auto at = [&bytes](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    size_t i = 0;
    while (true) {
        CopyAsciiRun(bytes, i, out);
        if (i == bytes.size())
            break;
        unsigned char lead = at(i++);
        if (lead != 0x8E && lead != 0x8F && !IsJisByte(lead)) {
            *out++ = L'\uFFFD';
            continue;
        }
        if (i == bytes.size()) {
            *out++ = L'\uFFFD';
            break;
        }
        unsigned char trail = at(i);
        if (lead == 0x8E && trail >= 0xA1 && trail <= 0xDF) {
            *out++ = static_cast<wchar_t>(0xFF61 - 0xA1 + trail);
            ++i;
            continue;
        }
        const bool isJis0212 = lead == 0x8F && IsJisByte(trail);
        if (isJis0212) {
            // The 0x8F only says which table the next pair is in.
            lead = trail;
            // The third byte of a 0x8F sequence is missing, so the two bytes read give one U+FFFD.
            if (++i == bytes.size()) {
                *out++ = L'\uFFFD';
                break;
            }
            trail = at(i);
        }
        const char32_t c = PairCharacter(isJis0212 ? jis0212 : jis0208, lead, trail);
        *out++ = c != 0 ? static_cast<wchar_t>(c) : L'\uFFFD';
        // A trail that makes no character is read again when it is ASCII.
        if (c != 0 || trail >= 0x80)
            ++i;
    }
    text.resize(static_cast<size_t>(out - text.data()));
    return text;
}
