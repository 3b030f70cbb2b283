/*
 * Tests the helpers that find link values in HTML and CSS text. They cover reading an attribute
 * value up to an optional terminator, cleaning a URL value as a browser does, decoding character
 * references, folding white space, finding tag ends past quoted values, and scanning tags until an
 * abort flag is raised. Table rows pin exact outputs. Exhaustive and random inputs compare the
 * fast readers and normalisers with simple reference versions: LiteralAttributeValue and chains of
 * ReplaceAll steps. ReadLinkValue is given a normalised copy together with the CSourcePositions
 * that NormalizeHtmlText recorded while making it, so the copy and the positions must come from
 * the same call.
 */
#include "html/html_scan.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "core/text_functions.h"
#include "platform/unicode.h"
#include "tests/literal_scans.h"
#include "tests/random_texts.h"

namespace {

using Links = std::vector<std::wstring>;

// One row for ExtractAttributeValue: text starts where the value starts. An empty terminator
// leaves only a blank or a quote to end an unquoted word.
struct ValueCase {
    const char* name;
    std::wstring text;
    std::wstring terminator;
    std::wstring expected;
};

// A value in matching quotes comes back trimmed inside. An unclosed quote falls back to reading a
// word. An unquoted word ends at the first blank, quote or whole terminator string, but not at a
// tab: "x\ty z" gives "x\ty", and "xaby" with terminator "ab" gives "x".
TEST(LinkExtractHelperTest, ExtractAttributeValue) {
    const ValueCase cases[] = {
        {"empty", L"", L"", L""},
        {"only white space", L" \t ", L"", L""},
        {"double-quoted", L"\"x.html\" title=y", L"", L"x.html"},
        {"double-quoted, trimmed inside", L"\"  a b  \">", L"", L"a b"},
        {"single-quoted", L"'x.html' y", L"", L"x.html"},
        {"lone double quote", L"\"", L"", L""},
        {"lone single quote", L"'", L"", L""},
        {"empty quotes", L"\"\" x", L"", L""},
        {"unclosed quote read as a word", L"\"abc def", L"", L"abc"},
        {"unquoted word", L"a.html title=b", L"", L"a.html"},
        {"quote inside a word ends it", L"a'b c", L"", L"a"},
        {"leading white space", L"\t x.html", L"", L"x.html"},
        {"a tab is no blank", L"x\ty z", L"", L"x\ty"},
        {"terminator ends the word", L"img.png)", L")", L"img.png"},
        {"terminator after quoted value", L" 'img/a.png' ", L")", L"img/a.png"},
        {"terminator inside a word", L"a)b", L")", L"a"},
        {"terminator of two characters", L"xaby", L"ab", L"x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExtractAttributeValue(c.text, c.terminator), c.expected);
    }
}

// Line feeds, carriage returns and tabs are removed wherever they stand. Trimming then touches
// only the two ends, so runs of inner blanks and an inner form feed survive.
TEST(LinkExtractHelperTest, BrowserUrlValue) {
    struct Case {
        const char* name;
        std::wstring input;
        std::wstring expected;
    };
    const Case cases[] = {
        {"plain", L"a.html", L"a.html"},
        {"line feed, CR and tab inside dropped", L"a\nb\r\nc\td", L"abcd"},
        {"runs of blanks kept", L"a  b   c", L"a  b   c"},
        {"blanks and controls trimmed at the ends", L" \x01\n a b \x1f\t ", L"a b"},
        // Only C0 controls and the blank are trimmed; other spaces are kept.
        {"no-break space kept", L"\u00a0a\u00a0", L"\u00a0a\u00a0"},
        {"form feed inside kept", L"a\fb", L"a\fb"},
        {"only white space", L" \n\t ", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BrowserUrlValue(c.input), c.expected);
    }
}

// Values are found in a normalised copy and read from the page as written.
TEST(LinkExtractHelperTest, ReadLinkValueReadsQuotedValuesAsWritten) {
    struct Case {
        const char* name;
        std::wstring page;
        std::wstring terminator;
        bool decodes;
        std::wstring expected;
    };
    // In the "decoded, then trimmed" row, decoding yields a line feed, a blank, "a", a tab, "b"
    // and a blank. Removing the line feed and tab and then trimming leaves "ab", which shows that
    // decoding happens before the clean-up. In the url() row nothing is decoded, so "&#9;" stays
    // while the raw tab goes.
    const Case cases[] = {
        {"double-quoted with a line feed", L"\"new\nline.html\" x", L"", true, L"newline.html"},
        {"runs of blanks kept", L"'a     b'", L"", true, L"a     b"},
        {"blanks around = kept", L"\"a = b\">", L"", true, L"a = b"},
        {"decoded, then trimmed", L"\"&#10; a&#9;b \"", L"", true, L"ab"},
        {"url() value not decoded", L" 'a\t&#9;  b' )", L")", false, L"a&#9;  b"},
        {"unquoted word read from the copy", L"  a.html\n\nb", L"", true, L"a.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring copy = c.page;
        CSourcePositions positions;
        // NormalizeHtmlText rewrites copy in place and records in positions where each of its
        // characters lay in page. ReadLinkValue finds the value's bounds in copy and, through
        // source, takes the characters from page. That is why runs of blanks that normalising
        // would collapse come back intact.
        NormalizeHtmlText(copy, &positions);
        const CValueSource source{c.page, &positions};
        EXPECT_EQ(ReadLinkValue(copy, 0, copy.size(), c.terminator, c.decodes, source), c.expected);
    }
}

// Every short text over the characters that matter reads as the value reader
// that copies character by character does.
TEST(LinkExtractHelperTest, ExtractAttributeValueAgreesWithTheLiteralReader) {
    // The alphabet holds each character the reader treats specially, plus two letters and a NUL.
    // With 8 symbols and lengths 0 to 6 the loops visit 1 + 8 + … + 8^6 = 299593 texts, each with
    // 5 terminators.
    const std::wstring alphabet{L' ', L'\t', L'"', L'\'', L')', L'a', L'b', L'\0'};
    const std::wstring terminators[] = {L"", L")", L"'", L"ab", L"a "};
    std::wstring text;
    size_t mismatches = 0;
    for (size_t length = 0; length <= 6; ++length) {
        size_t count = 1;
        for (size_t i = 0; i < length; ++i) count *= alphabet.size();
        for (size_t n = 0; n < count; ++n) {
            text.clear();
            // Writes n in base 8, lowest digit first, one alphabet character per digit, so each n
            // below count gives a distinct text of exactly that length. For example, n = 9 at
            // length 2 has digits 1 and 1 and gives two tabs.
            for (size_t i = 0, rest = n; i < length; ++i, rest /= alphabet.size())
                text += alphabet[rest % alphabet.size()];
            for (const auto& terminator : terminators) {
                // Only the first five mismatches are reported, so a broken reader cannot flood the
                // log; the final count still fails the test. The terminator is narrowed element by
                // element, which is exact for these ASCII terminators.
                if (ExtractAttributeValue(text, terminator) !=
                        LiteralAttributeValue(text, terminator) &&
                    ++mismatches <= 5)
                    ADD_FAILURE() << "length " << length << " number " << n << " terminator \""
                                  << std::string(terminator.begin(), terminator.end()) << "\"";
            }
        }
    }
    EXPECT_EQ(mismatches, 0u);
}

struct TextCase {
    const char* name;
    std::wstring text;
    std::wstring expected;
};

// Each reference is decoded once. Numeric references and the old names also decode without ';',
// except an old name followed by '=', which stays as written. Zero, a surrogate or a number past
// the Unicode range each becomes U+FFFD.
TEST(LinkExtractHelperTest, DecodeCharacterReferences) {
    const TextCase cases[] = {
        {"nothing to decode", L"a.html?x=1", L"a.html?x=1"},
        {"named", L"&amp;&quot;&lt;&gt;&apos;", L"&\"<>'"},
        {"no-break space", L"a&nbsp;b", L"a\u00A0b"},
        {"decimal", L"&#47;", L"/"},
        {"hex, either x", L"&#x2F;&#X2f;", L"//"},
        {"decoded once", L"&amp;amp;", L"&amp;"},
        {"numeric and old names also without ';'", L"&#47 &amp", L"/ &"},
        {"old name before '=' stays", L"?a=1&copy=2", L"?a=1&copy=2"},
        {"no digits stays", L"&#; &#x;", L"&#; &#x;"},
        {"every name of HTML", L"&copy;&mdash;", L"\u00A9\u2014"},
        {"unknown name stays", L"&nosuch;", L"&nosuch;"},
        {"lone ampersand", L"a & b&", L"a & b&"},
        {"zero, surrogate and too large become U+FFFD", L"&#0;&#xD800;&#99999999999;",
         L"\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeCharacterReferences(c.text), c.expected);
    }
}

// CRLF, LF and tab each turn into a blank and runs fold to one blank. Blanks beside "=", after "<"
// and before ">" are removed. A lone CR is not touched.
TEST(LinkExtractHelperTest, NormalizeHtmlText) {
    const TextCase cases[] = {
        {"line breaks and tabs", L"a\r\nb\nc\td", L"a b c d"},
        {"lone CR stays", L"a\rb", L"a\rb"},
        {"blanks around equals", L"x  =  y", L"x=y"},
        {"runs of blanks", L"a      b  c", L"a b c"},
        {"blanks inside brackets", L"< a href = 'x' >", L"<a href='x'>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring text = c.text;
        NormalizeHtmlText(text);
        EXPECT_EQ(text, c.expected);
    }
}

// Only line breaks, tabs and runs are folded. Blanks beside ":" and inside "url( x )" stay, and
// "\r\n\t" becomes two blanks, then one.
TEST(LinkExtractHelperTest, NormalizeCssText) {
    std::wstring text = L"a {\r\n\tb : url( x )   }";
    NormalizeCssText(text);
    EXPECT_EQ(text, L"a { b : url( x ) }");
}

// The normalisations as chains of replacements over the whole text, each on
// the result of the one before.
using Steps = std::vector<std::pair<const wchar_t*, const wchar_t*>>;

// Each step runs over the whole text in order, so every later step sees the earlier steps' output.
std::wstring Replaced(std::wstring text, const Steps& steps) {
    for (const auto& [from, to] : steps) ReplaceAll(text, from, to);
    return text;
}

// Line breaks and tabs become blanks first. Runs are then shortened by steps of five, four, three
// and three times two blanks. The "=" steps repeat after shortening, because "a   =b" loses only
// one blank to the first " =" step and needs the second pass to become "a=b". The bracket steps
// come last.
std::wstring HtmlByReplacements(const std::wstring& text) {
    return Replaced(text, {{L"\r\n", L" "}, {L"\n", L" "}, {L"\t", L" "}, {L" =", L"="},
                           {L"= ", L"="}, {L"     ", L" "}, {L"    ", L" "}, {L"   ", L" "},
                           {L"  ", L" "}, {L"  ", L" "}, {L"  ", L" "}, {L" =", L"="},
                           {L"= ", L"="}, {L"< ", L"<"}, {L" >", L">"}});
}

// Same folding as the HTML chain, without the "=" and bracket steps.
std::wstring CssByReplacements(const std::wstring& text) {
    return Replaced(text, {{L"\r\n", L" "}, {L"\n", L" "}, {L"\t", L" "}, {L"     ", L" "},
                           {L"    ", L" "}, {L"   ", L" "}, {L"  ", L" "}, {L"  ", L" "},
                           {L"  ", L" "}});
}

// Texts of blanks, line breaks, tabs, "=", "<", ">" and letters in every
// order, with runs long enough to be left longer than one blank.
TEST(LinkExtractHelperTest, NormalizationsEqualTheirChainsOfReplacements) {
    // The blank appears three times in the character set, so long runs come up often. ASSERT stops
    // at the first differing text and prints it as UTF-8.
    for (const std::wstring& text : RandomTexts(L"   \t\r\n=<>a", 11, 20000)) {
        std::wstring html = text;
        NormalizeHtmlText(html);
        ASSERT_EQ(html, HtmlByReplacements(text)) << WideToUtf8(text);
        std::wstring css = text;
        NormalizeCssText(css);
        ASSERT_EQ(css, CssByReplacements(text)) << WideToUtf8(text);
    }
}

// A stop raised while one element kind is scanned ends that kind at once, and
// every later kind at its first occurrence.
TEST(LinkExtractHelperTest, ScanTagsStopsWhenTheFlagIsRaised) {
    struct Case {
        const char* name;
        size_t raiseAt;  // the tag whose handling raises the flag; 0: never
        Links anchors;
        bool anchorsDone;
        Links images;
        bool imagesDone;
    };
    // With raiseAt 2, the callback stores "1" and "2" and raises the flag, so the anchor scan
    // returns false without reading "3". The image scan then starts with the flag up and stops at
    // its first tag without calling back. With raiseAt 3, all anchors are read and the anchor scan
    // reports done, but the image scan still returns false.
    const Case cases[] = {
        {"never raised", 0, {L"1", L"2", L"3"}, true, {L"4"}, true},
        {"raised at the second anchor", 2, {L"1", L"2"}, false, {}, false},
        {"raised at the last anchor", 3, {L"1", L"2", L"3"}, true, {}, false},
    };
    const std::wstring page = L"<a href=1><a href=2><a href=3><img src=4>";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh flag for each row, since a raised flag stays raised for every later scan.
        std::atomic<bool> abort{false};
        // One CTagEnds over the page serves both scans. The callback gets the tag end and the
        // offset where the attribute value starts, and the substring between them is the value
        // text.
        const CTagEnds tagEnds(page);
        Links anchors;
        const bool anchorsDone = ScanTags(
            abort, page, tagEnds, L"<a", L"href=", [&](size_t, size_t end, size_t valueAt) {
                anchors.push_back(ExtractAttributeValue(page.substr(valueAt, end - valueAt), L""));
                if (anchors.size() == c.raiseAt)
                    abort = true;
            });
        Links images;
        const bool imagesDone = ScanTags(
            abort, page, tagEnds, L"<img", L"src=", [&](size_t, size_t end, size_t valueAt) {
                images.push_back(ExtractAttributeValue(page.substr(valueAt, end - valueAt), L""));
            });
        EXPECT_EQ(anchors, c.anchors);
        EXPECT_EQ(anchorsDone, c.anchorsDone);
        EXPECT_EQ(images, c.images);
        EXPECT_EQ(imagesDone, c.imagesDone);
    }
}

// Which ">" end tags: a quoted attribute value is read to its closing quote.
TEST(LinkExtractHelperTest, TagEndsSkipQuotedValues) {
    struct Case {
        const char* name;
        std::wstring text;
        std::vector<size_t> ends;  // every tag end, in order
    };
    // Ends are offsets of the closing ">": "<a href=x>t</a>" gives 9 and 14. Inside a comment,
    // quotes open nothing: in the comment row the ">" inside the quotes, at 15, still counts.
    const Case cases[] = {
        {"plain tags", L"<a href=x>t</a>", {9, 14}},
        {"> in double quotes", L"<a href=\"a>b\">", {13}},
        {"> in single quotes", L"<a href='a>b'>", {13}},
        {"blanks between = and quote", L"<a href = \"a>b\">", {15}},
        {"quote not after =", L"<a title=x\"y>z\">", {12, 15}},
        {"unclosed quote opens nothing", L"<a href=\"a>b", {10}},
        {"other quote inside", L"<a title=\"it's>\" x='\"'>", {22}},
        {"values without > before one with", L"<a x=\"1\" y='2'><b z=\">\">", {14, 23}},
        {"> in text after a quote", L"<p>x=\"1>2\"</p>", {2, 7, 13}},
        {"comment holds no tag", L"<!-- <a href=\"x>\"> --><b>", {15, 17, 21, 24}},
        {"script holds no tag", L"<script>a=\"<b c=\\\">\";</script><i x=\">\">", {7, 18, 29, 38}},
        {"end tag with a quoted value", L"</a x=\">\">", {9}},
        {"declaration", L"<!doctype html x=\">\">", {18, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CTagEnds tagEnds(c.text);
        CTagEndSearch search(tagEnds);
        std::vector<size_t> ends;
        // Next returns the first end at or after its argument, or npos. Searching again from at +
        // 1 keeps it from returning the same end twice.
        for (size_t at = search.Next(0); at != std::wstring::npos; at = search.Next(at + 1))
            ends.push_back(at);
        EXPECT_EQ(ends, c.ends);
        // The one-tag reading agrees on the first tag.
        if (c.text.starts_with(L"<a")) {
            // TagEndFrom reads only the single tag starting at the given offset and must agree
            // with the full search on that tag.
            EXPECT_EQ(TagEndFrom(c.text, 0), c.ends.front());
        }
    }
}

}  // namespace
