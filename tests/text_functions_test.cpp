/*
 * Covers the text helpers: digit grouping that follows the UI language, HTML and markup escaping,
 * and case-insensitive search and prefix tests. It also covers exact list membership, ordinal
 * sorting, URL combining and canonicalizing, and ReplaceAll's single left-to-right pass. Tests
 * that depend on the language change the shared g_appState language through LanguageScope, which
 * sets English again at the end, so later tests still see English grouping.
 */
#include "core/text_functions.h"

#include <gtest/gtest.h>

#include "core/app_state.h"
#include "platform/unicode.h"

namespace {

// Sets the UI language for one test and restores English afterwards.
class LanguageScope {
public:
    // Writes straight into the global app state. The destructor sets English, not the language
    // that was set before.
    explicit LanguageScope(int language) { g_appState.m_ui.m_language = language; }
    ~LanguageScope() { g_appState.m_ui.m_language = kLanguageEnglish; }
};

struct GroupCase {
    const char* name;
    std::wstring digits;
    std::wstring english;
    std::wstring german;
};

TEST(TextFunctionsTest, GroupDigitsByLanguage) {
    // English separates groups with commas and German with dots, counting three digits at a time
    // from the right. For 1234567 the groups are 1, 234 and 567, giving 1,234,567. A leading minus
    // is not counted as a digit, so -123 stays as it is.
    const GroupCase cases[] = {
        {"seven digits", L"1234567", L"1,234,567", L"1.234.567"},
        {"three digits unchanged", L"123", L"123", L"123"},
        {"four digits", L"1000", L"1,000", L"1.000"},
        {"six digits", L"123456", L"123,456", L"123.456"},
        {"empty", L"", L"", L""},
        {"negative", L"-1234", L"-1,234", L"-1.234"},
        {"negative three digits", L"-123", L"-123", L"-123"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GroupDigits(c.digits), c.english);
        // The scope is made inside the loop body and ends with each iteration, so the next case's
        // English check sees English again.
        LanguageScope german(kLanguageGerman);
        EXPECT_EQ(GroupDigits(c.digits), c.german);
    }
}

TEST(TextFunctionsTest, FormatGroupedInt64) {
    EXPECT_EQ(FormatGroupedInt64(0), L"0");
    // 4294967296 is 2^32, beyond 32-bit range. INT64_MAX checks that the widest value is grouped
    // correctly.
    EXPECT_EQ(FormatGroupedInt64(4294967296LL), L"4,294,967,296");
    EXPECT_EQ(FormatGroupedInt64(INT64_MAX), L"9,223,372,036,854,775,807");
    LanguageScope german(kLanguageGerman);
    EXPECT_EQ(FormatGroupedInt64(1024), L"1.024");
}

struct EscapeCase {
    const char* name;
    std::wstring text;
    std::wstring expected;
};

TEST(TextFunctionsTest, HtmlEscape) {
    // HtmlEscape also turns each blank into &nbsp;, so runs of blanks keep their width. Tabs, line
    // breaks and non-ASCII characters are left alone. Existing entities are escaped again, so
    // &amp; becomes &amp;amp;.
    const EscapeCase cases[] = {
        {"mixed", L"a<b & c", L"a&lt;b&nbsp;&amp;&nbsp;c"},
        {"double quote", L"say \"hi\"", L"say&nbsp;&quot;hi&quot;"},
        {"already escaped", L"&amp;", L"&amp;amp;"},
        {"apostrophe", L"it's", L"it&#39;s"},
        {"script", L"<script>x</script>", L"&lt;script&gt;x&lt;/script&gt;"},
        {"runs of blanks keep width", L"a  b", L"a&nbsp;&nbsp;b"},
        {"tab and line break stay", L"a\tb\nc", L"a\tb\nc"},
        {"non-ASCII untouched", L"Größe €", L"Größe&nbsp;€"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HtmlEscape(c.text), c.expected);
    }
}

TEST(TextFunctionsTest, EscapeMarkupKeepsBlanks) {
    // Unlike HtmlEscape, EscapeMarkup keeps blanks as they are while escaping <, >, &, double
    // quote and apostrophe.
    EXPECT_EQ(EscapeMarkup(L"a <b> & \"c\" 'd'"), L"a &lt;b&gt; &amp; &quot;c&quot; &#39;d&#39;");
}

struct FindCase {
    const char* name;
    std::wstring text;
    std::wstring pattern;
    int start;
    int expected;
};

TEST(TextFunctionsTest, FindNoCase) {
    // The result is the index of the first case-insensitive match at or after start, or -1. A
    // start below zero or past the length gives -1. A start equal to the length can still find an
    // empty pattern there. Case folding covers Ä, Ö and Ü, so in "STRASSE ÄÖÜ" the match begins at
    // index 8.
    const FindCase cases[] = {
        {"upper pattern in lower text", L"http://www.site.tld/", L"WWW.SITE", 0, 7},
        {"from start index", L"abcabc", L"ABC", 1, 3},
        {"start equals length searches empty rest", L"abc", L"a", 3, -1},
        {"empty pattern at start equal to length", L"abc", L"", 3, 3},
        {"start beyond length", L"abc", L"", 4, -1},
        {"negative start", L"abc", L"a", -1, -1},
        {"not found", L"abc", L"d", 0, -1},
        {"non-ASCII letters", L"STRASSE ÄÖÜ", L"äöü", 0, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindNoCase(c.text, c.pattern, c.start), c.expected);
    }
}

TEST(TextFunctionsTest, StartsWithNoCaseAgreesWithFindNoCase) {
    // The pairs cover a mixed-case scheme, a prefix longer than the text, empty text with an empty
    // prefix, and a non-ASCII first letter.
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"MailTo:a@b.tld", L"mailto:"}, {L"https://x", L"HTTP://"}, {L"ftp:/", L"ftp://"},
        {L"", L""},        {L"x", L""},         {L"\u00C4rger", L"\u00E4r"},
    };
    for (const auto& [text, prefix] : cases) {
        SCOPED_TRACE(WideToUtf8(text + L" | " + prefix));
        // The prefix test must agree with a search from index 0 that finds its match exactly at 0.
        EXPECT_EQ(StartsWithNoCase(text, prefix), FindNoCase(text, prefix, 0) == 0);
    }
    EXPECT_TRUE(StartsWithNoCase(L"MailTo:a@b.tld", L"MAILTO:"));
    EXPECT_FALSE(StartsWithNoCase(L"https://x", L"http://"));
}

TEST(TextFunctionsTest, AddUniqueAndContainsAreExact) {
    std::vector<std::wstring> list;
    EXPECT_TRUE(AddUnique(list, L"http://a.tld/x"));
    EXPECT_FALSE(AddUnique(list, L"http://a.tld/x"));
    EXPECT_TRUE(AddUnique(list, L"http://a.tld/X"));  // case differs: a new entry
    EXPECT_EQ(list.size(), 2u);
    EXPECT_TRUE(ContainsString(list, L"http://a.tld/X"));
    EXPECT_FALSE(ContainsString(list, L"HTTP://a.tld/x"));
    // An empty list contains nothing, not even the empty string.
    EXPECT_FALSE(ContainsString({}, L""));
}

TEST(TextFunctionsTest, SortStringArrayIsOrdinalAndStable) {
    // Ordinal order compares code units, so every capital sorts before every lowercase letter.
    // Equal strings stay next to each other.
    std::vector<std::wstring> list{L"alpha", L"Zeta", L"beta", L"alpha", L"Beta"};
    SortStringArray(list);
    EXPECT_EQ(list, (std::vector<std::wstring>{L"Beta", L"Zeta", L"alpha", L"alpha", L"beta"}));
    // UTF-16 order puts characters outside the BMP (surrogates) before U+E000 to U+FFFF.
    std::vector<std::wstring> wide{L"\uFF21", L"\U0001F600", L"\u00E4"};
    SortStringArray(wide);
    // Code-point order would put U+FF21 before U+1F600, so this order shows the comparison works
    // in UTF-16 units.
    EXPECT_EQ(wide, (std::vector<std::wstring>{L"\u00E4", L"\U0001F600", L"\uFF21"}));
}

struct UrlCase {
    const char* name;
    std::wstring base;
    std::wstring link;
    std::wstring expected;
};

TEST(TextFunctionsTest, CombineAndCanonicalize) {
    // The link is trimmed of blanks and resolved against the base. Dot segments are removed and a
    // blank in the path is percent-encoded. A base with no scheme gives empty text.
    const UrlCase cases[] = {
        {"parent folder", L"http://www.site.tld/a/page.html", L"../b.html",
         L"http://www.site.tld/b.html"},
        {"absolute link", L"http://www.site.tld/a/", L"http://other.tld/x/./y.html",
         L"http://other.tld/x/y.html"},
        {"blanks around link", L"http://www.site.tld/", L"  c.html \t", L"http://www.site.tld/c.html"},
        {"blank in path", L"http://www.site.tld/", L"my page.html",
         L"http://www.site.tld/my%20page.html"},
        {"relative base fails", L"page.html", L"b.html", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CombineUrl(c.base, c.link), c.expected);
    }
    // The ../ removes the segment that holds the blank, so no %20 remains in the result.
    EXPECT_EQ(CanonicalizeUrl(L"http://www.site.tld/a b/../c"), L"http://www.site.tld/c");
    EXPECT_EQ(CanonicalizeUrl(L""), L"");
}

TEST(TextFunctionsTest, ReplaceAllDoesNotRescanReplacements) {
    std::wstring text = L"#A# and #A#";
    // Replacement text is never searched again, so a replacement that contains the pattern cannot
    // loop: each #A# becomes #A##A# exactly once.
    ReplaceAll(text, L"#A#", L"#A##A#");
    EXPECT_EQ(text, L"#A##A# and #A##A#");
    std::wstring crlf = L"a\r\n\r\nb\r\n";
    // Each CR LF pair is matched on its own, so a blank line stays a blank line: \r\n\r\n gives
    // two LFs.
    ReplaceAll(crlf, L"\r\n", L"\n");
    EXPECT_EQ(crlf, L"a\n\nb\n");
}

// Replacements no longer than the pattern are made in place; the result is the
// same single left-to-right pass.
TEST(TextFunctionsTest, ReplaceAllShrinkingOrSameSize) {
    struct Case {
        const char* name;
        std::wstring text;
        std::wstring from;
        std::wstring to;
        std::wstring expected;
    };
    // Matches are taken left to right and never overlap. In "aaa" the first "aa" becomes "b" and
    // the last "a" stays. In "aab" the try at index 0 fails and "ab" then matches at index 1,
    // giving "ac".
    const Case cases[] = {
        {"run of five blanks, pairs", L"a     b", L"  ", L" ", L"a   b"},
        {"same size", L"it's 'x'", L"'", L"\"", L"it\"s \"x\""},
        {"to nothing", L"a--b--", L"--", L"", L"ab"},
        {"at both ends", L"xxaxx", L"xx", L"y", L"yay"},
        {"adjacent matches", L"ababab", L"ab", L"c", L"ccc"},
        {"overlap taken once", L"aaa", L"aa", L"b", L"ba"},
        {"no match", L"abc", L"x", L"", L"abc"},
        {"whole text", L"abc", L"abc", L"z", L"z"},
        {"pattern longer than the text", L"a", L"aa", L"b", L"a"},
        {"candidate cut off by the end", L"xa", L"ab", L"", L"xa"},
        {"failed candidate just before a match", L"aab", L"ab", L"c", L"ac"},
        {"match in the last place", L"xyz ab", L"ab", L"c", L"xyz c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring text = c.text;
        ReplaceAll(text, c.from, c.to);
        EXPECT_EQ(text, c.expected);
    }
}

}  // namespace
