#include "html/legacy_char_encoder.h"

#include <algorithm>
#include <array>

#include "html/encoding_decoder.h"

namespace {

using E = WebEncoding;

// The iconv table nearest the browsers' encoder of a multi-byte encoding; the
// differences are mended in EncodeMultiByte.
const char* EncoderIconvName(E encoding) {
    switch (encoding) {
        case E::kGbk:
        case E::kGb18030:
            return "GB18030";
        case E::kBig5:
            return "BIG5-HKSCS";
        case E::kEucJp:
            return "EUC-JP-MS";
        case E::kShiftJis:
            return "CP932";
        case E::kEucKr:
            return "CP949";
        default:
            return nullptr;
    }
}

// The EUC-JP bytes of a kanji that glibc writes in JIS X 0212, which browsers
// never write: the first JIS X 0208 position that holds it, the NEC-selected
// row where the Shift_JIS table puts it among IBM's extensions.
std::optional<std::string> EucJpFromShiftJis(wchar_t c) {
    CCharEncoder shiftJis("CP932");
    std::string bytes;
    if (!shiftJis.IsOpen() || !shiftJis.Append(c, bytes) || bytes.size() != 2)
        return std::nullopt;
    const auto lead = static_cast<unsigned char>(bytes[0]);
    const auto trail = static_cast<unsigned char>(bytes[1]);
    const unsigned pointer =
        (lead - (lead < 0xA0 ? 0x81u : 0xC1u)) * 188 + trail - (trail < 0x7F ? 0x40u : 0x41u);
    // IBM's kanji from FA5C on, and the same kanji from ED40 on.
    constexpr unsigned kIbmKanji = 10744;
    constexpr unsigned kNecSelectedKanji = 8272;
    constexpr unsigned kKanjiCount = 360;
    if (pointer < kIbmKanji || pointer >= kIbmKanji + kKanjiCount)
        return std::nullopt;
    const unsigned nec = pointer - kIbmKanji + kNecSelectedKanji;
    return std::string{static_cast<char>(0xA1 + nec / 94), static_cast<char>(0xA1 + nec % 94)};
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
    return (c >= L'\uFF61' && c <= L'\uFF9F') ? kFullWidthKatakana[c - 0xFF61] : c;
}

CLegacyCharEncoder::CLegacyCharEncoder(WebEncoding encoding) : m_encoding(encoding) {
    if (const char* name = EncoderIconvName(encoding))
        m_iconv.emplace(name);
}

std::optional<std::string> CLegacyCharEncoder::Encode(wchar_t c) {
    if (c < 0x80)
        return std::string(1, static_cast<char>(c));
    if (m_iconv)
        return m_iconv->IsOpen() ? EncodeMultiByte(c) : std::nullopt;
    if (m_encoding == E::kXUserDefined) {
        if (c >= L'\uF780' && c <= L'\uF7FF')
            return std::string(1, static_cast<char>(c - 0xF780 + 0x80));
        return std::nullopt;
    }
    // The first byte that decodes to it, as the browsers' encoders take it.
    const std::array<wchar_t, 128>* upper = SingleByteUpperHalf(m_encoding);
    if (upper == nullptr)
        return std::nullopt;
    const auto at = std::find(upper->begin(), upper->end(), c);
    if (at == upper->end())
        return std::nullopt;
    return std::string(1, static_cast<char>(0x80 + (at - upper->begin())));
}

std::optional<std::string> CLegacyCharEncoder::EncodeMultiByte(wchar_t c) {
    const bool isJapanese = m_encoding == E::kShiftJis || m_encoding == E::kEucJp;
    // The Japanese encoders write the yen sign and overline in the ASCII
    // positions, and take the minus sign for the full-width hyphen-minus.
    if (isJapanese && c == L'\u00A5')
        return "\\";
    if (isJapanese && c == L'\u203E')
        return "~";
    if (isJapanese && c == L'\u2212')
        c = L'\uFF0D';
    if (c == L'\u20AC' && m_encoding == E::kGbk)
        return "\x80";
    if (c == L'\u20AC' && m_encoding == E::kBig5)
        return "\xA3\xE1";
    if (c == L'\uE5E5' && (m_encoding == E::kGbk || m_encoding == E::kGb18030))
        return std::nullopt;
    std::string bytes;
    if (!m_iconv->Append(c, bytes))
        return std::nullopt;
    const auto lead = static_cast<unsigned char>(bytes[0]);
    // GBK has no four-byte forms; browsers' Big5 has no Hong Kong rows below
    // A1; their EUC-JP no JIS X 0212.
    if ((m_encoding == E::kGbk && bytes.size() == 4) ||
        (m_encoding == E::kBig5 && bytes.size() == 2 && lead < 0xA1))
        return std::nullopt;
    if (m_encoding == E::kEucJp && lead == 0x8F)
        return EucJpFromShiftJis(c);
    return bytes;
}
