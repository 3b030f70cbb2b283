/*
 * Tests ReadStartTag, which reads one HTML start tag at a given index into a CStartTag: the
 * element name, the attributes with names and values as written, the index just past the closing
 * '>' and whether the tag ends in '/>'. The cases follow tokenizer rules for quotes, blanks, stray
 * '/' and '='. They also cover text that starts no tag or ends inside one. IsNamed and Value are
 * then checked: they match without regard to case, take the first of repeated names and decode
 * character references. A reused CStartTag must come back cleared.
 */
#include "html/start_tag.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Attributes = std::vector<std::pair<std::wstring, std::wstring>>;

// One expected reading; selfClosing defaults to false, so only the self-closing cases need to give
// it.
struct TagCase {
    const char* name;
    std::wstring text;
    std::wstring element;
    Attributes attributes;  // name and value as written
    bool selfClosing = false;
};

TEST(StartTagTest, ReadsNamesAndValuesAsTheTokenizer) {
    // In '<link rel=canonical href=/c/>' the slash belongs to the unquoted value, so selfClosing
    // stays false; only a '/' right before '>' after a quoted value or the name counts.
    const TagCase cases[] = {
        {"no attributes", L"<head>", L"head", {}},
        {"double, single and no quotes",
         L"<meta name=\"a b\" content='c \"d\"' x=e>",
         L"meta",
         {{L"name", L"a b"}, {L"content", L"c \"d\""}, {L"x", L"e"}}},
        {"names keep their case",
         L"<HTML LANG=EN Dir=\"ltr\">",
         L"HTML",
         {{L"LANG", L"EN"}, {L"Dir", L"ltr"}}},
        {"blanks around =", L"<a href = 'x.html' >", L"a", {{L"href", L"x.html"}}},
        {"> inside quotes ends nothing",
         L"<a title=\"a>b\" id='c>d'>",
         L"a",
         {{L"title", L"a>b"}, {L"id", L"c>d"}}},
        {"value-less attributes",
         L"<script async defer src=x.js>",
         L"script",
         {{L"async", L""}, {L"defer", L""}, {L"src", L"x.js"}}},
        {"unquoted value holds quotes and =", L"<a href=a'b=c\"d>", L"a", {{L"href", L"a'b=c\"d"}}},
        {"= with nothing after", L"<a href=>", L"a", {{L"href", L""}}},
        {"self-closing",
         L"<link rel=canonical href=/c/>",
         L"link",
         {{L"rel", L"canonical"}, {L"href", L"/c/"}}},
        {"self-closing after a quoted value",
         L"<br class=\"x\"/>",
         L"br",
         {{L"class", L"x"}},
         true},
        {"a / between attributes is passed over", L"<a / href=x>", L"a", {{L"href", L"x"}}},
        {"no blank after a quoted value", L"<a x=\"1\"y=2>", L"a", {{L"x", L"1"}, {L"y", L"2"}}},
        {"leading = begins a name", L"<a =x>", L"a", {{L"=x", L""}}},
        {"tabs, line breaks and form feeds part attributes",
         L"<html\tlang=en\r\ndir=ltr\fid=i>",
         L"html",
         {{L"lang", L"en"}, {L"dir", L"ltr"}, {L"id", L"i"}}},
        {"element name up to /", L"<br/>", L"br", {}, true},
        {"references stay as written",
         L"<a title=\"A &amp; B\">",
         L"a",
         {{L"title", L"A &amp; B"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CStartTag tag;
        ASSERT_TRUE(ReadStartTag(c.text, 0, tag));
        EXPECT_EQ(tag.name, c.element);
        // end must equal the text's length, so every tag here is read through its final '>'.
        EXPECT_EQ(tag.end, c.text.size());
        EXPECT_EQ(tag.selfClosing, c.selfClosing);
        Attributes read;
        for (const auto& a : tag.attributes)
            read.emplace_back(a.name, a.value);
        EXPECT_EQ(read, c.attributes);
    }
}

// The texts cover a blank or digit after '<', an end tag, a comment, a lone '<', and tags or
// quoted values cut off before '>'.
TEST(StartTagTest, NoTagWhereNoneBeginsOrTheTextEndsInside) {
    const std::wstring texts[] = {
        L"< a>", L"<1>",          L"</a>",       L"<!-- x -->", L"<",
        L"<a",   L"<a href=\"x>", L"<a href='x", L"<a b",
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(std::string(text.begin(), text.end()));
        CStartTag tag;
        EXPECT_FALSE(ReadStartTag(text, 0, tag));
    }
}

TEST(StartTagTest, FirstOfRepeatedNamesCountsWithoutRegardToCase) {
    // The tag starts at index 2 and must end two characters before the text's end, just past '>'
    // and before " y".
    const std::wstring text = L"x <META Content=\"first\" NAME=description content='second'> y";
    CStartTag tag;
    ASSERT_TRUE(ReadStartTag(text, 2, tag));
    EXPECT_TRUE(tag.IsNamed(L"meta"));
    EXPECT_FALSE(tag.IsNamed(L"met"));
    EXPECT_EQ(tag.end, text.size() - 2);
    EXPECT_EQ(tag.Value(L"content"), L"first");
    EXPECT_EQ(tag.Value(L"name"), L"description");
    // An absent name gives nullopt rather than an empty string, so it differs from a value-less
    // attribute, whose value is empty.
    EXPECT_EQ(tag.Value(L"lang"), std::nullopt);
}

TEST(StartTagTest, ValueDecodesReferencesAsInAnAttribute) {
    CStartTag tag;
    const std::wstring text =
        L"<meta content=\"Tom &amp; Jerry &mdash; &#8212;&#x2014; &copy=1 &copy 2\">";
    ASSERT_TRUE(ReadStartTag(text, 0, tag));
    EXPECT_EQ(tag.Value(L"content"), L"Tom & Jerry \u2014 \u2014\u2014 &copy=1 \u00A9 2");
}

TEST(StartTagTest, StorageIsReusedAndCleared) {
    CStartTag tag;
    ASSERT_TRUE(ReadStartTag(L"<a b=1 c=2>", 0, tag));
    // Reading '<p/>' into the tag that held two attributes must leave none behind, and the '<p>'
    // after it must reset selfClosing.
    ASSERT_TRUE(ReadStartTag(L"<p/>", 0, tag));
    EXPECT_TRUE(tag.attributes.empty());
    EXPECT_TRUE(tag.selfClosing);
    ASSERT_TRUE(ReadStartTag(L"<p>", 0, tag));
    EXPECT_FALSE(tag.selfClosing);
}

// A tag of many attributes and a long unclosed one are each read in one pass.
TEST(StartTagTest, ManyAttributesAndUnclosedValues) {
    std::wstring text = L"<div";
    for (int i = 0; i < 20000; ++i)
        text += L" a" + std::to_wstring(i) + L"='&amp;'";
    text += L" a0=again>";
    CStartTag tag;
    ASSERT_TRUE(ReadStartTag(text, 0, tag));
    EXPECT_EQ(tag.attributes.size(), 20001u);
    EXPECT_EQ(tag.Value(L"a0"), L"&");
    EXPECT_EQ(tag.Value(L"a19999"), L"&");
    // A quote opened and never closed over 100000 characters must give false rather than a tag.
    const std::wstring unclosed = L"<a href=\"" + std::wstring(100000, L'x');
    EXPECT_FALSE(ReadStartTag(unclosed, 0, tag));
}

}  // namespace
