/*
 * Tests CAnchorTargets, which reads a page's id and name values once and then answers many
 * fragment references. Its answers are checked against AnchorExistsInPage, which reads the whole
 * page for each reference, and, in plainly written cases, against OldAnchorTest, the substring
 * test on normalised text. Fixed case tables pin down quoting, letter case, entity decoding and
 * percent decoding, and seeded random pages check that the two readers agree. Further tests bound
 * the memory kept for a long page, follow links from ExtractHtmlLinks to their targets, and check
 * PercentDecodeUtf8.
 */
#include "html/anchor_targets.h"

#include <gtest/gtest.h>

#include <random>

#include "crawler/fetch_slot.h"
#include "crawler/post_crawl.h"
#include "platform/unicode.h"
#include "platform/url_escape.h"
#include "tests/literal_scans.h"

namespace {

// The substring test on the normalised page text, as first written.
bool OldAnchorTest(const std::wstring& page, const std::wstring& reference) {
    // Only the page is normalised; the reference is passed as given.
    return OldAnchorExistsInPage(OldNormalizeAnchorText(page), reference);
}

// Asks about a single reference through the batch interface. If no answer comes back, at(0)
// throws, which fails the test instead of reading past the end.
bool Found(const std::wstring& page, const std::wstring& reference) {
    return CAnchorTargets(page).FindReferences({reference}).at(0);
}

struct Case {
    const char* name;
    std::wstring page;
    std::wstring reference;
    bool expected;
};

// Every case must get the same answer from the batch reader and from AnchorExistsInPage, and
// SCOPED_TRACE puts the case name on any failure of either.
void ExpectAnswers(const Case& c) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Found(c.page, c.reference), c.expected);
    EXPECT_EQ(AnchorExistsInPage(c.page, c.reference), c.expected) << "the page-reading test";
}

// Where the old substring test answered the same; its answer is checked too.
TEST(AnchorTargetsTest, AnswersKeptFromTheSubstringTest) {
    // These cases fix that names are found wherever id= or name= occurs with a value, not only as
    // whole attribute names. So grid= and username= match, id= inside another value matches, and
    // in id=id=q both "id=q" and "q" are names. Values are matched whole, so "#top" does not find
    // "topmost".
    const Case cases[] = {
        {"id, double quotes", L"<h2 id=\"s12\">Part</h2>", L"#s12", true},
        {"id, single quotes", L"<h2 id='s12'>Part</h2>", L"#s12", true},
        {"id, unquoted before >", L"<h2 id=s12>Part</h2>", L"#s12", true},
        {"name attribute", L"<a name=\"x1\"></a>", L"#x1", true},
        {"blanks around =", L"<a name = \"x1\" >", L"#x1", true},
        {"line breaks around =", L"<a id\r\n=\n\t\"x1\">", L"#x1", true},
        {"letter case of page", L"<A ID=\"TOP\">", L"#top", true},
        {"letter case of reference", L"<a id=\"top\">", L"#TOP", true},
        {"non-ASCII letter case", L"<a id=\"\u00C4rger\">", L"#\u00E4RGER", true},
        {"quoted value is no prefix match", L"<a id=\"topmost\">", L"#top", false},
        {"quoted value is not read past its quote", L"<a id=\"top\">", L"#top\">", false},
        {"data-id counts as id", L"<div data-id=\"s1\">", L"#s1", true},
        {"grid= counts as id=", L"<div style=\"grid=s1\">", L"#s1", true},
        {"username= counts as name=", L"<input username=\"s1\">", L"#s1", true},
        {"only in text, no attribute", L"<p>s1 and id s1</p>", L"#s1", false},
        {"only in another attribute", L"<a href=\"#s1\" title=\"s1\">", L"#s1", false},
        {"id= inside a value", L"<a title=\"id=s1\">", L"#s1", true},
        {"id= inside an unquoted value", L"<a title=xid=s1>", L"#s1", true},
        {"equals sign in the name", L"<a id=\"a=b\">", L"#a=b", true},
        {"hash inside the name", L"<a id=\"a#b\">", L"#a#b", true},
        {"value cut at a blank", L"<a id=\"a b\">", L"#a", false},
        {"empty value", L"<a id=\"\">", L"#x", false},
        {"hash only", L"<a id=\"\">", L"#", false},
        {"no hash", L"<a id=\"top\">", L"top", false},
        {"trimmed reference", L"<a id=\"top\">", L"  #top\t", true},
        {"empty page", L"", L"#top", false},
        {"empty reference", L"<a id=\"top\">", L"", false},
        {"id= at the very end", L"<a id=", L"#x", false},
        {"second id on a line", L"<a id=\"a\"><b id=\"b\">", L"#b", true},
        {"overlapping id=id=", L"<a title=id=id=q>", L"#id=q", true},
        {"overlapping, inner", L"<a title=id=id=q>", L"#q", true},
        {"really missing", L"<h2 id=\"install\">", L"#usage", false},
    };
    // Here OldAnchorTest must agree as well, so each case is checked three ways.
    for (const Case& c : cases) {
        ExpectAnswers(c);
        EXPECT_EQ(OldAnchorTest(c.page, c.reference), c.expected) << c.name << ": the old test";
    }
}

// Ids and references as a browser matches them, where the substring test on
// the raw page text answered otherwise.
TEST(AnchorTargetsTest, ValuesAndFragmentsReadAsABrowserReadsThem) {
    // Values are decoded as a browser does before they are compared: entities in the page and
    // percent escapes in the reference. So "a&amp;b" in the page matches "#a&b" but not
    // "#a&amp;b", and a quoted value may hold < and > or the other kind of quote.
    const Case cases[] = {
        {"&amp; in the id, & in the link", L"<h2 id=\"a&amp;b\">", L"#a&b", true},
        {"&lt; &gt; in the id", L"<h2 id=\"c&lt;d&gt;\">", L"#c<d>", true},
        {"&#39; in the id", L"<h2 id=\"it&#39;s\">", L"#it's", true},
        {"&#x27; in a single-quoted id", L"<h2 id='it&#x27;s'>", L"#it's", true},
        {"&apos; in the id", L"<h2 id=\"it&apos;s\">", L"#it's", true},
        {"entity left as written is another name", L"<h2 id=\"a&amp;b\">", L"#a&amp;b", false},
        {"raw < > in a quoted id", L"<dt id=\"variable:CMAKE_<LANG>_FLAGS\">",
         L"#variable:CMAKE_<LANG>_FLAGS", true},
        {"id cut at the quoted >", L"<dt id=\"variable:CMAKE_<LANG>_FLAGS\">",
         L"#variable:CMAKE_<LANG", false},
        {"apostrophe in a double-quoted id", L"<section id=\"impl-X-for-Y%3C'_,+T%3E\">",
         L"#impl-X-for-Y%3C'_,+T%3E", true},
        {"apostrophe in the fragment only", L"<section id=\"impl-X%3C_%3E\">", L"#impl-X%3C'_%3E",
         false},
        {"double quote in a single-quoted id", L"<p id='say\"hi\"'>", L"#say\"hi\"", true},
        {"percent-encoded blank", L"<dt id=\"generator:Borland Makefiles\">",
         L"#generator:Borland%20Makefiles", true},
        {"blank left raw", L"<dt id=\"a b\">", L"#a b", true},
        {"percent-encoded UTF-8", L"<h2 id=\"gr\u00F6\u00DFe\">", L"#gr%C3%B6%C3%9Fe", true},
        {"percent-encoded UTF-8 in another case", L"<h2 id=\"GR\u00D6SSE\">", L"#gr%c3%b6sse",
         true},
        {"percent-encoded apostrophe", L"<h2 id='it&#39;s'>", L"#it%27s", true},
        {"percent signs in the id itself", L"<h2 id=\"a%20b\">", L"#a%20b", true},
        {"bytes that are no UTF-8 match as written", L"<h2 id=\"x%FF\">", L"#x%FF", true},
        {"a lone % stays", L"<h2 id=\"100%\">", L"#100%", true},
        {"unquoted value ends at >", L"<a id=top>most", L"#top>most", false},
        {"unquoted value is no prefix match", L"<a id=topmost>", L"#top", false},
        {"unquoted value ends at a CR", L"<a id=a\rb>", L"#a", true},
        {"quote opening the fragment", L"<a id=\"top\">", L"#\"to", false},
        {"quotes around the fragment", L"<a id=\"s1\">", L"#\"s1\"", false},
        {"unclosed quote gives no value", L"<a id=\"top>", L"#top>", false},
        {"name on a", L"<a name='Sec&amp;1'></a>", L"#sec&1", true},
    };
    for (const Case& c : cases)
        ExpectAnswers(c);
}

// The page's ids are a, bb and ccc. "#b" and "#cc" fail because a value must match whole, "#A"
// finds "a" regardless of letter case, and "x" has no hash. The repeated "#bb" is answered again
// in its own place.
TEST(AnchorTargetsTest, ManyReferencesAtOnceAnswerEachInOrder) {
    const CAnchorTargets targets(L"<h1 id='a'>x</h1><h2 name=bb>y</h2><h3 id=\"ccc\">");
    const std::vector<std::wstring_view> references = {L"#a",  L"#b", L"#bb", L"#zz", L"#ccc",
                                                       L"#cc", L"#A", L"x",   L"#bb"};
    EXPECT_EQ(targets.FindReferences(references),
              (std::vector<bool>{true, false, true, false, true, false, true, false, true}));
    // A default-constructed reader holds no targets, so all nine answers are false.
    EXPECT_TRUE(CAnchorTargets().FindReferences(references) == std::vector<bool>(9, false));
    // A name in quotes is a name of its own.
    EXPECT_EQ(CAnchorTargets(L"<p id=a>").FindReferences({L"#\"a\"", L"#a", L"#A", L"#\"a\""}),
              (std::vector<bool>{false, true, true, false}));
    // The single-quoted value is "a" together with its double quotes, so only the quoted reference
    // matches and the bare "#a" does not, the reverse of the page above.
    EXPECT_EQ(CAnchorTargets(L"<p id='\"a\"'>").FindReferences({L"#a", L"#\"a\"", L"#a"}),
              (std::vector<bool>{false, true, false}));
}

// Random pages of few pieces, so that names, quotes, references and overlaps
// collide often: the targets give what reading the whole page gives.
TEST(AnchorTargetsTest, AgreeWithReadingThePageOnRandomPages) {
    // The pieces include both attribute forms, both quotes, blanks, line breaks, '<', '>', '#',
    // entities and percent escapes, so short random strings often build names, break them off or
    // overlap them.
    const std::wstring pieces[] = {L"id=", L"name=",  L"ID = ", L"\"", L"'",     L" ",
                                   L"\n",  L"a",      L"b",     L"A",  L">",     L"<",
                                   L"=",   L"#",      L"\t",    L"i",  L"&amp;", L"&#39;",
                                   L"%20", L"%c3%a4", L"\u00e4"};
    // The fixed seed makes every run draw the same pages, so a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_int_distribution<size_t> piece(0, std::size(pieces) - 1);
    auto randomText = [&](size_t count) {
        std::wstring text;
        for (size_t i = 0; i < count; ++i)
            text += pieces[piece(random)];
        return text;
    };
    // Runs 300 rounds. Each round makes a page of 60 pieces and 20 references of one to four
    // pieces (1 + i % 4), and every reference gets a leading '#'.
    for (int round = 0; round < 300; ++round) {
        const std::wstring page = randomText(60);
        const CAnchorTargets targets(page);
        std::vector<std::wstring> references;
        for (int i = 0; i < 20; ++i)
            references.push_back(L"#" + randomText(1 + i % 4));
        const std::vector<bool> found =
            targets.FindReferences({references.begin(), references.end()});
        for (size_t i = 0; i < references.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "round " << round << " reference " << i);
            // The batch answer must match what reading the whole page gives for that reference
            // alone.
            EXPECT_EQ(found[i], AnchorExistsInPage(page, references[i]));
        }
    }
}

// Pages of plainly written ids and names, where reading values as a browser
// does changes nothing: the old substring test gives the same answers.
TEST(AnchorTargetsTest, AgreeWithTheSubstringTestOnPlainIds) {
    // Names use only letters, digits and - _ . :, with no quote, blank, '&', '%' or '#', so
    // decoding leaves them unchanged.
    const std::wstring letters = L"abAB1-_.:";
    std::mt19937 random(11);
    auto randomName = [&] {
        std::wstring name;
        for (size_t n = 1 + random() % 3; n > 0; --n)
            name += letters[random() % letters.size()];
        return name;
    };
    const std::wstring forms[] = {L"<h2 id=\"%\">", L"<p id='%'>", L"<a name=\"%\"></a>",
                                  L"<div data-id = \"%\">", L"<span\nid=\"%\"\n>"};
    for (int round = 0; round < 200; ++round) {
        std::wstring page;
        for (int k = 0; k < 8; ++k) {
            std::wstring form = forms[random() % std::size(forms)];
            // Each form holds one '%', which is replaced by a name of one to three characters.
            form.replace(form.find(L'%'), 1, randomName());
            page += form + L"text ";
        }
        const CAnchorTargets targets(page);
        for (int i = 0; i < 10; ++i) {
            const std::wstring reference = L"#" + randomName();
            SCOPED_TRACE(testing::Message() << "round " << round << " reference " << i);
            EXPECT_EQ(targets.FindReferences({reference}).at(0), OldAnchorTest(page, reference));
        }
    }
}

// Builds 20,000 paragraphs, each followed by a heading with an id from s0 to s19999.
TEST(AnchorTargetsTest, LongPageOfFragmentTargetsKeepsOnlyTheTargets) {
    std::wstring page = L"<html><body>";
    for (int i = 0; i < 20000; ++i) {
        page += L"<p>Some paragraph text that is not a target at all, number " +
                std::to_wstring(i) + L".</p>\n<h2 id=\"s" + std::to_wstring(i) + L"\">Head</h2>\n";
    }
    const CAnchorTargets targets(page);
    // The reader must keep less than a quarter of the page's wchar_t bytes, which shows it keeps
    // the targets rather than the page text.
    EXPECT_LT(targets.Bytes(), page.size() * sizeof(wchar_t) / 4);
    // s0 and s19999 are the first and last ids, s20000 is one past them, and "#S123" finds s123
    // regardless of letter case.
    EXPECT_EQ(targets.FindReferences({L"#s0", L"#s19999", L"#s20000", L"#S123"}),
              (std::vector<bool>{true, true, false, true}));
}

// Links as the HTML scan finds them (resolved, blanks and "<", ">" escaped), their
// fragments tested against a page written the way documentation generators
// write ids: each found, but the one that is really missing.
TEST(AnchorTargetsTest, LinksOfOnePageFindTheirTargetsOnAnother) {
    // Links are resolved against m_uri, so each href of the form "target.html#..." becomes an
    // address in the same directory.
    CFetchSlot slot;
    slot.m_uri = L"http://docs.test/manual/index.html";
    slot.m_pageText =
        L"<p><a class=\"reference internal\" href=\"target.html#generator:Borland Makefiles\">"
        L"<span class=\"std std-generator\">Borland Makefiles</span></a>\n"
        L"<a href=\"target.html#variable:CMAKE_<LANG>_FLAGS\">CMAKE_&lt;LANG&gt;_FLAGS</a>\n"
        L"<a href=\"target.html#a&amp;b\">a&amp;b</a> <a href='target.html#it&#39;s'>x</a>\n"
        L"<a href=\"target.html#impl-TrustedLen-for-RChunksMut%3C'_,+T%3E\" class=\"anchor\">"
        L"\u00a7</a> <a href=\"target.html#gr%C3%B6%C3%9Fe\">g</a>"
        L"<a href=\"target.html#nowhere\">n</a></p>";
    slot.ExtractHtmlLinks();
    const CAnchorTargets target(
        L"<dl class=\"cmake generator\">\n<dt class=\"sig sig-object cmake\" "
        L"id=\"generator:Borland Makefiles\">\n<dt id=\"variable:CMAKE_&lt;LANG&gt;_FLAGS\">\n"
        L"<h2 id=\"a&amp;b\">\n<h3 id='it&#x27;s'>\n"
        L"<section id=\"impl-TrustedLen-for-RChunksMut%3C'_,+T%3E\" class=\"impl\">\n"
        L"<h2 id=\"gr\u00f6\u00dfe\">");
    const std::wstring prefix = L"http://docs.test/manual/target.html#";
    std::vector<std::wstring> fragments;
    for (const std::wstring& link : slot.m_links) {
        ASSERT_TRUE(link.starts_with(prefix)) << WideToUtf8(link);
        // prefix.size() - 1 is the index of the '#' at the end of the prefix, so each fragment
        // keeps its leading '#'.
        fragments.push_back(link.substr(prefix.size() - 1));
    }
    // The scan leaves & and ' decoded but percent-escapes the blank, '<' and '>'. Escapes already
    // in the link, such as %3C or UTF-8 bytes, stay as written.
    EXPECT_EQ(fragments, (std::vector<std::wstring>{
                             L"#generator:Borland%20Makefiles", L"#variable:CMAKE_%3CLANG%3E_FLAGS",
                             L"#a&b", L"#it's", L"#impl-TrustedLen-for-RChunksMut%3C'_,+T%3E",
                             L"#gr%C3%B6%C3%9Fe", L"#nowhere"}));
    // The target page writes the same names with entities or raw UTF-8, yet each fragment finds
    // its target; only "#nowhere" has none.
    EXPECT_EQ(target.FindReferences({fragments.begin(), fragments.end()}),
              (std::vector<bool>{true, true, true, true, true, true, false}));
}

// Escapes are taken as UTF-8 bytes. %C3%A4 in either letter case gives one character, a byte that
// starts no valid sequence gives U+FFFD, and a '%' without two hex digits stays as it is.
TEST(AnchorTargetsTest, PercentDecodingTakesUtf8Bytes) {
    struct DecodeCase {
        const char* name;
        std::wstring text;
        std::wstring expected;
    };
    const DecodeCase cases[] = {
        {"nothing to decode", L"abc", L"abc"},
        {"blank", L"a%20b", L"a b"},
        {"two-byte character", L"%C3%A4", L"\u00E4"},
        {"lower-case digits", L"%c3%a4", L"\u00E4"},
        {"raw character beside a decoded one", L"\u00E4%C3%A4", L"\u00E4\u00E4"},
        {"lone byte", L"%FF", L"\uFFFD"},
        {"percent without digits", L"%zz%", L"%zz%"},
        {"percent with one digit at the end", L"a%2", L"a%2"},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PercentDecodeUtf8(c.text), c.expected);
    }
}

}  // namespace
