/*
 * Tests that a link's query is rewritten into the page's encoding the way a browser requests it.
 * WithQueryInEncoding converts only the query of a full URL into that encoding's bytes and
 * percent-escapes them. It leaves the path, the fragment, UTF-8 and UTF-16 pages, ASCII-only
 * queries and other schemes as they were. GateFoundLink resolves a found link against its base and
 * sends it through that rewrite only when the link supplies its own query. One table covers
 * single-byte, multibyte and ISO-2022-JP encodings, including characters an encoding cannot write.
 */
#include "html/query_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "core/text_functions.h"
#include "html/html_scan.h"

namespace {

// One conversion, giving the page encoding, the URL as found and the exact text expected back.
struct Case {
    // Shown by SCOPED_TRACE, so a failure names its case.
    const char* name;
    // The encoding the query is converted to.
    WebEncoding encoding;
    // The absolute URL before conversion; non-ASCII characters appear as themselves.
    const wchar_t* url;
    // Escapes use upper-case hex. A character the encoding cannot write becomes its decimal
    // character reference, escaped, so U+1F600 is &#128512; and thus %26%23128512%3B.
    const wchar_t* expected;
};

// The expected queries are those headless Chromium requests for the same links.
const Case kCases[] = {
    {"Windows1251", WebEncoding::kWindows1251,
     L"http://h/\u0441\u0442\u0430\u0442\u044c\u044f.html?"
     L"\u043f\u043e\u0438\u0441\u043a=\u0451\u0436\u0438\u043a",
     L"http://h/\u0441\u0442\u0430\u0442\u044c\u044f.html?%EF%EE%E8%F1%EA=%B8%E6%E8%EA"},
    {"Windows1251WithoutTheCharacters", WebEncoding::kWindows1251,
     L"http://h/q.html?a=\u20AC&b=\U0001F600&c=\u00FC&d=\u05DC",
     L"http://h/q.html?a=%88&b=%26%23128512%3B&c=%26%23252%3B&d=%26%231500%3B"},
    {"FragmentLeftAlone", WebEncoding::kWindows1251, L"http://h/?\u0451#\u0451",
     L"http://h/?%B8#\u0451"},
    {"Windows1252", WebEncoding::kWindows1252, L"https://h/?q=caf\u00E9", L"https://h/?q=caf%E9"},
    {"ShiftJis", WebEncoding::kShiftJis,
     L"http://h/a?\u691C\u7D22=\u65E5\u672C\u8A9E&y=\u00A5&m=\uFF0D&e=\u20AC&w=\u301C&t=\uFF5E",
     L"http://h/"
     L"a?%8C%9F%8D%F5=%93%FA%96{%8C%EA&y=\\&m=%81|&e=%26%238364%3B&w=%26%2312316%3B&t=%81`"},
    {"ShiftJisHalfWidthAndOverline", WebEncoding::kShiftJis, L"http://h/b.png?k=\uFF76&x=\u203E",
     L"http://h/b.png?k=%B6&x=~"},
    {"Gbk", WebEncoding::kGbk, L"http://h/?\u67E5=\u4E2D\u6587&e=\u20AC&r=\U0001F600&u=\uE7E5",
     L"http://h/?%B2%E9=%D6%D0%CE%C4&e=%80&r=%26%23128512%3B&u=%A9^"},
    {"Gb18030EuroAsTwoBytes", WebEncoding::kGb18030, L"http://h/?e=\u20AC", L"http://h/?e=%A2%E3"},
    {"EucJp", WebEncoding::kEucJp,
     L"http://h/e.html?\u691C=\u65E5\u672C\u8A9E&y=\u00A5&m=\u2212&k=\uFF76&o=\u4E28",
     L"http://h/e.html?%B8%A1=%C6%FC%CB%DC%B8%EC&y=\\&m=%A1%DD&k=%8E%B6&o=%F9%AD"},
    {"EucKr", WebEncoding::kEucKr, L"http://h/k.html?\uD55C=\uAD6D\uC5B4&x=\uAC02",
     L"http://h/k.html?%C7%D1=%B1%B9%BE%EE&x=%81A"},
    {"Big5", WebEncoding::kBig5, L"http://h/b.html?\u4E2D=\u6587&x=\u20AC",
     L"http://h/b.html?%A4%A4=%A4%E5&x=%A3%E1"},
    // Shifts are escaped with the rest; the query ends back in ASCII.
    {"Iso2022Jp", WebEncoding::kIso2022Jp, L"http://h/?\u65E5=a", L"http://h/?%1B$BF|%1B(B=a"},
    {"Iso2022JpRomanAndKatakana", WebEncoding::kIso2022Jp, L"http://h/?\u00A5\u203Es\\\uFF90\u4F69",
     L"http://h/?%1B(J\\~s%1B(B\\%1B$B%_PP%1B(B"},
    {"Iso2022JpHalfWidthKatakana", WebEncoding::kIso2022Jp, L"http://h/?\uFF61",
     L"http://h/?%1B$B!%23%1B(B"},
    // A reference is written in ASCII, JIS-Roman left as it is.
    {"Iso2022JpReferenceAfterKanji", WebEncoding::kIso2022Jp, L"http://h/?\u0393\uFFFD",
     L"http://h/?%1B$B&%23%1B(B%26%2365533%3B"},
    {"Iso2022JpReferenceInRoman", WebEncoding::kIso2022Jp, L"http://h/?\u203E\uFFFD",
     L"http://h/?%1B(J~%26%2365533%3B%1B(B"},
    // Only in the Hong Kong rows below A1, which browsers do not write.
    {"Big5LetterOfACombiningPair", WebEncoding::kBig5, L"http://h/?\u00CAx",
     L"http://h/?%26%23202%3Bx"},
    {"Big5Dagger", WebEncoding::kBig5, L"http://h/?\u2020", L"http://h/?%26%238224%3B"},
    {"EucKrDagger", WebEncoding::kEucKr, L"http://h/?\u2020", L"http://h/?%A2%D3"},
    {"Windows1252Dagger", WebEncoding::kWindows1252, L"http://h/?\u2020", L"http://h/?%86"},
    {"Iso8859_2Cent", WebEncoding::kIso8859_2, L"http://h/?\u00A2", L"http://h/?%26%23162%3B"},
    {"Gb18030PrivateUseE5E5", WebEncoding::kGb18030, L"http://h/?\uE5E5",
     L"http://h/?%26%2358853%3B"},
    // Characters the tables read nowhere are references, though glibc would
    // write a near one; U+0080 is the one C1 control Shift_JIS keeps.
    {"ShiftJisNoFallbacks", WebEncoding::kShiftJis, L"http://h/?\u2014\uE000\u00A2\u00AC\u0080",
     L"http://h/?%26%238212%3B%26%2357344%3B%26%23162%3B%26%23172%3B%80"},
    {"ShiftJisIbmRows", WebEncoding::kShiftJis, L"http://h/?\u2170\uFFE4", L"http://h/?%FA@%FAU"},
    {"EucJpNecSelectedIbmRows", WebEncoding::kEucJp, L"http://h/?\u2170\uFFE4\uFF07\uFF02",
     L"http://h/?%FC%F1%FC%FC%FC%FD%FC%FE"},
    {"EucJpNoFallbacks", WebEncoding::kEucJp, L"http://h/?\u2014\uE000\u00A2\u0080",
     L"http://h/?%26%238212%3B%26%2357344%3B%26%23162%3B%26%23128%3B"},
    {"Iso2022JpSmallRomanNumeral", WebEncoding::kIso2022Jp, L"http://h/?\u2170",
     L"http://h/?%1B$B|q%1B(B"},
    {"Big5FullWidthSigns", WebEncoding::kBig5, L"http://h/?\u2027\uFF0F\uFF5E\u2215\uFFE0",
     L"http://h/?%A1E%A1%FE%A1%E3%A2A%A2F"},
    {"Big5NoLatinFallbacks", WebEncoding::kBig5,
     L"http://h/?\u00A2\u00A3\u00A5\u2022\u203E\u223C\u2609\u2641\u0080",
     L"http://h/?%26%23162%3B%26%23163%3B%26%23165%3B%26%238226%3B%26%238254%3B%26%238764%3B"
     L"%26%239737%3B%26%239793%3B%26%23128%3B"},
    // Six characters are in the table twice; the later pair is written.
    {"Big5LaterOfTwoPairs", WebEncoding::kBig5, L"http://h/?\u2550\u255E\u5341\u5345",
     L"http://h/?%F9%F9%F9%E9%A4Q%A4%CA"},
    {"GbkPrivateUsePairs", WebEncoding::kGbk, L"http://h/?\uE816\uE817\uE818\uE831\uE83B\uE855",
     L"http://h/?%FEQ%FER%FES%FEl%FEv%FE%91"},
    {"GbkNoFourBytes", WebEncoding::kGbk, L"http://h/?\u0080\uE7C7",
     L"http://h/?%26%23128%3B%26%2359335%3B"},
    {"Gb18030FormerPrivateUse", WebEncoding::kGb18030, L"http://h/?\uE78D\uFE10\uE81E\u9FB4",
     L"http://h/?%A6%D9%A6%D9%FEY%FEY"},
    {"Gb18030FourBytes", WebEncoding::kGb18030, L"http://h/?\u0080\uE7C7\U00010000",
     L"http://h/?%810%810%815%F47%900%810"},
    {"EucKrNoCentSign", WebEncoding::kEucKr, L"http://h/?\u00A2\u2015",
     L"http://h/?%26%23162%3B%A1%AA"},
    // Unassigned bytes read as U+FFFD; no byte is written for it.
    {"Iso8859_8Replacement", WebEncoding::kIso8859_8, L"http://h/?\uFFFD\u2017",
     L"http://h/?%26%2365533%3B%DF"},
    {"ShiftJisMinusSign", WebEncoding::kShiftJis, L"http://h/?\u2212", L"http://h/?%81|"},
    {"XUserDefined", WebEncoding::kXUserDefined, L"http://h/?\uF7A9\u00E9",
     L"http://h/?%A9%26%23233%3B"},
    {"Utf8Unchanged", WebEncoding::kUtf8, L"http://h/\u00FC?\u00FC=\u0451",
     L"http://h/\u00FC?\u00FC=\u0451"},
    {"Utf16Unchanged", WebEncoding::kUtf16Le, L"http://h/u.html?\u00FC=\u0451",
     L"http://h/u.html?\u00FC=\u0451"},
    {"AsciiQueryUnchanged", WebEncoding::kWindows1251, L"http://h/\u0451?a=%D1%91&b",
     L"http://h/\u0451?a=%D1%91&b"},
    {"OtherSchemeUnchanged", WebEncoding::kWindows1251, L"svn://h/?\u0451", L"svn://h/?\u0451"},
};

TEST(QueryEncodingTest, QueriesInThePageEncodingAsBrowsersRequestThem) {
    // All table cases run in one test, so the trace tags each failure with its case name.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The comparison is by exact text, so an added escape, a hex digit in lower case, or a
        // touched path or fragment fails the case.
        const std::wstring encoded = WithQueryInEncoding(c.url, c.encoding);
        EXPECT_EQ(encoded, c.expected);
        // The result is canonical: it is stored and compared as text.
        EXPECT_EQ(CanonicalizeUrl(encoded), encoded);
    }
}

// Only a query the link gives is written in the page's encoding; one taken from
// the base is already in its stored form, and paths stay UTF-8.
TEST(QueryEncodingTest, GateWritesTheLinksOwnQuery) {
    // The base carries a non-ASCII query of its own, unencoded. A result that still shows it
    // proves the base's query was not encoded again.
    const std::wstring base = L"http://h/d/p.html?\u0451";
    struct GateCase {
        const char* name;
        // The link as found in the page, relative or absolute.
        const wchar_t* link;
        // The resolved URL expected back.
        const wchar_t* expected;
    };
    // The host is lowercased on resolution, so X becomes x. A query-only link keeps the base path
    // p.html but replaces the base's query with its own encoded one. A ? after # is part of the
    // fragment, so nothing is encoded.
    const GateCase cases[] = {
        {"RelativeWithQuery", L"\u0451.html?\u0451=1", L"http://h/d/\u0451.html?%B8=1"},
        {"AbsoluteWithQuery", L"http://X/?\u0451", L"http://x/?%B8"},
        {"QueryOnly", L"?\u0436", L"http://h/d/p.html?%E6"},
        {"FragmentKeepsTheBaseQuery", L"#\u0451", L"http://h/d/p.html?\u0451#\u0451"},
        {"EmptyKeepsTheBaseQuery", L"", L""},
        {"QuestionMarkInFragmentOnly", L"x.html#?\u0451", L"http://h/d/x.html#?\u0451"},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The third argument is left empty and every case uses Windows-1251, so only the form of
        // the link decides whether its query is rewritten.
        EXPECT_EQ(GateFoundLink(base, c.link, {}, WebEncoding::kWindows1251), c.expected);
    }
}

}  // namespace
