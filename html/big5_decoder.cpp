/*
 * Decodes Big5 by handing DecodeDoubleByte two rules: which single bytes begin a pair, and how a
 * lead and a trail byte map to one or two characters.
 */
#include "html/big5_decoder.h"

#include "html/double_byte_decoder.h"
#include "html/encoding_indexes.h"

std::wstring DecodeBig5(std::string_view bytes) {
    const std::vector<char32_t>& index = Big5Index();
    const auto single = [](unsigned char byte) -> char32_t {
        return byte >= 0x81 && byte <= 0xFE ? kBeginsPair : kNoCharacter;
    };
    const auto pair = [&index](unsigned char lead, unsigned char trail, wchar_t*& out) {
        const bool isTrail = (trail >= 0x40 && trail <= 0x7E) || (trail >= 0xA1 && trail <= 0xFE);
        if (!isTrail)
            return false;
        // Each lead byte owns 157 trail values: trail 0x40 gives 0, 0x7E gives 62 and 0xA1 gives
        // 63, so lead 0x82 with trail 0xA1 is pointer 220.
        const size_t pointer = (lead - 0x81) * 157 + trail - (trail < 0x7F ? 0x40 : 0x62);
        // Four Hong Kong pairs are a letter and a combining mark, which no
        // single character encodes.
        if (pointer == 1133 || pointer == 1135 || pointer == 1164 || pointer == 1166) {
            *out++ = pointer < 1164 ? L'\u00CA' : L'\u00EA';
            *out++ = pointer == 1133 || pointer == 1164 ? L'\u0304' : L'\u030C';
            return true;
        }
        // An index entry of 0 marks a pair with no character, reported as false.
        if (index[pointer] == 0)
            return false;
        *out++ = static_cast<wchar_t>(index[pointer]);
        return true;
    };
    return DecodeDoubleByte(bytes, single, pair);
}
