#include "crawler/anchor_targets.h"

#include <gtest/gtest.h>

#include <random>

#include "crawler/post_crawl.h"

namespace {

// The substring test on the whole page text, which the targets replace.
bool OldAnchorTest(const std::wstring& page, const std::wstring& reference) {
    return AnchorExistsInPage(NormalizeAnchorText(page), reference);
}

bool Found(const std::wstring& page, const std::wstring& reference) {
    return CAnchorTargets(page).FindReferences({reference}).at(0);
}

TEST(AnchorTargetsTest, AgreeWithTheSubstringTest) {
    struct Case {
        const char* name;
        std::wstring page;
        std::wstring reference;
        bool expected;
    };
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
        {"unquoted value is a prefix match", L"<a id=topmost>", L"#top", true},
        {"unquoted runs on past >", L"<a id=top>most", L"#top>most", true},
        {"quoted value is not read past its quote", L"<a id=\"top\">", L"#top\">", false},
        {"name opening with a quote", L"<a id=\"top\">", L"#\"to", true},
        {"data-id counts as id", L"<div data-id=\"s1\">", L"#s1", true},
        {"grid= counts as id=", L"<div style=\"grid=s1\">", L"#s1", true},
        {"username= counts as name=", L"<input username=\"s1\">", L"#s1", true},
        {"only in text, no attribute", L"<p>s1 and id s1</p>", L"#s1", false},
        {"only in another attribute", L"<a href=\"#s1\" title=\"s1\">", L"#s1", false},
        {"id= inside a value", L"<a title=\"id=s1\">", L"#s1", true},
        {"id= inside an unquoted value", L"<a title=xid=s1>", L"#s1", true},
        {"quote inside the name", L"<a id=\"s1\">", L"#\"s1\"", true},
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
        {"lone CR stays in the value", L"<a id=a\rb>", L"#a\rb", true},
        {"overlapping id=id=", L"<a title=id=id=q>", L"#id=q", true},
        {"overlapping, inner", L"<a title=id=id=q>", L"#q", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OldAnchorTest(c.page, c.reference), c.expected) << "the old test itself";
        EXPECT_EQ(Found(c.page, c.reference), c.expected);
    }
}

TEST(AnchorTargetsTest, ManyReferencesAtOnceAnswerEachInOrder) {
    const CAnchorTargets targets(L"<h1 id='a'>x</h1><h2 name=bb>y</h2><h3 id=\"ccc\">");
    const std::vector<std::wstring_view> references = {L"#a", L"#b", L"#bb", L"#zz", L"#ccc",
                                                       L"#cc", L"#A", L"x", L"#bb"};
    EXPECT_EQ(targets.FindReferences(references),
              (std::vector<bool>{true, true, true, false, true, false, true, false, true}));
    EXPECT_TRUE(CAnchorTargets().FindReferences(references) == std::vector<bool>(9, false));
    // A name in quotes is a name of its own, though its bare form is another's quoted one.
    EXPECT_EQ(CAnchorTargets(L"<p id=a>").FindReferences({L"#\"a\"", L"#a", L"#A", L"#\"a\""}),
              (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(CAnchorTargets(L"<p id='\"a\"'>").FindReferences({L"#a", L"#\"a\"", L"#a"}),
              (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(OldAnchorTest(L"<p id='\"a\"'>", L"#a"));
    EXPECT_TRUE(OldAnchorTest(L"<p id='\"a\"'>", L"#\"a\""));
}

// Random pages of few letters, so that names, prefixes and overlaps collide
// often; every reference without a blank gets the old test's answer.
TEST(AnchorTargetsTest, AgreeWithTheSubstringTestOnRandomPages) {
    const std::wstring pieces[] = {L"id=", L"name=", L"ID = ", L"\"", L"'", L" ", L"\n", L"a",
                                   L"b",   L"A",     L">",     L"<", L"=", L"#", L"\t", L"i"};
    std::mt19937 random(7);
    std::uniform_int_distribution<size_t> piece(0, std::size(pieces) - 1);
    auto randomText = [&](size_t count) {
        std::wstring text;
        for (size_t i = 0; i < count; ++i) text += pieces[piece(random)];
        return text;
    };
    for (int round = 0; round < 300; ++round) {
        const std::wstring page = randomText(60);
        const CAnchorTargets targets(page);
        std::vector<std::wstring> references;
        for (int i = 0; i < 20; ++i) {
            std::wstring reference = L"#" + randomText(1 + i % 4);
            std::erase(reference, L' ');
            references.push_back(reference);
        }
        const std::vector<bool> found =
            targets.FindReferences({references.begin(), references.end()});
        for (size_t i = 0; i < references.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "round " << round << " reference " << i);
            EXPECT_EQ(found[i], OldAnchorTest(page, references[i]));
        }
    }
}

TEST(AnchorTargetsTest, LongPageOfFragmentTargetsKeepsOnlyTheTargets) {
    std::wstring page = L"<html><body>";
    for (int i = 0; i < 20000; ++i) {
        page += L"<p>Some paragraph text that is not a target at all, number " +
                std::to_wstring(i) + L".</p>\n<h2 id=\"s" + std::to_wstring(i) + L"\">Head</h2>\n";
    }
    const CAnchorTargets targets(page);
    EXPECT_LT(targets.Bytes(), page.size() * sizeof(wchar_t) / 4);
    EXPECT_EQ(targets.FindReferences({L"#s0", L"#s19999", L"#s20000", L"#S123"}),
              (std::vector<bool>{true, true, false, true}));
}

}  // namespace
