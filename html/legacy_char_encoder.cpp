/*
 * Writes one character in the bytes of a legacy web encoding, or gives nothing when that encoding
 * has no bytes for it. CLegacyCharEncoder keeps only its encoding; Encode passes ASCII through as
 * one byte and hands every other character to the Japanese, GB18030/GBK, Big5, EUC-KR or
 * single-byte path. Each multi-byte path asks encoder_pointers.h for the character's pointer and
 * splits it into lead and trail bytes by that encoding's row width. FullWidthKatakana maps the
 * half-width katakana block onto full-width forms through a table.
 */
#include "html/legacy_char_encoder.h"

#include <algorithm>
#include <array>

#include "html/encoder_pointers.h"
#include "html/encoding_decoder.h"

namespace {

using E = WebEncoding;

// Each value is cast to char, so only its low byte is kept.
std::string Pair(uint32_t lead, uint32_t trail) {
    return std::string{static_cast<char>(lead), static_cast<char>(trail)};
}

// The pair of a pointer in a table whose rows hold trailCount trails from
// 0x40 on, the trails above 0x7E moved up by trailGap.
std::string PairOf(uint32_t pointer, uint32_t trailCount, uint32_t trailGap) {
    // Big5 example, 157 trails and a gap of 0x22: pointer 200 gives lead 0x82 and trail 43 + 0x40
    // = 0x6B. Pointer 220 gives trail 63, which becomes 0xA1, so 0x7F to 0xA0 are never written.
    const uint32_t trail = pointer % trailCount;
    return Pair(pointer / trailCount + 0x81, trail < 0x3F ? trail + 0x40 : trail + 0x40 + trailGap);
}

constexpr std::array<wchar_t, 63> kFullWidthKatakana = {
    L'\u3002', L'\u300C', L'\u300D', L'\u3001', L'\u30FB', L'\u30F2', L'\u30A1', L'\u30A3',
    L'\u30A5', L'\u30A7', L'\u30A9', L'\u30E3', L'\u30E5', L'\u30E7', L'\u30C3', L'\u30FC',
    L'\u30A2', L'\u30A4', L'\u30A6', L'\u30A8', L'\u30AA', L'\u30AB', L'\u30AD', L'\u30AF',
    L'\u30B1', L'\u30B3', L'\u30B5', L'\u30B7', L'\u30B9', L'\u30BB', L'\u30BD', L'\u30BF',
    L'\u30C1', L'\u30C4', L'\u30C6', L'\u30C8', L'\u30CA', L'\u30CB', L'\u30CC', L'\u30CD',
    L'\u30CE', L'\u30CF', L'\u30D2', L'\u30D5', L'\u30D8', L'\u30DB', L'\u30DE', L'\u30DF',
    L'\u30E0', L'\u30E1', L'\u30E2', L'\u30E4', L'\u30E6', L'\u30E8', L'\u30E9', L'\u30EA',
    L'\u30EB', L'\u30EC', L'\u30ED', L'\u30EF', L'\u30F3', L'\u309B', L'\u309C',
};

}  // namespace

wchar_t FullWidthKatakana(wchar_t c) {
    // The block U+FF61 to U+FF9F holds 63 characters, one per table entry; U+FF61 maps to U+3002.
    return (c >= L'\uFF61' && c <= L'\uFF9F') ? kFullWidthKatakana[c - 0xFF61] : c;
}

CLegacyCharEncoder::CLegacyCharEncoder(WebEncoding encoding) : m_encoding(encoding) {}

std::optional<std::string> CLegacyCharEncoder::Encode(wchar_t c) {
    // Below 0x80 the byte is the character in every encoding handled here.
    if (c < 0x80)
        return std::string(1, static_cast<char>(c));
    switch (m_encoding) {
        case E::kShiftJis:
        case E::kEucJp:
            return EncodeJapanese(c);
        case E::kGbk:
        case E::kGb18030:
            return EncodeGb18030(c);
        case E::kBig5:
            if (const std::optional<uint32_t> pointer = Big5Pointer(c))
                return PairOf(*pointer, 157, 0x22);
            return std::nullopt;
        case E::kEucKr:
            // Rows of 190 trails from 0x41: pointer 190 gives 0x82 0x41.
            if (const std::optional<uint32_t> pointer = EucKrPointer(c))
                return Pair(*pointer / 190 + 0x81, *pointer % 190 + 0x41);
            return std::nullopt;
        default:
            return EncodeSingleByte(c);
    }
}

std::optional<std::string> CLegacyCharEncoder::EncodeSingleByte(wchar_t c) const {
    // Only U+F780 to U+F7FF have bytes here, mapped back onto 0x80 to 0xFF.
    if (m_encoding == E::kXUserDefined) {
        if (c >= L'\uF780' && c <= L'\uF7FF')
            return std::string(1, static_cast<char>(c - 0xF780 + 0x80));
        return std::nullopt;
    }
    // The tables' holes read as U+FFFD, which no byte is written for.
    const std::array<wchar_t, 128>* upper = SingleByteUpperHalf(m_encoding);
    // A null table means the encoding has no single-byte form.
    if (upper == nullptr || c == L'\uFFFD')
        return std::nullopt;
    // The first byte that decodes to it, as browsers take it.
    const auto at = std::find(upper->begin(), upper->end(), c);
    if (at == upper->end())
        return std::nullopt;
    // The byte is 0x80 plus the index of the first match in the upper half.
    return std::string(1, static_cast<char>(0x80 + (at - upper->begin())));
}

std::optional<std::string> CLegacyCharEncoder::EncodeJapanese(wchar_t c) const {
    const bool isShiftJis = m_encoding == E::kShiftJis;
    // The yen sign and overline go in the ASCII positions, the minus sign
    // as the full-width hyphen-minus.
    if (c == L'\u00A5')
        return "\\";
    if (c == L'\u203E')
        return "~";
    if (c == L'\u0080' && isShiftJis)
        return "\x80";
    if (c >= L'\uFF61' && c <= L'\uFF9F') {
        // U+FF61 becomes 0xA1; EUC-JP writes the same byte after 0x8E.
        const auto single = static_cast<char>(c - 0xFF61 + 0xA1);
        return isShiftJis ? std::string(1, single) : std::string{'\x8E', single};
    }
    if (c == L'\u2212')
        c = L'\uFF0D';
    if (isShiftJis) {
        if (const std::optional<uint32_t> pointer = ShiftJisPointer(c)) {
            // Leads below 0x1F map to 0x81..0x9F and later ones jump to 0xE0; trails skip 0x7F, so
            // trail 0x3F is written as 0x80.
            const uint32_t lead = *pointer / 188;
            const uint32_t trail = *pointer % 188;
            return Pair(lead < 0x1F ? lead + 0x81 : lead + 0xC1,
                        trail < 0x3F ? trail + 0x40 : trail + 0x41);
        }
        return std::nullopt;
    }
    // Both bytes start at 0xA1, with 94 trails per row.
    if (const std::optional<uint32_t> pointer = Jis0208Pointer(c))
        return Pair(*pointer / 94 + 0xA1, *pointer % 94 + 0xA1);
    return std::nullopt;
}

std::optional<std::string> CLegacyCharEncoder::EncodeGb18030(wchar_t c) const {
    const bool isGbk = m_encoding == E::kGbk;
    // The pair 0xA2E3 reads as the euro sign too; GBK writes its own byte.
    if (c == L'\u20AC' && isGbk)
        return "\x80";
    // 0xA3A0 reads as the ideographic space now, and nothing writes this.
    if (c == L'\uE5E5')
        return std::nullopt;
    if (const std::optional<uint32_t> pointer = Gb18030Pointer(c))
        return PairOf(*pointer, 190, 1);
    // GBK has no four-byte form.
    const std::optional<uint32_t> pointer = isGbk ? std::nullopt : Gb18030FourBytePointer(c);
    if (!pointer)
        return std::nullopt;
    // Four bytes in mixed radix 10, 126, 10: pointer 12600 gives 0x82 0x30 0x81 0x30.
    return std::string{
        static_cast<char>(*pointer / 12600 + 0x81), static_cast<char>(*pointer / 1260 % 10 + 0x30),
        static_cast<char>(*pointer / 10 % 126 + 0x81), static_cast<char>(*pointer % 10 + 0x30)};
}
