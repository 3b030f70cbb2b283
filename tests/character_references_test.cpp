/*
 * Checks the HTML character reference decoder on whole strings in both contexts, the named
 * reference table it draws on, and the single-reference call that reports how much it consumed.
 * Each case lists the input with its expected result as an attribute value and as text.
 */
#include "html/character_references.h"

#include <gtest/gtest.h>

#include <string>

#include "html/named_references.h"

namespace {

struct DecodeCase {
    const char* name;
    std::wstring text;
    std::wstring inAttribute;
    std::wstring inText;
};

TEST(CharacterReferencesTest, DecodesAsABrowser) {
    const DecodeCase cases[] = {
        {"nothing to decode", L"a.html?x=1", L"a.html?x=1", L"a.html?x=1"},
        {"the five of XML", L"&amp;&quot;&lt;&gt;&apos;", L"&\"<>'", L"&\"<>'"},
        {"dash and no-break space", L"A &mdash; B&nbsp;C", L"A \u2014 B\u00A0C",
         L"A \u2014 B\u00A0C"},
        {"names are case-sensitive", L"&Amp; &AMP; &Eacute;&eacute;", L"&Amp; & \u00C9\u00E9",
         L"&Amp; & \u00C9\u00E9"},
        {"longest name", L"&CounterClockwiseContourIntegral;", L"\u2233", L"\u2233"},
        {"two code points", L"&NotEqualTilde;", L"\u2242\u0338", L"\u2242\u0338"},
        {"outside the basic plane", L"&Afr; &#x1F600;", L"\U0001D504 \U0001F600",
         L"\U0001D504 \U0001F600"},
        {"unknown name stays", L"&nosuch; &", L"&nosuch; &", L"&nosuch; &"},
        {"old name without ;", L"&copy 2024 &amp", L"\u00A9 2024 &", L"\u00A9 2024 &"},
        {"old name before = or a letter in an attribute", L"?a=1&copy=2&ampx", L"?a=1&copy=2&ampx",
         L"?a=1\u00A9=2&x"},
        {"longest old name the run begins with", L"&notit; &notin;", L"&notit; \u2209",
         L"\u00ACit; \u2209"},
        {"new name needs its ;", L"&mdash &hellip", L"&mdash &hellip", L"&mdash &hellip"},
        {"decimal and hex, ; optional", L"&#47;&#x2F;&#X2f;&#47 &#x2f", L"//// /", L"//// /"},
        {"no digits stays", L"&#; &#x; &#a", L"&#; &#x; &#a", L"&#; &#x; &#a"},
        {"zero, surrogate and too large", L"&#0;&#xD800;&#99999999999;", L"\uFFFD\uFFFD\uFFFD",
         L"\uFFFD\uFFFD\uFFFD"},
        {"0x80 to 0x9F as Windows-1252", L"&#150;&#x80;&#x81;", L"\u2013\u20AC\u0081",
         L"\u2013\u20AC\u0081"},
        {"decoded once", L"&amp;amp; &amp;mdash;", L"&amp; &mdash;", L"&amp; &mdash;"},
    };
    // The two contexts differ only where an old name without ; is followed by = or a letter: the
    // attribute keeps "&copy=" and "&ampx", while text decodes them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeHtmlReferences(c.text, CReferenceContext::kAttributeValue), c.inAttribute);
        EXPECT_EQ(DecodeHtmlReferences(c.text, CReferenceContext::kText), c.inText);
    }
}

TEST(CharacterReferencesTest, TableIsSortedAndComplete) {
    const auto table = NamedReferences();
    ASSERT_EQ(table.size(), 2125u);
    size_t old = 0;
    for (size_t i = 1; i < table.size(); ++i) {
        // The comparison is strictly less, so names are in byte order with no name twice.
        EXPECT_LT(std::string(table[i - 1].name), std::string(table[i].name));
    }
    for (const auto& r : table)
        old += r.decodesWithoutSemicolon;
    EXPECT_EQ(old, 106u);
}

TEST(CharacterReferencesTest, ReportsWhatItTakes) {
    CDecodedReference decoded{};
    ASSERT_TRUE(DecodeReferenceAt(L"x&lt;y", 1, CReferenceContext::kText, decoded));
    // used counts the characters taken from the ampersand on, so "&lt;" gives 4; count is how many
    // entries of chars hold the result.
    EXPECT_EQ(decoded.used, 4u);
    EXPECT_EQ(decoded.count, 1u);
    EXPECT_EQ(decoded.chars[0], L'<');
    // A lone & at the end, and a position that holds no &, decode nothing.
    EXPECT_FALSE(DecodeReferenceAt(L"x&", 1, CReferenceContext::kText, decoded));
    EXPECT_FALSE(DecodeReferenceAt(L"x", 0, CReferenceContext::kText, decoded));
}

}  // namespace
