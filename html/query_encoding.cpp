#include "html/query_encoding.h"

#include <algorithm>
#include <optional>

#include "core/text_functions.h"
#include "html/encoding_decoder.h"
#include "platform/char_encoder.h"
#include "platform/url_escape.h"

namespace {

using E = WebEncoding;

// The iconv table nearest the browsers' encoder of a multi-byte encoding; the
// differences are mended in MultiByteOf.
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
        case E::kIso2022Jp:
            return "ISO-2022-JP";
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

// The bytes of one character in a multi-byte encoding as the browsers'
// encoder writes them; none when it has no such character.
std::optional<std::string> MultiByteOf(wchar_t c, E encoding, CCharEncoder& encoder) {
    // The Japanese encoders write the yen sign and overline in the ASCII
    // positions, and take the minus sign for the full-width hyphen-minus.
    if (encoding == E::kShiftJis || encoding == E::kEucJp) {
        if (c == L'\u00A5')
            return "\\";
        if (c == L'\u203E')
            return "~";
    }
    if (c == L'\u2212' && (encoding == E::kShiftJis || encoding == E::kEucJp ||
                           encoding == E::kIso2022Jp))
        c = L'\uFF0D';
    if (c == L'\u20AC' && encoding == E::kGbk)
        return "\x80";
    if (c == L'\u20AC' && encoding == E::kBig5)
        return "\xA3\xE1";
    if (c == L'\uE5E5' && (encoding == E::kGbk || encoding == E::kGb18030))
        return std::nullopt;
    std::string bytes;
    if (!encoder.Append(c, bytes))
        return std::nullopt;
    const auto lead = static_cast<unsigned char>(bytes[0]);
    // GBK has no four-byte forms; browsers' Big5 has no Hong Kong rows below
    // A1; their EUC-JP no JIS X 0212.
    if ((encoding == E::kGbk && bytes.size() == 4) ||
        (encoding == E::kBig5 && bytes.size() == 2 && lead < 0xA1))
        return std::nullopt;
    if (encoding == E::kEucJp && lead == 0x8F)
        return EucJpFromShiftJis(c);
    return bytes;
}

// The byte of one character in a single-byte encoding: the first that decodes
// to it, as browsers' encoders take it.
std::optional<std::string> SingleByteOf(wchar_t c, E encoding) {
    if (encoding == E::kXUserDefined) {
        if (c >= L'\uF780' && c <= L'\uF7FF')
            return std::string(1, static_cast<char>(c - 0xF780 + 0x80));
        return std::nullopt;
    }
    const std::array<wchar_t, 128>* upper = SingleByteUpperHalf(encoding);
    if (upper == nullptr)
        return std::nullopt;
    const auto at = std::find(upper->begin(), upper->end(), c);
    if (at == upper->end())
        return std::nullopt;
    return std::string(1, static_cast<char>(0x80 + (at - upper->begin())));
}

void AppendByteEscaped(std::wstring& out, unsigned char byte) {
    static constexpr wchar_t kHex[] = L"0123456789ABCDEF";
    if (byte < 0x80 && !IsEscapedIn(byte, UrlComponent::kSpecialQuery)) {
        out += static_cast<wchar_t>(byte);
        return;
    }
    out += L'%';
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

void AppendBytesEscaped(std::wstring& out, std::string_view bytes) {
    for (char byte : bytes)
        AppendByteEscaped(out, static_cast<unsigned char>(byte));
}

// The query written in the encoding. ASCII goes through the encoder too: a
// stateful encoding shifts back to it.
std::wstring EncodeQuery(std::wstring_view query, E encoding) {
    const char* iconvName = EncoderIconvName(encoding);
    std::optional<CCharEncoder> encoder;
    if (iconvName != nullptr)
        encoder.emplace(iconvName);
    std::wstring out;
    out.reserve(query.size() * 3);
    for (wchar_t c : query) {
        if (c < 0x80 && encoding != E::kIso2022Jp) {
            out += c;
            continue;
        }
        const std::optional<std::string> bytes =
            !encoder ? SingleByteOf(c, encoding)
                     : (encoder->IsOpen() ? MultiByteOf(c, encoding, *encoder) : std::nullopt);
        if (bytes) {
            AppendBytesEscaped(out, *bytes);
        } else {
            // What an HTML form sends for it: "&#NNNN;".
            out += L"%26%23" + std::to_wstring(static_cast<uint32_t>(c)) + L"%3B";
        }
    }
    if (encoder && encoder->IsOpen()) {
        std::string reset;
        encoder->Finish(reset);
        AppendBytesEscaped(out, reset);
    }
    return out;
}

// Schemes whose queries browsers write in the page's encoding; ftp links are
// kept as written.
bool HasEncodedQueries(std::wstring_view url) {
    return StartsWithNoCase(url, L"http:") || StartsWithNoCase(url, L"https:") ||
           StartsWithNoCase(url, L"file:");
}

}  // namespace

bool HasUtf8Queries(WebEncoding encoding) {
    return encoding == E::kUtf8 || encoding == E::kUtf16Be || encoding == E::kUtf16Le ||
           encoding == E::kReplacement;
}

std::wstring WithQueryInEncoding(std::wstring url, WebEncoding encoding) {
    if (HasUtf8Queries(encoding))
        return url;
    // A canonical address escapes "?" before its query and "#" inside it.
    const size_t question = url.find(L'?');
    if (question == std::wstring::npos)
        return url;
    const size_t end = std::min(url.find(L'#', question), url.size());
    const std::wstring_view query = std::wstring_view(url).substr(question + 1, end - question - 1);
    if (std::all_of(query.begin(), query.end(), [](wchar_t c) { return c < 0x80; }) ||
        !HasEncodedQueries(url))
        return url;
    return url.substr(0, question + 1) + EncodeQuery(query, encoding) + url.substr(end);
}
