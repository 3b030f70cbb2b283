#include "crawler/post_crawl.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/app_state.h"
#include "core/template_loader.h"
#include "core/text_functions.h"
#include "core/ui_text.h"
#include "html/anchor_targets.h"
#include "crawler/crawl_window_ops.h"
#include "platform/unicode.h"
#include "tests/literal_scans.h"
#include "tests/random_texts.h"

namespace {

TEST(PostCrawlTest, AnchorExistsInNormalizedPage) {
    struct Case {
        const char* name;
        std::wstring page;
        std::wstring reference;
        bool found;
        bool foundByOldTest;
    };
    const Case cases[] = {
        {"double quotes", L"<a id=\"top\">", L"#top", true, true},
        {"blanks around = and single quotes", L"<div id = 'Intro'>", L"#intro", true, true},
        {"name attribute", L"<a name=\"x1\">", L"#x1", true, true},
        {"unquoted does not match a longer value", L"<a id=topmost>", L"#top", false, true},
        {"data-id counts as id", L"<a data-id=\"top\">", L"#top", true, true},
        {"case ignored", L"<A ID=\"TOP\">", L"#top", true, true},
        {"line breaks and tabs", L"<a\r\n\tid\n=\n\"t\">", L"#t", true, true},
        {"missing", L"<a id=\"other\">", L"#top", false, false},
        {"no hash", L"<a id=\"top\">", L"top", false, false},
        {"hash only", L"<a id=\"\">", L"#", false, false},
        {"trimmed reference", L"<a id=\"top\">", L"  #top ", true, true},
        {"empty page", L"", L"#top", false, false},
        {"value with blank is cut by the quote", L"<a id=\"a b\">", L"#a", false, false},
        {"value with blank, percent-encoded", L"<a id=\"a b\">", L"#a%20b", true, false},
        {"apostrophe in the value", L"<a id=\"it's\">", L"#it's", true, false},
        {"character reference in the value", L"<a id=\"a&amp;b\">", L"#a&b", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The page is read as fetched: no normalisation first.
        EXPECT_EQ(AnchorExistsInPage(c.page, c.reference), c.found);
        EXPECT_EQ(OldAnchorExistsInPage(OldNormalizeAnchorText(c.page), c.reference),
                  c.foundByOldTest);
    }
    // The old test needed the normalisation for the single-quoted and spaced forms.
    EXPECT_FALSE(OldAnchorExistsInPage(L"<div id = 'Intro'>", L"#intro"));
}

TEST(PostCrawlTest, NormalizationSteps) {
    EXPECT_EQ(OldNormalizeAnchorText(L"a\r\nb\nc\td"), L"a b c d");
    EXPECT_EQ(OldNormalizeAnchorText(L"a          b"), L"a b");  // ten blanks
    EXPECT_EQ(OldNormalizeAnchorText(L"x = 'y'"), L"x=\"y\"");
    EXPECT_EQ(OldNormalizeAnchorText(L"a\rb"), L"a\rb");  // a lone CR stays
    EXPECT_EQ(OldNormalizeAnchorText(L"<A ID = 'Top'>", true), L"<a id=\"top\">");
}

// The normalisation as a chain of replacements over the whole text, each step
// on the result of the one before.
std::wstring NormalizeByReplacements(std::wstring text) {
    for (const auto& [from, to] : std::vector<std::pair<std::wstring, std::wstring>>{
             {L"\r\n", L" "}, {L"\n", L" "}, {L"\t", L" "}, {L"     ", L" "}, {L"    ", L" "},
             {L"   ", L" "}, {L"  ", L" "}, {L"  ", L" "}, {L"  ", L" "}, {L" =", L"="},
             {L"= ", L"="}, {L"'", L"\""}}) {
        ReplaceAll(text, from, to);
    }
    return text;
}

// Texts of blanks, line breaks, tabs, "=", quotes and letters in every order,
// with runs long enough to be left longer than one blank.
TEST(PostCrawlTest, NormalizationEqualsTheChainOfReplacements) {
    for (const std::wstring& text : RandomTexts(L"   \t\r\n='Ab", 7, 20000)) {
        const std::wstring expected = NormalizeByReplacements(text);
        ASSERT_EQ(OldNormalizeAnchorText(text), expected) << WideToUtf8(text);
        ASSERT_EQ(OldNormalizeAnchorText(text, true), ToLowerCopy(expected)) << WideToUtf8(text);
    }
}

CUrlRecord* AddRecord(CAppState& state, const std::wstring& url, const std::wstring& type) {
    auto* r = new CUrlRecord;
    r->m_uri = url;
    r->m_contentType = type;
    state.InsertRecord(r);
    return r;
}

// Remembers what the post-crawl pass shows.
class CProgressWindow : public CNullCrawlWindow {
public:
    void SetProgressRange(int maximum) override { m_range = maximum; }
    void StepProgress() override { ++m_steps; }
    void SetLocation(int row, const std::wstring& text) override {
        if (row == 0) m_texts.push_back(text);
    }

    int m_range = -1;
    int m_steps = 0;
    std::vector<std::wstring> m_texts;
};

TEST(PostCrawlTest, ProgressTextCountsTheRecords) {
    for (const auto language : {kEnglishUiTextResource, kGermanUiTextResource}) {
        LoadUiTextTable(LoadTextResource(language));
        CAppState state;
        for (int i = 0; i < 12; ++i) {
            AddRecord(state, L"http://s.tld/" + std::to_wstring(i), L"image/png");
        }
        CProgressWindow window;
        EXPECT_TRUE(state.PostProcessCrawl(window));
        EXPECT_EQ(window.m_range, 12);
        EXPECT_EQ(window.m_steps, 12);
        ASSERT_EQ(window.m_texts.size(), 12u);
        for (int k = 1; k <= 12; ++k) {
            EXPECT_EQ(window.m_texts[k - 1],
                      UiText(329) + L" " + std::to_wstring(k) + L"/12");
        }
        std::lock_guard lock(state.m_recordsLock);
        state.FreeRecords();
    }
    EXPECT_EQ(UiText(329), L"Daten werden verarbeitet:");
    LoadUiTextTable(LoadTextResource(kEnglishUiTextResource));
    EXPECT_EQ(UiText(329) + L" 1/12", L"Processing Data: 1/12");
}

TEST(PostCrawlTest, LinksAnchorsAndPageTexts) {
    CAppState state;
    CUrlRecord* home = AddRecord(state, L"http://s.tld/", L"text/html");
    CUrlRecord* page = AddRecord(state, L"http://s.tld/p", L"text/html; charset=utf-8");
    CUrlRecord* style = AddRecord(state, L"http://s.tld/s.css", L"text/css");
    CUrlRecord* image = AddRecord(state, L"http://s.tld/i.png", L"image/png");
    CUrlRecord* other = AddRecord(state, L"http://s.tld/o", L"undefined");

    home->m_linkRecords = {page, nullptr, page, style, nullptr};
    // An unresolved link is looked up again: a record may have come later.
    home->m_linkRecords.push_back(nullptr);
    home->m_unresolvedLinks = {L"http://s.tld/p#x", L"javascript:void(0)", L"http://s.tld/o"};
    home->m_anchorTargets = std::make_shared<CAnchorTargets>(L"<a id='top'>");
    home->m_anchorRefs = {{L"#top", page}, {L"#gone", page}};
    page->m_referrerRecords = {home, home};
    page->m_links = {L"http://s.tld/", L"http://s.tld/i.png"};  // the plain form is read too
    page->m_pageText = L"<h1 name=part>";
    page->m_anchorRefs = {{L"#part", home}, {L"#nope", home}, {L"#nope", style}};
    style->m_anchors = {L"#a||LF||http://s.tld/p", L"no separator"};
    style->m_anchorTargets = std::make_shared<CAnchorTargets>(L".a{}");
    image->m_anchorRefs = {{L"#x", home}};
    // A fragment holding the separator splits at its first one, as the entry text would.
    style->m_anchorRefs = {{L"#b||LF||zz", home}};
    other->m_anchors = {L"#y||LF||http://s.tld/"};

    CNullCrawlWindow window;
    EXPECT_TRUE(state.PostProcessCrawl(window));

    EXPECT_EQ(home->m_id, 0);
    EXPECT_EQ(image->m_id, 1);
    EXPECT_EQ(other->m_id, 2);
    EXPECT_EQ(page->m_id, 3);
    EXPECT_EQ(style->m_id, 4);
    // Duplicates give one id; a link with a fragment and a foreign scheme have no record.
    EXPECT_EQ(home->m_linksOut, (std::vector<uint32_t>{3, 4, 2}));
    EXPECT_EQ(page->m_linksIn, (std::vector<uint32_t>{0}));
    EXPECT_EQ(page->m_linksOut, (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(home->m_anchors, (std::vector<std::wstring>{L"", L"#gone||LF||3"}));
    EXPECT_EQ(page->m_anchors,
              (std::vector<std::wstring>{L"", L"#nope||LF||0", L"#nope||LF||4"}));
    // A CSS record keeps and tests its anchors; an entry without separator stays.
    EXPECT_EQ(style->m_anchors,
              (std::vector<std::wstring>{L"#a||LF||3", L"no separator", L"#b||LF||-1"}));
    EXPECT_TRUE(image->m_anchors.empty());
    EXPECT_TRUE(other->m_anchors.empty());
    for (const CUrlRecord* r = state.m_records; r; r = r->m_next) {
        EXPECT_TRUE(r->m_pageText.empty());
        EXPECT_FALSE(r->m_anchorTargets);
        EXPECT_TRUE(r->m_referrerRecords.empty());
        EXPECT_TRUE(r->m_links.empty());
        EXPECT_TRUE(r->m_anchorRefs.empty());
    }
    EXPECT_EQ(state.GetRecordUri(4), L"http://s.tld/s.css");
}

// A page that answered 404 has no page text: a reference into it stays
// missing even when its body would have held the id.
TEST(PostCrawlTest, ReferenceIntoAnErrorPageStaysMissing) {
    CAppState state;
    CUrlRecord* home = AddRecord(state, L"http://s.tld/", L"text/html");
    CUrlRecord* gone = AddRecord(state, L"http://s.tld/gone", L"text/html");
    gone->m_statusCode = 404;
    home->m_anchorTargets = std::make_shared<CAnchorTargets>(L"<h2 id=\"a&amp;b\">");
    home->m_anchorRefs = {{L"#a&b", gone}};
    gone->m_anchorRefs = {{L"#top", home}};
    CNullCrawlWindow window;
    state.PostProcessCrawl(window);
    EXPECT_EQ(home->m_anchors, (std::vector<std::wstring>{L""}));
    EXPECT_EQ(gone->m_anchors, (std::vector<std::wstring>{L"#top||LF||0"}));
}

}  // namespace
