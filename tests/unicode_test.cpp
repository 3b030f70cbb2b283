/*
 * Tests the text conversion helpers. They cover UTF-8 and UTF-16LE conversion with U+FFFD for bad
 * input, UTF-16 length and code-unit order, lower-casing, trimming, line-break blanking and
 * saturating decimal parsing. Several cases target fast paths that read ASCII eight bytes at a
 * time or compare four characters at a time. They place other characters before, inside and after
 * such groups, so a fast path that skips or misreads a character shows up as a wrong result.
 */
#include "platform/unicode.h"

#include <gtest/gtest.h>

namespace {

TEST(UnicodeTest, Utf8RoundTripAndInvalidInput) {
    const std::wstring text = L"a\u00E4\u20AC\U0001F600";
    // The four characters take 1, 2, 3 and 4 bytes, giving 10 bytes in all.
    EXPECT_EQ(WideToUtf8(text), "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80");
    // ASCII runs between other characters; a lone surrogate becomes U+FFFD.
    EXPECT_EQ(WideToUtf8(std::wstring(L"ab\u00E4cd") + wchar_t(0xDC00) + L"ef\x7F"),
              "ab\xC3\xA4" "cd\xEF\xBF\xBD" "ef\x7F");
    EXPECT_EQ(Utf8ToWide(WideToUtf8(text)), text);
    // In these cases each byte of a broken or forbidden sequence becomes its own U+FFFD: the
    // overlong pair gives two and the encoded surrogate gives three.
    struct Case {
        const char* name;
        std::string bytes;
        std::wstring expected;
        bool valid;
    } cases[] = {
        {"lone continuation byte", "a\x80z", L"a\uFFFDz", false},
        {"truncated sequence at end", "a\xE2\x82", L"a\uFFFD\uFFFD", false},
        {"overlong slash", "\xC0\xAF", L"\uFFFD\uFFFD", false},
        {"encoded surrogate", "\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD", false},
        {"windows-1252 text", "caf\xE9", L"caf\uFFFD", false},
        {"plain ASCII", "abc", L"abc", true},
        // ASCII runs are read eight bytes at a time: others after, inside and at
        // the end of such words.
        {"invalid byte after a long run", "abcdefghij\x80", L"abcdefghij\uFFFD", false},
        {"two-byte character after eight ASCII bytes", "abcdefgh\xC3\xA4xyz", L"abcdefgh\u00E4xyz",
         true},
        {"truncated sequence after two words", "0123456789abcdef\xE2\x82",
         L"0123456789abcdef\uFFFD\uFFFD", false},
        {"characters between runs", "ab\xE2\x82\xAC" "cdefghijklmnop\xF0\x9F\x98\x80q",
         L"ab\u20ACcdefghijklmnop\U0001F600q", true},
        {"DEL ends no run", "\x7F\x7F\x7F\x7F\x7F\x7F\x7F\x7F\x7F", L"\x7F\x7F\x7F\x7F\x7F\x7F\x7F\x7F\x7F",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8ToWide(c.bytes), c.expected);
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid);
    }
}

TEST(UnicodeTest, Utf16LeRoundTripWithSurrogates) {
    const std::wstring text = L"A\u00DF\U0001F600\uE000";
    const std::string bytes = WideToUtf16Le(text);
    // U+1F600 becomes the surrogate pair D83D DE00, each unit written low byte first as 3D D8 00
    // DE.
    EXPECT_EQ(bytes, std::string("A\0\xDF\0\x3D\xD8\x00\xDE\x00\xE0", 10));
    EXPECT_EQ(Utf16LeToWide(bytes), text);
    // A lone surrogate or a value past U+10FFFF is written as U+FFFD.
    std::wstring invalid = L"xA";
    invalid[0] = static_cast<wchar_t>(0xD800);
    EXPECT_EQ(WideToUtf16Le(invalid), std::string("\xFD\xFF" "A\0", 4));
    // 0x110000 is one past the last code point, so it has no UTF-16 form.
    invalid[0] = static_cast<wchar_t>(0x110000);
    EXPECT_EQ(WideToUtf16Le(invalid), std::string("\xFD\xFF" "A\0", 4));
    // A high surrogate followed by 'A' instead of a low surrogate is unpaired.
    EXPECT_EQ(Utf16LeToWide(std::string("\x3D\xD8" "A\0", 4)), L"\uFFFDA");  // unpaired
    // Three bytes hold one full code unit; the last, odd byte is dropped.
    EXPECT_EQ(Utf16LeToWide(std::string("A\0B", 3)), L"A");  // odd byte dropped
}

TEST(UnicodeTest, Utf16LengthAndOrder) {
    // a and b are one unit each and U+1F600 is a pair, so the length is 4.
    EXPECT_EQ(Utf16Length(L"ab\U0001F600"), 4u);
    // 'Z' (0x5A) is below 'a' (0x61): the order is by code unit, with no case folding.
    EXPECT_LT(CompareUtf16(L"Zeta", L"alpha"), 0);
    EXPECT_LT(CompareUtf16(L"ab", L"abc"), 0);
    EXPECT_EQ(CompareUtf16(L"x", L"x"), 0);
    // In UTF-16 a character outside the BMP is a surrogate pair (D800..DFFF),
    // which sorts below U+E000..U+FFFF although its code point is higher.
    EXPECT_LT(CompareUtf16(L"\U0001F600", L"\uFF01"), 0);
    // The pair's first unit D83D is above D7FF, so the pair sorts after it.
    EXPECT_GT(CompareUtf16(L"\U0001F600", L"\uD7FF"), 0);
    // Both pairs start with D83D and are decided by their second units, DE00 and DE01.
    EXPECT_LT(CompareUtf16(L"\U0001F600", L"\U0001F601"), 0);
    // Long equal stretches, compared four characters at a time, with the
    // difference at every place of a group of four and in the rest after it.
    const std::wstring base = L"http://www.example.com/folder/page-0123.html";
    // At each position in turn, base's character is below FF01, and the high surrogate D83D is
    // below FF01 as well; a shorter prefix sorts before the whole string.
    for (size_t at = 0; at < base.size(); ++at) {
        SCOPED_TRACE(at);
        std::wstring higher = base;
        higher[at] = L'\uFF01';
        std::wstring surrogate = base;
        surrogate[at] = L'\U0001F600';
        EXPECT_LT(CompareUtf16(base, higher), 0);
        EXPECT_GT(CompareUtf16(higher, base), 0);
        EXPECT_LT(CompareUtf16(surrogate, higher), 0);
        EXPECT_LT(CompareUtf16(base.substr(0, at), base), 0);
        EXPECT_EQ(CompareUtf16(base.substr(0, at), base.substr(0, at)), 0);
    }
}

TEST(UnicodeTest, LowerCaseAndTrim) {
    // Covers Latin-1, Latin Extended-A, Greek and Cyrillic capitals; × has no lower case and
    // stays, while Ÿ becomes ÿ.
    EXPECT_EQ(ToLowerCopy(L"ABC xyz ÄÖÜ ÀÞ × Ÿ ĀĹŽ ΑΩ АЯ Ё"), L"abc xyz äöü àþ × ÿ āĺž αω ая ё");
    // Blank, tab, CR and LF are removed at both ends only, and the inner blank stays.
    EXPECT_EQ(TrimCopy(L" \t\r\n a b \n"), L"a b");
    EXPECT_EQ(TrimCopy(L"   "), L"");
}

TEST(UnicodeTest, BlankOutLineBreaks) {
    struct Case {
        const char* name;
        std::wstring text;
        std::wstring expected;
    };
    const Case cases[] = {
        {"no line break", L"a \tb", L"a \tb"},
        {"CR LF is one blank", L"a\r\nb", L"a b"},
        {"lone CR and lone LF", L"a\rb\nc", L"a b c"},
        {"LF CR is two breaks", L"a\n\rb", L"a  b"},
        {"at both ends, not trimmed", L"\r\na\r", L" a "},
        {"empty", L"", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring text = c.text;
        BlankOutLineBreaks(text);
        EXPECT_EQ(text, c.expected);
    }
}

}  // namespace

namespace {

// Reads optional leading blanks, an optional sign and digits up to the first non-digit, so " 42x"
// gives 42 and "x1" gives 0. Values beyond a type's range clamp to its limit. The last case is
// 2^64 + 1, which an unchecked 64-bit sum would wrap to 1.
TEST(UnicodeTest, ParseDecimalSaturates) {
    struct Case {
        const char* name;
        std::wstring text;
        int64_t expected64;
        int32_t expected32;
    } cases[] = {
        {"plain", L" 42x", 42, 42},
        {"no digits", L"x1", 0, 0},
        {"beyond 32 bits", L"3000000000", 3000000000LL, INT32_MAX},
        {"below 32 bits", L"-3000000000", -3000000000LL, INT32_MIN},
        {"largest 64-bit", L"9223372036854775807", INT64_MAX, INT32_MAX},
        {"smallest 64-bit", L"-9223372036854775808", INT64_MIN, INT32_MIN},
        {"far beyond 64 bits", L"20000000000000000000", INT64_MAX, INT32_MAX},
        {"far below 64 bits", L"-92233720368547758080", INT64_MIN, INT32_MIN},
        {"wraps to one if not saturated", L"18446744073709551617", INT64_MAX, INT32_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseDecimal(c.text), c.expected64);
        EXPECT_EQ(ParseDecimal32(c.text), c.expected32);
    }
}

}  // namespace
