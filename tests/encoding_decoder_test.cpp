#include "html/encoding_decoder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using E = WebEncoding;

TEST(EncodingDecoderTest, DecodesEachEncodingAsBrowsersDo) {
    struct Case {
        const char* name;
        WebEncoding encoding;
        std::string bytes;
        std::wstring expected;
    };
    const Case cases[] = {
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeInEncoding(c.bytes, c.encoding), c.expected);
    }
}

// The windows-1252 table reads every byte; an ASCII byte reads as itself in
// every single-byte encoding.
TEST(EncodingDecoderTest, SingleByteTablesHoldEveryByte) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::wstring text = DecodeInEncoding(all, E::kWindows1252);
    ASSERT_EQ(text.size(), 256u);
    EXPECT_EQ(text.find(L'\uFFFD'), std::wstring::npos);
    for (WebEncoding e : {E::kIbm866, E::kKoi8R, E::kMacintosh, E::kWindows1257, E::kIso8859_6}) {
        SCOPED_TRACE(EncodingName(e).data());
        const std::wstring decoded = DecodeInEncoding(all, e);
        ASSERT_EQ(decoded.size(), 256u);
        for (int b = 0; b < 128; ++b)
            EXPECT_EQ(decoded[b], static_cast<wchar_t>(b));
    }
}

}  // namespace
