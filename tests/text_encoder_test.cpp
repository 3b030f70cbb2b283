/*
 * Pins the exact bytes EncodeInCharset writes for one sample of each charset family. It also
 * covers the '?' it writes for characters a charset cannot hold, its refusal of unknown names, and
 * EncodeAnsi. The cases are tables that ExpectEncodings runs, tracing each one by name.
 */
#include "platform/text_encoder.h"

#include <gtest/gtest.h>

#include "explorer/csv_options.h"
#include "platform/unicode.h"

namespace {

// Builds a byte string from integers, so that NUL and bytes above 0x7F can be listed. Each value
// is narrowed to char.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

struct Case {
    const char* name;
    std::string charset;
    std::wstring text;
    std::string expected;
};

void ExpectEncodings(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The result is an optional, and it equals the expected string only when it holds a value
        // with exactly those bytes.
        EXPECT_EQ(EncodeInCharset(c.text, c.charset), c.expected);
    }
}

// The Unicode forms write their byte-order mark first: UTF-16LE FF FE, UTF-8 EF BB BF, and four
// mark bytes for UTF-32 in the byte order asked for. Charset names match whatever their case.
TEST(TextEncoderTest, EachCharsetFamilyWritesItsBytes) {
    ExpectEncodings({
        {"unicode is UTF-16LE with mark", "unicode", L"aé", Bytes({0xFF, 0xFE, 'a', 0, 0xE9, 0})},
        {"utf-8 with mark", "utf-8", L"é", Bytes({0xEF, 0xBB, 0xBF, 0xC3, 0xA9})},
        {"utf-32 little-endian with mark", "utf-32", L"a", Bytes({0xFF, 0xFE, 0, 0, 'a', 0, 0, 0})},
        {"utf-32be with mark", "utf-32be", L"a", Bytes({0, 0, 0xFE, 0xFF, 0, 0, 0, 'a'})},
        {"name in capitals", "UTF-8", L"a", Bytes({0xEF, 0xBB, 0xBF, 'a'})},
        {"latin-1", "iso-8859-1", L"é", Bytes({0xE9})},
        {"latin-9 euro", "iso-8859-15", L"€", Bytes({0xA4})},
        {"windows-1252 euro", "windows-1252", L"€", Bytes({0x80})},
        {"cyrillic", "koi8-r", L"Я", Bytes({0xF1})},
        {"shift_jis", "shift_jis", L"あ", Bytes({0x82, 0xA0})},
        {"ebcdic greek", "cp875", L"a?", Bytes({0x81, 0x6F})},
        {"utf-7", "utf-7", L"a", "a"},
    });
}

// Each character a charset cannot hold, including one outside the BMP, becomes a single '?'
// written in that charset's own bytes, and the rest is kept. In cp875 that byte is 0x6F.
// iso-2022-jp first switches back to ASCII with ESC ( B. An unpaired surrogate in UTF-8 also gives
// '?' after the mark.
TEST(TextEncoderTest, UnrepresentableCharactersBecomeQuestionMarksAndTheRestIsKept) {
    ExpectEncodings({
        {"ascii", "us-ascii", L"a€b\U0001F600c", "a?b?c"},
        {"latin-1", "iso-8859-1", L"€ é", Bytes({'?', ' ', 0xE9})},
        {"ebcdic substitute is its own question mark", "cp875", L"€", Bytes({0x6F})},
        {"stateful charset returns to ascii", "iso-2022-jp", L"あ€a",
         Bytes({0x1B, '$', 'B', 0x24, 0x22, 0x1B, '(', 'B', '?', 'a'})},
        {"unpaired surrogate", "utf-8", std::wstring(1, static_cast<wchar_t>(0xD800)) + L"x",
         Bytes({0xEF, 0xBB, 0xBF, '?', 'x'})},
    });
}

TEST(TextEncoderTest, EveryOfferedCharsetIsKnownAndUnknownNamesAreNot) {
    // Every charset offered for CSV must encode a sample header to bytes that are not empty. The
    // alias latin-9 and the empty name give no value.
    for (std::wstring_view name : kCsvCharsets) {
        SCOPED_TRACE(WideToUtf8(name));
        const auto bytes = EncodeInCharset(L"ID,URI\r\n", WideToUtf8(name));
        ASSERT_TRUE(bytes.has_value());
        EXPECT_FALSE(bytes->empty());
    }
    EXPECT_FALSE(EncodeInCharset(L"a", "latin-9").has_value());
    EXPECT_FALSE(EncodeInCharset(L"a", "").has_value());
}

// EncodeAnsi writes UTF-8 with no mark and keeps CR LF as given. Empty text gives no bytes at all.
TEST(TextEncoderTest, AnsiIsUtf8WithoutMark) {
    EXPECT_EQ(EncodeAnsi(L"é\r\n"), Bytes({0xC3, 0xA9, '\r', '\n'}));
    EXPECT_EQ(EncodeAnsi(L""), "");
}

}  // namespace
