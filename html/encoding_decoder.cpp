/*
 * Turns a byte stream in a web encoding into wide text. DecodeInEncoding handles UTF-8, both
 * UTF-16 orders, x-user-defined and the replacement encoding itself, hands the multi-byte
 * encodings to their own decoders, and reads the rest through a table of the upper half of the
 * byte range. Each such table is built from iconv one byte at a time, mended where the browsers'
 * table differs, and built at most once per encoding under call_once, so every thread shares it.
 * SingleByteUpperHalf gives that table only for encodings that have an iconv name.
 */
#include "html/encoding_decoder.h"

#include <array>
#include <cstdint>
#include <mutex>

#include "html/big5_decoder.h"
#include "html/euc_jp_decoder.h"
#include "html/euc_kr_decoder.h"
#include "html/gb18030_decoder.h"
#include "html/iso_2022_jp_decoder.h"
#include "html/shift_jis_decoder.h"
#include "html/utf8_decoder.h"
#include "platform/iconv_handle.h"

namespace {

using E = WebEncoding;
constexpr wchar_t kReplacement = L'\uFFFD';
// Sizes the per-encoding arrays in SingleByteTable, so they can be indexed by any encoding whose
// value is at most kXUserDefined.
constexpr size_t kEncodingCount = static_cast<size_t>(E::kXUserDefined) + 1;

// The iconv name of a single-byte encoding's nearest table; the differences
// from the browsers' tables are mended in SingleByteTable.
const char* SingleByteIconvName(E encoding) {
    switch (encoding) {
        case E::kIbm866:
            return "IBM866";
        case E::kIso8859_2:
            return "ISO-8859-2";
        case E::kIso8859_3:
            return "ISO-8859-3";
        case E::kIso8859_4:
            return "ISO-8859-4";
        case E::kIso8859_5:
            return "ISO-8859-5";
        case E::kIso8859_6:
            return "ISO-8859-6";
        case E::kIso8859_7:
            return "ISO-8859-7";
        case E::kIso8859_8:
        // Both encodings read the same single-byte table.
        case E::kIso8859_8I:
            return "ISO-8859-8";
        case E::kIso8859_10:
            return "ISO-8859-10";
        case E::kIso8859_13:
            return "ISO-8859-13";
        case E::kIso8859_14:
            return "ISO-8859-14";
        case E::kIso8859_15:
            return "ISO-8859-15";
        case E::kIso8859_16:
            return "ISO-8859-16";
        case E::kKoi8R:
            return "KOI8-R";
        case E::kKoi8U:
            return "KOI8-U";
        case E::kMacintosh:
            return "MACINTOSH";
        case E::kWindows874:
            return "WINDOWS-874";
        case E::kWindows1250:
            return "WINDOWS-1250";
        case E::kWindows1251:
            return "WINDOWS-1251";
        case E::kWindows1252:
            return "WINDOWS-1252";
        case E::kWindows1253:
            return "WINDOWS-1253";
        case E::kWindows1254:
            return "WINDOWS-1254";
        case E::kWindows1255:
            return "WINDOWS-1255";
        case E::kWindows1256:
            return "WINDOWS-1256";
        case E::kWindows1257:
            return "WINDOWS-1257";
        case E::kWindows1258:
            return "WINDOWS-1258";
        case E::kXMacCyrillic:
            return "MAC-UK";
        default:
            return nullptr;
    }
}

bool IsWindowsCodePage(E encoding) {
    return encoding == E::kWindows874 ||
           (encoding >= E::kWindows1250 && encoding <= E::kWindows1258);
}

// What the browsers' table holds where glibc's differs: both came from
// different revisions of the vendors' tables.
void MendTable(E encoding, std::array<wchar_t, 128>& table) {
    // Indexes by byte - 0x80, so only bytes 0x80 to 0xFF may be set.
    auto set = [&table](unsigned char byte, wchar_t c) { table[byte - 0x80] = c; };
    switch (encoding) {
        case E::kKoi8U:
            set(0xAE, L'\u045E');
            set(0xBE, L'\u040E');
            break;
        case E::kMacintosh:
            set(0xF0, L'\uF8FF');
            break;
        case E::kXMacCyrillic:
            set(0xFF, L'\u20AC');
            break;
        case E::kWindows1255:
            set(0xCA, L'\u05BA');
            break;
        default:
            break;
    }
}

// The upper half of a single-byte encoding, read from iconv one byte at a time.
std::array<wchar_t, 128> BuildSingleByteTable(E encoding) {
    std::array<wchar_t, 128> table;
    // Bytes that iconv cannot give as one character stay U+FFFD, unless the Windows rule below
    // sets them.
    table.fill(kReplacement);
    CIconvHandle converter("WCHAR_T", SingleByteIconvName(encoding));
    // When the converter did not open, the loop ends at once and the table stays all U+FFFD before
    // MendTable runs.
    for (unsigned byte = 0x80; byte <= 0xFF && converter.IsOpen(); ++byte) {
        // Resets the converter's state, so no state left by the previous byte affects the next
        // one.
        iconv(converter.Get(), nullptr, nullptr, nullptr, nullptr);
        char in = static_cast<char>(byte);
        wchar_t out[4];
        char* inPtr = &in;
        char* outPtr = reinterpret_cast<char*>(out);
        size_t inLeft = 1;
        size_t outLeft = sizeof out;
        // The flush gives what a combining-aware table (windows-1255, 1258) holds back.
        if (iconv(converter.Get(), &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1) &&
            iconv(converter.Get(), nullptr, nullptr, &outPtr, &outLeft) != size_t(-1) &&
            outPtr == reinterpret_cast<char*>(out + 1)) {
            // Taken only when the byte and the flush together wrote exactly one wchar_t. A byte
            // that gives nothing, or a base with a combining mark, fails the out + 1 check.
            table[byte - 0x80] = out[0];
        } else if (IsWindowsCodePage(encoding) && byte < 0xA0) {
            // The browsers give the unassigned bytes of a Windows code page
            // their C1 control, as Windows does.
            table[byte - 0x80] = static_cast<wchar_t>(byte);
        }
    }
    MendTable(encoding, table);
    return table;
}

const std::array<wchar_t, 128>& SingleByteTable(E encoding) {
    static std::array<std::once_flag, kEncodingCount> built;
    static std::array<std::array<wchar_t, 128>, kEncodingCount> tables;
    const auto index = static_cast<size_t>(encoding);
    // The first caller for an encoding builds its table while the others wait. The reference
    // returned points into static storage, so it stays valid for the life of the program.
    std::call_once(built[index], [&] { tables[index] = BuildSingleByteTable(encoding); });
    return tables[index];
}

std::wstring DecodeSingleByte(std::string_view bytes, const std::array<wchar_t, 128>& upper) {
    std::wstring text(bytes.size(), L'\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // ASCII passes through unchanged; for example, byte 0xE9 reads upper[0x69].
        text[i] = b < 0x80 ? static_cast<wchar_t>(b) : upper[b - 0x80];
    }
    return text;
}

std::wstring DecodeUserDefined(std::string_view bytes) {
    std::wstring text(bytes.size(), L'\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // The upper half maps onto a private use block: 0x80 gives U+F780 and 0xFF gives U+F7FF.
        text[i] = b < 0x80 ? static_cast<wchar_t>(b) : static_cast<wchar_t>(0xF780 + b - 0x80);
    }
    return text;
}

// UTF-16 in either byte order: an unpaired surrogate or an odd last byte is U+FFFD.
std::wstring DecodeUtf16(std::string_view bytes, bool isBigEndian) {
    std::wstring text;
    // About one character per two bytes, plus one for a trailing U+FFFD.
    text.reserve(bytes.size() / 2 + 1);
    const auto unitAt = [&](size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        // For example, bytes 0x00 0x41 give 0x0041 when big-endian and 0x4100 when little-endian.
        return static_cast<char32_t>(isBigEndian ? (a << 8) | b : (b << 8) | a);
    };
    size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const char32_t unit = unitAt(i);
        // A high surrogate pairs only when at least two more bytes follow. For example, D83D then
        // DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unitAt(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                text += static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                // Skips the low unit as well; the loop's += 2 then moves past the whole pair.
                i += 2;
                continue;
            }
        }
        // A lone surrogate becomes U+FFFD: a high one not followed by a low one, or a stray low
        // one. The unit after it is then read on its own.
        text += (unit >= 0xD800 && unit <= 0xDFFF) ? kReplacement : static_cast<wchar_t>(unit);
    }
    // Only an odd byte count leaves one byte unread here.
    if (i < bytes.size())
        text += kReplacement;
    return text;
}

// The decoder of a multi-byte encoding; none for the others.
std::wstring (*MultiByteDecoder(E encoding))(std::string_view) {
    switch (encoding) {
        // GBK is read as GB18030, its superset.
        case E::kGbk:
        case E::kGb18030:
            return DecodeGb18030;
        case E::kBig5:
            return DecodeBig5;
        case E::kEucJp:
            return DecodeEucJp;
        case E::kShiftJis:
            return DecodeShiftJis;
        case E::kIso2022Jp:
            return DecodeIso2022Jp;
        case E::kEucKr:
            return DecodeEucKr;
        default:
            return nullptr;
    }
}

}  // namespace

std::wstring DecodeInEncoding(std::string_view bytes, WebEncoding encoding) {
    switch (encoding) {
        case E::kUtf8:
            return DecodeUtf8(bytes);
        case E::kUtf16Be:
            return DecodeUtf16(bytes, true);
        case E::kUtf16Le:
            return DecodeUtf16(bytes, false);
        case E::kXUserDefined:
            return DecodeUserDefined(bytes);
        // One U+FFFD for the whole stream, none for an empty one.
        case E::kReplacement:
            return bytes.empty() ? std::wstring() : std::wstring(1, kReplacement);
        default:
            break;
    }
    // A null pointer means the encoding takes the single-byte path.
    if (const auto decode = MultiByteDecoder(encoding))
        return decode(bytes);
    return DecodeSingleByte(bytes, SingleByteTable(encoding));
}

const std::array<wchar_t, 128>* SingleByteUpperHalf(WebEncoding encoding) {
    // Encodings without an iconv name get null, and no table is built for them.
    return SingleByteIconvName(encoding) != nullptr ? &SingleByteTable(encoding) : nullptr;
}
