/*
 * Decodes Shift_JIS by giving DecodeDoubleByte two rules. One maps a single byte to a character,
 * to a mark that a pair begins, or to no character. The other maps a lead and trail to a pointer
 * into the JIS X 0208 index, and sends the user-defined range to the private use area.
 */
#include "html/shift_jis_decoder.h"

#include "html/double_byte_decoder.h"
#include "html/encoding_indexes.h"

std::wstring DecodeShiftJis(std::string_view bytes) {
    const std::vector<uint16_t>& index = Jis0208Index();
    const auto single = [](unsigned char byte) -> char32_t {
        if (byte == 0x80)
            return byte;
        if (byte >= 0xA1 && byte <= 0xDF)
            return 0xFF61 - 0xA1 + byte;
        const bool isLead = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        return isLead ? kBeginsPair : kNoCharacter;
    };
    const auto pair = [&index](unsigned char lead, unsigned char trail, wchar_t*& out) {
        if (trail < 0x40 || trail == 0x7F || trail > 0xFC)
            return false;
        // Each lead byte covers 188 pointers, and trails skip 0x7F. Lead 0x88 with trail 0x9F
        // gives 7 * 188 + 0x9F - 0x41 = 1410.
        const size_t pointer =
            (lead - (lead < 0xA0 ? 0x81 : 0xC1)) * 188 + trail - (trail < 0x7F ? 0x40 : 0x41);
        if (pointer >= kShiftJisUserDefinedFirst && pointer <= kShiftJisUserDefinedLast) {
            *out++ = static_cast<wchar_t>(0xE000 - kShiftJisUserDefinedFirst + pointer);
            return true;
        }
        if (index[pointer] == 0)
            return false;
        *out++ = index[pointer];
        return true;
    };
    return DecodeDoubleByte(bytes, single, pair);
}
