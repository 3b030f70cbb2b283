/*
 * Decodes EUC-KR through the shared double-byte loop. Leads 0x81-0xFE begin a pair, which writes
 * its table's character when the trail is 0x41-0xFE and the entry is nonzero.
 */
#include "html/euc_kr_decoder.h"

#include "html/double_byte_decoder.h"
#include "html/encoding_indexes.h"

std::wstring DecodeEucKr(std::string_view bytes) {
    const std::vector<uint16_t>& index = EucKrIndex();
    const auto single = [](unsigned char byte) -> char32_t {
        return byte >= 0x81 && byte <= 0xFE ? kBeginsPair : kNoCharacter;
    };
    const auto pair = [&index](unsigned char lead, unsigned char trail, wchar_t*& out) {
        if (trail < 0x41 || trail > 0xFE)
            return false;
        // Lead 0xB0 with trail 0xA1 gives 47 * 190 + 96 = 9026.
        const uint16_t c = index[(lead - 0x81) * 190 + trail - 0x41];
        if (c == 0)
            return false;
        *out++ = c;
        return true;
    };
    return DecodeDoubleByte(bytes, single, pair);
}
