/*
 * DecodeInEncoding turns bytes in a given WebEncoding into wide text, and these tests hold it to
 * the way browsers read each encoding. Cases cover the single-byte tables, the Chinese, Japanese
 * and Korean multi-byte families, the replacement encoding, UTF-16 and x-user-defined, in both
 * well-formed and broken input. ExpectDecodes runs each list of cases, and the last test walks
 * every byte value through several single-byte tables.
 */
#include "html/encoding_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using E = WebEncoding;

// The bytes sit in a std::string. Cases with embedded zero bytes build it with an explicit length,
// since a literal would stop at the first NUL.
struct DecodeCase {
    const char* name;
    WebEncoding encoding;
    std::string bytes;
    std::wstring expected;
};

// Each case runs under its name, so a failure says which one.
void ExpectDecodes(const std::vector<DecodeCase>& cases) {
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeInEncoding(c.bytes, c.encoding), c.expected);
    }
}

// A single-byte hole gives U+FFFD in some tables, such as windows-1253 and iso-8859-3, but the
// matching C1 control in others. The replacement encoding turns any non-empty input into one
// U+FFFD and empty input into nothing. UTF-16 yields U+FFFD for a lone surrogate and for an odd
// last byte. x-user-defined maps a byte from 0x80 up to U+F700 plus the byte, so 0x80 gives
// U+F780.
TEST(EncodingDecoderTest, DecodesEachEncodingAsBrowsersDo) {
    // One Big5 pair can give two characters, and Shift_JIS keeps backslash and tilde as ASCII, so
    // output length need not follow the byte count.
    ExpectDecodes({
        {"utf-8", E::kUtf8, "caf\xC3\xA9", L"caf\u00E9"},
        {"utf-8, bad byte", E::kUtf8, "a\xFF-b", L"a\uFFFD-b"},
        {"windows-1252 quotes, dash, euro", E::kWindows1252,
         "\x93"
         "a\x94 \x96 \x80",
         L"\u201Ca\u201D \u2013 \u20AC"},
        // glibc has no character for these five; browsers give the C1 control.
        {"windows-1252 holes", E::kWindows1252, "\x81\x8D\x8F\x90\x9D",
         L"\u0081\u008D\u008F\u0090\u009D"},
        {"windows-1250 holes", E::kWindows1250, "\x81\x83\x88\x90\x98\x8A",
         L"\u0081\u0083\u0088\u0090\u0098\u0160"},
        {"windows-1251", E::kWindows1251, "\xCF\xF0\xE8\xE2\xE5\xF2 \x98",
         L"\u041F\u0440\u0438\u0432\u0435\u0442 \u0098"},
        {"windows-1253 unassigned byte", E::kWindows1253, "\xAA\xC1", L"\uFFFD\u0391"},
        {"windows-1255 holes and 0xCA", E::kWindows1255, "\x8A\xCA\xE0", L"\u008A\u05BA\u05D0"},
        // Each byte alone, never composed with the next.
        {"windows-1258 combining mark kept apart", E::kWindows1258, "a\xEC", L"a\u0301"},
        {"windows-874", E::kWindows874, "\x81\xA1\xDB", L"\u0081\u0E01\uFFFD"},
        {"koi8-r", E::kKoi8R, "\xF0\xD2\xC9\xD7\xC5\xD4", L"\u041F\u0440\u0438\u0432\u0435\u0442"},
        {"koi8-u short u", E::kKoi8U, "\xAE\xBE\xA4", L"\u045E\u040E\u0454"},
        {"ibm866", E::kIbm866, "\x8F\xE0\xA8", L"\u041F\u0440\u0438"},
        {"iso-8859-2", E::kIso8859_2,
         "\xA3\xF3"
         "d\xBC",
         L"\u0141\u00F3d\u017A"},
        {"iso-8859-3 unassigned byte", E::kIso8859_3, "\xA5", L"\uFFFD"},
        {"iso-8859-7 euro", E::kIso8859_7, "\xA4\xC1", L"\u20AC\u0391"},
        {"iso-8859-8-i as iso-8859-8", E::kIso8859_8I, "\xE0\xFD", L"\u05D0\u200E"},
        {"iso-8859-15 euro", E::kIso8859_15, "\xA4", L"\u20AC"},
        {"iso-8859-16", E::kIso8859_16, "\xAA", L"\u0218"},
        {"iso-8859-x C1 controls", E::kIso8859_5, "\x85", L"\u0085"},
        {"macintosh", E::kMacintosh, "\x8E\xDB\xF0", L"\u00E9\u20AC\uF8FF"},
        {"x-mac-cyrillic", E::kXMacCyrillic, "\x80\xA2\xFF", L"\u0410\u0490\u20AC"},
        {"gbk", E::kGbk, "\xC4\xE3\xBA\xC3", L"\u4F60\u597D"},
        {"gbk lone 0x80 is the euro", E::kGbk,
         "a\x80"
         "b",
         L"a\u20AC"
         "b"},
        {"gb18030 four bytes", E::kGb18030, "\x81\x30\x81\x30", L"\u0080"},
        {"big5", E::kBig5, "\xA4\xA4\xA4\xE5", L"\u4E2D\u6587"},
        {"big5 pair giving two characters", E::kBig5, "\x88\x62", L"\u00CA\u0304"},
        {"shift_jis keeps ASCII", E::kShiftJis, "\\~", L"\\~"},
        {"shift_jis", E::kShiftJis, "\x93\xFA\x96\x7B", L"\u65E5\u672C"},
        {"shift_jis NEC row", E::kShiftJis, "\x87\x40", L"\u2460"},
        {"shift_jis half-width katakana", E::kShiftJis, "\xB1", L"\uFF71"},
        {"shift_jis cut off", E::kShiftJis, "a\x93", L"a\uFFFD"},
        {"euc-jp", E::kEucJp, "\xC6\xFC\xCB\xDC", L"\u65E5\u672C"},
        {"iso-2022-jp", E::kIso2022Jp, "\x1B$BF|K\\\x1B(Ba", L"\u65E5\u672Ca"},
        {"euc-kr", E::kEucKr, "\xC7\xD1\xB1\xDB", L"\uD55C\uAE00"},
        {"euc-kr beyond KS X 1001", E::kEucKr, "\x81\x41", L"\uAC02"},
        {"replacement", E::kReplacement, "anything", L"\uFFFD"},
        {"replacement of nothing", E::kReplacement, "", L""},
        {"utf-16le", E::kUtf16Le, std::string("h\0i\0", 4), L"hi"},
        {"utf-16be", E::kUtf16Be, std::string("\0h\0i", 4), L"hi"},
        {"utf-16le pair", E::kUtf16Le, std::string("\x3D\xD8\x00\xDE", 4), L"\U0001F600"},
        {"utf-16le lone surrogate and odd byte", E::kUtf16Le,
         std::string("\x3D\xD8"
                     "a\0b",
                     5),
         L"\uFFFDa\uFFFD"},
        {"x-user-defined", E::kXUserDefined, "a\x80\xFF", L"a\uF780\uF7FF"},
    });
}

// Rows where glibc's tables differ from what browsers show.
TEST(EncodingDecoderTest, ReadsTheBrowsersRowsOfMultiByteTables) {
    // After the Big5 euro at A3E1 the next pair still decodes whole. The Shift_JIS user-defined
    // rows run over private use from U+E000. EUC-JP and ISO-2022-JP read the wave dash, the minus
    // and the IBM row as Shift_JIS does, so the same text comes out of all three. GB18030
    // four-byte codes reach past the Basic Multilingual Plane.
    ExpectDecodes({
        {"big5 euro sign, the next character whole", E::kBig5, "\xA3\xE1\xA4\xA4", L"\u20AC\u4E2D"},
        {"big5 Hong Kong 2008 addition", E::kBig5, "\x8E\x69", L"\u7BB8"},
        {"big5 Microsoft's ellipsis dot", E::kBig5, "\xA1\x45", L"\u2027"},
        {"big5 Microsoft's full-width tilde", E::kBig5, "\xA1\xE3", L"\uFF5E"},
        {"big5 letter and macron", E::kBig5, "\x88\x62", L"\u00CA\u0304"},
        {"big5 letter and caron", E::kBig5, "\x88\x64", L"\u00CA\u030C"},
        {"big5 small letter and macron", E::kBig5, "\x88\xA3", L"\u00EA\u0304"},
        {"big5 small letter and caron", E::kBig5, "\x88\xA5x", L"\u00EA\u030Cx"},
        {"iso-2022-jp half-width katakana", E::kIso2022Jp, "\x1B(I12\x1B(Ba", L"\uFF71\uFF72a"},
        {"iso-2022-jp wave dash and minus as Shift_JIS reads them", E::kIso2022Jp,
         "\x1B$B!A!]\x1B(B", L"\uFF5E\uFF0D"},
        {"euc-jp wave dash and minus as Shift_JIS reads them", E::kEucJp, "\xA1\xC1\xA1\xDD",
         L"\uFF5E\uFF0D"},
        {"shift_jis wave dash and minus", E::kShiftJis, "\x81\x60\x81\x7C", L"\uFF5E\uFF0D"},
        {"euc-jp user-defined row has no character", E::kEucJp, "\xF5\xA1", L"\uFFFD"},
        {"euc-jp IBM row as Shift_JIS reads it", E::kEucJp, "\xF9\xA1", L"\u7E8A"},
        {"euc-jp NEC row", E::kEucJp, "\xAD\xA1", L"\u2460"},
        {"euc-jp JIS X 0212", E::kEucJp, "\x8F\xB0\xA1", L"\u4E02"},
        {"euc-jp half-width katakana", E::kEucJp, "\x8E\xB1", L"\uFF71"},
        {"shift_jis user-defined rows are private use", E::kShiftJis, "\xF0\x40\xF9\xFC",
         L"\uE000\uE757"},
        {"shift_jis IBM row", E::kShiftJis, "\xFA\x40", L"\u2170"},
        {"shift_jis 0x80 alone", E::kShiftJis, "\x80", L"\u0080"},
        {"euc-kr user-defined row has no character", E::kEucKr, "\xC9\xA1", L"\uFFFD"},
        {"gb18030 ideographic space at A3A0", E::kGb18030, "\xA3\xA0", L"\u3000"},
        {"gbk private use at FE51", E::kGbk, "\xFE\x51", L"\uE816"},
        {"gb18030 four-byte ideograph also coded in two bytes", E::kGb18030, "\x82\x35\x90\x37",
         L"\u9FB4"},
        {"gb18030 four-byte vertical comma", E::kGb18030, "\x84\x31\x82\x36", L"\uFE10"},
        {"gb18030 four-byte private use E7C7", E::kGb18030, "\x81\x35\xF4\x37", L"\uE7C7"},
        {"gb18030 last four-byte pointer of the plane", E::kGb18030, "\x84\x31\xA4\x39", L"\uFFFF"},
        {"gb18030 four bytes beyond the plane", E::kGb18030, "\x90\x30\x81\x30", L"\U00010000"},
        {"gbk lone 0x80 euro, 0xFF nothing", E::kGbk, "\x80\xFF", L"\u20AC\uFFFD"},
    });
}

// A broken sequence gives one U+FFFD, and the bytes that cannot continue it
// are read again on their own.
TEST(EncodingDecoderTest, ReadsBrokenSequencesAsBrowsersDo) {
    // With UTF-8 F0 80, the 80 cannot follow F0, so F0 gives one U+FFFD and 80, read again alone,
    // gives another. In GB18030 "81 30 space" the space cannot be a third byte, so one U+FFFD is
    // emitted and reading restarts at 30, giving "0" and then the space. A sequence cut off by the
    // end of input gives a single U+FFFD however many bytes it had begun. In Big5 only an ASCII
    // trail is read again; a bad trail above ASCII is taken with the lead.
    ExpectDecodes({
        {"utf-8 three-byte sequence cut off at the end", E::kUtf8, "a\xE8\xBB", L"a\uFFFD"},
        {"utf-8 three-byte sequence cut by ASCII", E::kUtf8, "\xE8\xBBz", L"\uFFFDz"},
        // 0x80 cannot follow 0xF0: it would be an overlong form.
        {"utf-8 F0 80", E::kUtf8, "\xF0\x80", L"\uFFFD\uFFFD"},
        {"utf-8 surrogate", E::kUtf8, "\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},
        {"utf-8 overlong two bytes", E::kUtf8, "\xC0\xAF", L"\uFFFD\uFFFD"},
        {"utf-8 beyond U+10FFFF", E::kUtf8, "\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"utf-8 four bytes cut after three", E::kUtf8, "\xF0\x9F\x98-", L"\uFFFD-"},
        {"utf-8 four bytes whole", E::kUtf8, "\xF0\x9F\x98\x80", L"\U0001F600"},
        {"utf-8 lone continuation bytes", E::kUtf8, "\x80\xBF", L"\uFFFD\uFFFD"},
        {"big5 pair without a character: ASCII trail read again", E::kBig5, "\x81\x41", L"\uFFFDA"},
        {"big5 bad trail above ASCII taken with the lead", E::kBig5, "\xA4\xFFx", L"\uFFFDx"},
        {"big5 lead at the end", E::kBig5, "a\xA4", L"a\uFFFD"},
        {"big5 0x80 and 0xFF", E::kBig5, "\x80\xFF", L"\uFFFD\uFFFD"},
        {"shift_jis ASCII trail read again", E::kShiftJis, "\x81\x20", L"\uFFFD "},
        {"shift_jis A0 and FD", E::kShiftJis, "\xA0\xFD", L"\uFFFD\uFFFD"},
        {"euc-kr ASCII trail read again", E::kEucKr, "\xB0\x20", L"\uFFFD "},
        {"euc-jp ASCII trail read again", E::kEucJp,
         "\xB0"
         "A",
         L"\uFFFDA"},
        {"euc-jp JIS X 0212 cut by ASCII", E::kEucJp,
         "\x8F\xB0"
         "A",
         L"\uFFFDA"},
        {"euc-jp JIS X 0212 cut off", E::kEucJp, "\x8F\xB0", L"\uFFFD"},
        {"euc-jp 0x8E without katakana", E::kEucJp, "\x8E\xE0", L"\uFFFD"},
        {"gb18030 four bytes broken at the third: read again from the second", E::kGb18030,
         "\x81\x30 ", L"\uFFFD0 "},
        {"gb18030 four bytes broken at the fourth", E::kGb18030, "\x81\x30\x81 ",
         L"\uFFFD0\uFFFD "},
        {"gb18030 four bytes cut off", E::kGb18030, "\x81\x30\x81", L"\uFFFD"},
        {"gb18030 four-byte pointer without a character", E::kGb18030, "\x84\x31\xA5\x30",
         L"\uFFFD"},
        {"iso-2022-jp unknown escape: its bytes read again", E::kIso2022Jp, "\x1B(Xa",
         L"\uFFFD(Xa"},
        {"iso-2022-jp escape cut off", E::kIso2022Jp, "a\x1B(", L"a\uFFFD("},
        // Read again among kanji, the "(" begins a pair the end cuts off.
        {"iso-2022-jp escape cut off after kanji", E::kIso2022Jp, "\x1B$B\x1B(", L"\uFFFD\uFFFD"},
        {"iso-2022-jp two escapes in a row", E::kIso2022Jp, "\x1B(J\x1B(Bx", L"\uFFFDx"},
        {"iso-2022-jp pair cut by an escape", E::kIso2022Jp, "\x1B$B0\x1B(Bx", L"\uFFFDx"},
        {"iso-2022-jp pair cut off", E::kIso2022Jp, "\x1B$B0", L"\uFFFD"},
        {"iso-2022-jp Roman yen and overline", E::kIso2022Jp, "\x1B(J\\~", L"\u00A5\u203E"},
        {"iso-2022-jp shift out", E::kIso2022Jp, "\x0E", L"\uFFFD"},
        {"iso-2022-jp katakana state refuses lower case", E::kIso2022Jp, "\x1B(Ia", L"\uFFFD"},
        {"iso-2022-jp byte above ASCII", E::kIso2022Jp, "\xB1", L"\uFFFD"},
    });
}

// The windows-1252 table reads every byte; an ASCII byte reads as itself in
// every single-byte encoding.
TEST(EncodingDecoderTest, SingleByteTablesHoldEveryByte) {
    // Bytes 0 to 255 go into one string in order, so index b of the output is byte b's character
    // when every byte gives one character.
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::wstring text = DecodeInEncoding(all, E::kWindows1252);
    ASSERT_EQ(text.size(), 256u);
    // No U+FFFD means windows-1252 maps every byte, holes included, to a character.
    EXPECT_EQ(text.find(L'\uFFFD'), std::wstring::npos);
    // These tables may give U+FFFD above 0x7F, so only the length and the ASCII half are checked.
    for (WebEncoding e : {E::kIbm866, E::kKoi8R, E::kMacintosh, E::kWindows1257, E::kIso8859_6}) {
        SCOPED_TRACE(EncodingName(e).data());
        const std::wstring decoded = DecodeInEncoding(all, e);
        ASSERT_EQ(decoded.size(), 256u);
        for (int b = 0; b < 128; ++b)
            EXPECT_EQ(decoded[b], static_cast<wchar_t>(b));
    }
}

}  // namespace
