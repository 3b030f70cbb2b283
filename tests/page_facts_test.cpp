/*
 * Tests CFetchSlot::ParsePageMetadata, which reads m_pageText and fills the slot's language,
 * title, META values, canonical link, JSON-LD flag and the url() values of head style blocks. Each
 * test sets m_uri, against which relative addresses resolve, and m_pageText, then calls the parse
 * once; ReadPage wraps those steps. Much of the file checks where the head ends and which elements
 * inside it count, as a browser would bound it. A slot with m_abort set reads nothing, and url()
 * links join m_links only when the content is new.
 */
#include "crawler/fetch_slot.h"
#include "platform/url.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Links = std::vector<std::wstring>;

constexpr const wchar_t* kPage = L"http://www.example.com/dir/page.html";

// Wraps head in a short HTML5 page with lang en and a one-paragraph body, so tests that vary only
// the head share everything else.
std::wstring PageWithHead(const std::wstring& head) {
    return L"<!DOCTYPE html>\n<html lang=\"en\">\n<head>" + head +
           L"</head>\n<body><p>x</p></body></html>";
}

// A slot that has read the metadata of the page.
struct ReadPage {
    // newContent is passed straight to ParsePageMetadata. It defaults to true, the case in which
    // url() values of head style blocks are collected.
    explicit ReadPage(const std::wstring& page, bool newContent = true) {
        slot.m_uri = kPage;
        slot.m_pageText = page;
        slot.ParsePageMetadata(newContent);
    }
    // Public, so tests read the parsed fields straight from the slot.
    CFetchSlot slot;
};

struct LanguageCase {
    const char* name;
    std::wstring page;
    std::wstring expected;
};

// The lang of the html element is matched in any case, then lower-cased and trimmed. It may be
// quoted either way or unquoted, with blanks around =. The first lang wins, and xml:lang is
// another attribute. An html tag inside a comment is skipped. A tag without its closing bracket
// gives an empty language.
TEST(PageMetadataTest, Language) {
    const LanguageCase cases[] = {
        {"double-quoted value", L"<html lang=\"en\"><head></head></html>", L"en"},
        {"lower-cased", L"<html lang=\"EN-us\">", L"en-us"},
        {"the value alone, other attributes after it", L"<html lang=\"en\" dir=\"ltr\">", L"en"},
        {"mdBook's html element", L"<html lang=\"en\" class=\"sidebar-visible no-js light\">",
         L"en"},
        {"line breaks part the attributes", L"<html lang=\"en-US\"\n  class=\"x\">", L"en-us"},
        {"CR LF and a lone CR", L"<html lang=\"de\"\r\ndir=\"ltr\"\rx>", L"de"},
        {"single-quoted and unquoted", L"<html dir=ltr lang='fr'>", L"fr"},
        {"unquoted", L"<html lang=pt-BR dir=ltr>", L"pt-br"},
        {"trimmed inside its quotes", L"<html lang=\" en \">", L"en"},
        // The result file gives every value back trimmed.
        {"trimmed: line breaks around lang alone", L"<html\r\n lang=\"it\"\n>", L"it"},
        {"trimmed: a blank before the bracket", L"<html lang=\"en\" >", L"en"},
        {"element and attribute in capitals", L"<!DOCTYPE html><HTML LANG=\"de\">", L"de"},
        {"xml:lang is not lang", L"<html xml:lang=\"fr\" lang=\"en\">", L"en"},
        {"xml:lang alone", L"<html xml:lang=\"fr\">", L""},
        {"first of two lang attributes", L"<html lang=\"de\" LANG=\"en\">", L"de"},
        {"blanks around equals", L"<html lang = \"en\">", L"en"},
        {"html tag in a comment passed over", L"<!-- <html lang=\"xx\"> --><html lang=\"en\">",
         L"en"},
        {"no lang attribute", L"<html dir=\"ltr\">", L""},
        {"no closing bracket", L"<html lang=\"en\"", L""},
        {"no html element", L"<head><title>t</title></head>", L""},
        {"head with attributes does not matter",
         L"<html lang=\"en\"><head prefix=\"og: http://ogp.me/ns#\"><title>t</title></head>",
         L"en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadPage(c.page).slot.m_pageLanguage, c.expected);
    }
}

struct TitleCase {
    const char* name;
    std::wstring head;
    std::wstring expected;
};

// The title is stored so that decoding it once gives the shown text. References are decoded, but
// <, > and any & that would start a reference stay or become entities. Runs of white space,
// including decoded tabs, become one blank, and the ends are trimmed. Only the first title outside
// scripts and comments counts.
TEST(PageMetadataTest, Title) {
    const TitleCase cases[] = {
        {"brackets stay entities", L"<title>A &lt;b&gt;</title>", L"A &lt;b&gt;"},
        {"raw brackets stored as entities", L"<title>A <b></title>", L"A &lt;b&gt;"},
        {"references decoded", L"<title>Tom &amp; Jerry &mdash; &#8212;&copy</title>",
         L"Tom & Jerry \u2014 \u2014\u00A9"},
        // Kept so that decoding the stored title once gives the shown text.
        {"an & that would read as a reference", L"<title>&amp;mdash; &amp;amp</title>",
         L"&amp;mdash; &amp;amp"},
        {"runs of blanks become one", L"<title>a  b</title>", L"a b"},
        {"blanks around equals stay", L"<title>x = y</title>", L"x = y"},
        {"a decoded tab and blanks collapse", L"<title>a&#9; &#32;b</title>", L"a b"},
        {"attribute on the title tag", L"<title data-react-helmet=\"true\">React</title>",
         L"React"},
        {"trimmed, line breaks become blanks", L"<title>\n  Home\r\n  page </title>", L"Home page"},
        {"tag in capitals", L"<TITLE>Big</TITLE>", L"Big"},
        {"title inside a script block not read",
         L"<script>var t = \"<title>js</title>\";</script><title>Real</title>", L"Real"},
        {"title in a comment not read", L"<!-- <title>Old</title> --><title>New</title>", L"New"},
        {"first of two titles", L"<title>One</title><title>Two</title>", L"One"},
        {"no title", L"<meta charset=\"utf-8\">", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadPage(PageWithHead(c.head)).slot.m_title, c.expected);
    }
}

// Rows name only the values they expect to be set; the others must stay empty.
struct MetaCase {
    const char* name;
    std::wstring head;
    // Empty braces let designated initialisers leave a value out, so an unnamed value is expected
    // to stay empty.
    std::wstring charset{};
    std::wstring description{};
    std::wstring keywords{};
    std::wstring robots{};
    std::wstring refresh{};
};

// The charset has two sources with different rules. A non-empty charset attribute overwrites
// whatever is there, while a Content-Type charset fills it only while it is still empty. For
// example, after <meta charset=""> the charset is still empty, so a later Content-Type's
// iso-8859-1 is taken. Charsets are lower-cased; description, keywords, robots and refresh take
// the last value.
TEST(PageMetadataTest, MetaTags) {
    const MetaCase cases[] = {
        {.name = "charset double-quoted first",
         .head = L"<meta charset=\"UTF-8\">",
         .charset = L"utf-8"},
        {.name = "charset unquoted", .head = L"<meta charset=UTF-8>", .charset = L"utf-8"},
        {.name = "charset single-quoted", .head = L"<meta charset='UTF-8'>", .charset = L"utf-8"},
        {.name = "charset with blanks around equals",
         .head = L"<meta  charset = \"UTF-8\" >",
         .charset = L"utf-8"},
        {.name = "charset not the first attribute",
         .head = L"<meta x=\"1\" charset=\"utf-8\">",
         .charset = L"utf-8"},
        {.name = "Content-Type charset",
         .head = L"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">",
         .charset = L"iso-8859-1"},
        {.name = "Content-Type with a blank before the semicolon",
         .head = L"<meta http-equiv=\"content-type\" content=\"text/html ; charset=utf-8\">",
         .charset = L"utf-8"},
        {.name = "META charset before Content-Type wins",
         .head = L"<meta charset=\"utf-8\"><meta http-equiv=\"Content-Type\" "
                 L"content=\"text/html; charset=iso-8859-1\">",
         .charset = L"utf-8"},
        {.name = "later META charset overwrites Content-Type",
         .head = L"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"
                 L"<meta charset=\"windows-1252\">",
         .charset = L"windows-1252"},
        {.name = "first Content-Type wins",
         .head = L"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"
                 L"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">",
         .charset = L"iso-8859-1"},
        {.name = "description trimmed, blanks shrunk",
         .head = L"<meta name=\"description\" content=\"  A   page \">",
         .description = L"A page"},
        {.name = "description without closing quote runs on",
         .head = L"<meta name=\"description\" content=\"broken><meta name=\"x\" content=\"y\">",
         .description = L"broken><meta name="},
        {.name = "second description wins",
         .head = L"<meta name=\"description\" content=\"one\"><meta name=\"description\" "
                 L"content=\"two\">",
         .description = L"two"},
        {.name = "attributes in another order",
         .head = L"<meta content=\"x\" name=\"Description\">",
         .description = L"x"},
        {.name = "single-quoted name",
         .head = L"<meta name='description' content=\"x\">",
         .description = L"x"},
        {.name = "unquoted name and content",
         .head = L"<meta name=description content=Short>",
         .description = L"Short"},
        {.name = "references decoded",
         .head = L"<meta name=\"description\" content=\"Tom &amp; Jerry &mdash; &#39;x&#39;\">",
         .description = L"Tom & Jerry \u2014 'x'"},
        {.name = "names in capitals, blanks around equals",
         .head = L"<META NAME = 'Keywords' CONTENT = 'a, b'>",
         .keywords = L"a, b"},
        {.name = "META in a head comment ignored",
         .head = L"<!-- <meta name=\"description\" content=\"old\"> -->"},
        {.name = "Content-Type: the charset ends at a blank or semicolon",
         .head = L"<meta http-equiv=\"Content-Type\" content=\"text/html ; charset=utf-8 ; x\">",
         .charset = L"utf-8"},
        {.name = "Content-Type, single quotes and a quoted charset",
         .head = L"<meta content='text/html; charset=\"Shift_JIS\"' http-equiv='content-type'>",
         .charset = L"shift_jis"},
        {.name = "empty META charset after Content-Type leaves it",
         .head = L"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"
                 L"<meta charset=\"\">",
         .charset = L"iso-8859-1"},
        {.name = "Content-Type after an empty META charset counts again",
         .head = L"<meta charset=\"\"><meta http-equiv=\"Content-Type\" "
                 L"content=\"text/html; charset=iso-8859-1\">",
         .charset = L"iso-8859-1"},
        {.name = "later keywords, robots and refresh win",
         .head =
             L"<meta name=\"keywords\" content=\"a\"><meta name=\"robots\" content=\"noindex\">"
             L"<meta http-equiv=\"refresh\" content=\"5\"><meta name=\"keywords\" content=\"b\">"
             L"<meta name=\"robots\" content=\"all\"><meta http-equiv=\"refresh\" content=\"9\">",
         .keywords = L"b",
         .robots = L"all",
         .refresh = L"9"},
        {.name = "an unclosed tag takes the next one in",
         .head = L"<meta name=\"robots\"<meta name=\"robots\" content=\"noindex\">",
         .robots = L"noindex"},
        {.name = "keywords, robots and refresh",
         .head =
             L"<meta name=\"keywords\" content=\"a,b\"><meta name=\"robots\" content=\"noindex\">"
             L"<meta http-equiv=\"refresh\" content=\"5; url=/x\">",
         .keywords = L"a,b",
         .robots = L"noindex",
         .refresh = L"5; url=/x"},
    };
    // Every row compares all five values, so a value landing in the wrong field fails too. A
    // quoted value runs to its matching quote even across >, as the unclosed description row
    // shows. A tag missing its > is read together with the next tag's attributes, so that tag's
    // content fills robots.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadPage read(PageWithHead(c.head));
        EXPECT_EQ(read.slot.m_charset, c.charset);
        EXPECT_EQ(read.slot.m_description, c.description);
        EXPECT_EQ(read.slot.m_keywords, c.keywords);
        EXPECT_EQ(read.slot.m_metaRobots, c.robots);
        EXPECT_EQ(read.slot.m_metaRefresh, c.refresh);
    }
}

struct CanonicalCase {
    const char* name;
    std::wstring head;
    std::wstring expected;
};

// A canonical href counts only on a link whose rel holds the word canonical, in any case, among
// its blank-separated words. References are decoded, line feeds and tabs dropped, ends trimmed and
// inner blanks kept. The last canonical link of the head wins.
TEST(PageMetadataTest, CanonicalLink) {
    // With the leading "/", as long as a URL may be.
    const std::wstring longest(kMaxUrlLength - 1, L'c');
    // longest has kMaxUrlLength - 1 characters. "  /\n" + longest + " " loses its ends and line
    // feed, leaving exactly kMaxUrlLength characters, which is accepted. "/x" + longest is one
    // character more and is rejected. The 5,000 kept blanks push their href past the limit as
    // well.
    const CanonicalCase cases[] = {
        {"double-quoted rel", L"<link rel=\"canonical\" href=\"/c\">", L"/c"},
        {"single-quoted rel", L"<link rel='canonical' href='/c'>", L"/c"},
        {"unquoted, one of several words", L"<link rel=\"alternate  CANONICAL\" href=/c>", L"/c"},
        {"rel word only a part", L"<link rel=\"noncanonical\" href=\"/c\">", L"(before)"},
        {"no href", L"<link rel=\"canonical\">", L"(before)"},
        {"rel after href", L"<link href=\"/c\" REL=\"Canonical\">", L"/c"},
        {"last of two wins",
         L"<link rel=\"canonical\" href=\"/one\"><link rel=\"canonical\" href=\"/two\">", L"/two"},
        {"stylesheet link leaves it", L"<link rel=\"stylesheet\" href=\"s.css\">", L"(before)"},
        {"character references decoded", L"<link rel=\"canonical\" href=\"/c?a=1&amp;b=2\">",
         L"/c?a=1&b=2"},
        // An address, not text: kept as a browser takes it, not collapsed.
        {"line feed and tab dropped, blanks kept",
         L"<link rel=\"canonical\" href=\" /c/new\nli\tne  x \n\">", L"/c/newline  x"},
        // Its length is the address's: ends trimmed, line breaks dropped.
        {"as long as a URL may be, blanks and a line break besides",
         L"<link rel=\"canonical\" href=\"  /\n" + longest + L" \">", L"/" + longest},
        {"one character too long", L"<link rel=\"canonical\" href=\"/x" + longest + L"\">",
         L"(before)"},
        {"a long run of blanks",
         L"<link rel=\"canonical\" href=\"/c" + std::wstring(5000, L' ') + L"x\">", L"(before)"},
        {"a long last one leaves the one before",
         L"<link rel=canonical href=/one><link rel=canonical href=\"/x" + longest + L"\">",
         L"(before)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CFetchSlot slot;
        slot.m_uri = kPage;
        // Set before parsing so a row can show the value was left alone. Missing or rejected
        // canonicals leave "(before)". An over-long last one discards even the "/one" of the link
        // before it.
        slot.m_canonical = L"(before)";
        slot.m_pageText = PageWithHead(c.head);
        slot.ParsePageMetadata(true);
        EXPECT_EQ(slot.m_canonical, c.expected);
        // The head's link elements add no found links here.
        EXPECT_TRUE(slot.m_links.empty());
    }
}

// JSON-LD counts only as a head script whose type is application/ld+json in any case, with blanks
// around = allowed. One inside a head comment, of another type, or only in the body leaves the
// flag false.
TEST(PageMetadataTest, JsonLd) {
    struct Case {
        const char* name;
        std::wstring page;
        bool expected;
    };
    const Case cases[] = {
        {"script in the head", PageWithHead(L"<script type=\"application/ld+json\">{}</script>"),
         true},
        {"written with blanks and capitals",
         PageWithHead(L"<SCRIPT type = \"Application/LD+JSON\" >{}</SCRIPT>"), true},
        {"inside a head comment not a script",
         PageWithHead(L"<!-- <script type=\"application/ld+json\">{}</script> -->"), false},
        {"other attributes on the tag",
         PageWithHead(L"<script id=\"ld\" nonce=\"x\" type='application/ld+json'>{}</script>"),
         true},
        {"other scripts", PageWithHead(L"<script type=\"text/javascript\">{}</script>"), false},
        {"only in the body",
         L"<html><head></head><body><script type=\"application/ld+json\">{}"
         L"</script></body></html>",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadPage(c.page).slot.m_hasJsonLd, c.expected);
    }
}

// The title is the document's first title element, wherever it stands.
TEST(PageMetadataTest, HeadInAnyLetterCase) {
    struct Case {
        const char* name;
        std::wstring page;
        std::wstring title;
    } cases[] = {
        {"capitals", L"<HTML><HEAD><TITLE>Big</TITLE></HEAD><BODY></BODY></HTML>", L"Big"},
        {"mixed case", L"<html><Head> <title>Mixed</title> </hEaD></html>", L"Mixed"},
        {"closing tag before the opening one",
         L"</head><html><head><title>Second</title></head></html>", L"Second"},
        {"no head tag", L"<html lang=\"en\"><title>Bare</title><p>x", L"Bare"},
        {"first of two heads", L"<head><title>One</title></head><head><title>Two</title></head>",
         L"One"},
        {"title in a header",
         L"<header><title>First</title></header><head><title>No</title></head>", L"First"},
        {"title in the body", L"<head></head><body><title>Body</title></body>", L"Body"},
        {"svg title is not the page's",
         L"<body><svg><title>Icon</title></svg><title>Page</title></body>", L"Page"},
        {"title without end tag runs to the end", L"<head><title>Cut</title</head",
         L"Cut&lt;/title&lt;/head"},
        // A template's contents are a fragment apart; svg and math titles are theirs.
        {"template title is not the page's",
         L"<head><template><title>Tpl</title></template><title>Page</title></head>", L"Page"},
        {"svg left open in a template ends with it",
         L"<head><template><svg><title>Icon</title></template><title>Page</title></head>",
         L"Page"},
        {"math title is not the page's",
         L"<body><math><title>Formula</title></math><title>Page</title></body>", L"Page"},
        {"svg without its end tag: a div ends it",
         L"<body><svg><div></div><title>Page</title></body>", L"Page"},
        {"svg title after a self-closed svg is taken", L"<body><svg/><title>T</title>", L"T"},
        {"title in a textarea is text", L"<textarea><title>No</title></textarea><title>T</title>",
         L"T"},
        {"title after a comment closed by --!>", L"<!-- <title>No</title> --!><title>T</title>",
         L"T"},
        {"a CDATA of HTML is a comment to the first >",
         L"<![CDATA[<title>No</title>]]><title>T</title>", L"T"},
        {"a processing instruction is a comment to the first >",
         L"<?x <title>No</title> ?><title>T</title>", L"T"},
    };
    // svg and math own their titles, and a div or a self-closing svg ends the svg. A template is a
    // fragment apart, and a textarea holds text. Comments, including those closed by --!>, hide a
    // title; a CDATA or processing instruction ends at its first >. A title with no end tag runs
    // to the end of the text, with its raw brackets stored as &lt;.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadPage(c.page).slot.m_title, c.title);
    }
}

// The head runs from its start tag, with or without attributes (or the page's
// start when none is written), to its end tag or the start of the body.
TEST(PageMetadataTest, HeadAsABrowserBoundsIt) {
    struct Case {
        const char* name;
        std::wstring page;
        std::wstring description;
        std::wstring canonical;
    };
    // The head ends at text that is not white space: a letter, a no-break space by number or a
    // lone &, but not references that give blanks or line breaks. It also ends at a body element
    // or body end tag outside a template, and at text or a noscript after </head>. Stray end tags
    // and the contents of style, script and title end nothing. A noscript in the head holds text,
    // so its META, link and title go unread. An img inside it keeps the head open, and an unclosed
    // noscript swallows the rest.
    const Case cases[] = {
        {"head tag with an attribute",
         L"<html lang=\"en\"><head prefix=\"og: http://ogp.me/ns#\"><title>T</title>"
         L"<meta name=\"description\" content=\"d\"><link rel=\"canonical\" href=\"/c\"></head>",
         L"d", L"/c"},
        {"no head tag",
         L"<!DOCTYPE html><html lang=\"en\"><title>T</title><meta name=description content=d>"
         L"<link rel=canonical href=/c><body><p>x</p>",
         L"d", L"/c"},
        {"no closing head tag: the body ends it",
         L"<html lang=\"en\"><head><title>T</title><meta name=\"description\" content=\"d\">"
         L"<body><meta name=\"description\" content=\"late\"><link rel=canonical href=/late>",
         L"d", L"(before)"},
        {"values after the head stay out",
         L"<html lang=\"en\"><head><title>T</title></head><body>"
         L"<meta name=\"description\" content=\"late\"><link rel=\"canonical\" href=\"/late\">",
         L"", L"(before)"},
        {"a body tag in a comment ends nothing",
         L"<html lang=\"en\"><head><title>T</title><!-- <body> -->"
         L"<meta name=\"description\" content=\"d\"></head>",
         L"d", L"(before)"},
        // A browser's tree builder moves head elements met before the body into the head.
        {"META and link between the head's end and the body",
         L"<html lang=\"en\"><head><title>T</title></head>\n<!-- x -->\n"
         L"<meta name=\"description\" content=\"d\"><link rel=canonical href=/c><body>",
         L"d", L"/c"},
        {"text in the head ends it",
         L"<html lang=\"en\"><head><title>T</title><meta name=description content=d>"
         L"&nbsp;<meta name=description content=late><link rel=canonical href=/late></head>",
         L"d", L"(before)"},
        {"text after the head's end begins the body",
         L"<html lang=\"en\"><head><title>T</title></head>x<meta name=description content=late>",
         L"", L"(before)"},
        {"a body element in the head ends it",
         L"<html lang=\"en\"><head><title>T</title><meta name=description content=d><div></div>"
         L"<meta name=description content=late></head>",
         L"d", L"(before)"},
        {"text before the head tag ends the head at once",
         L"<html lang=\"en\">x<head><title>T</title><meta name=description content=late>", L"",
         L"(before)"},
        {"text inside title, style and script ends nothing",
         L"<html lang=\"en\"><head><style>p{}</style><script>go()</script><title>T</title>"
         L"<meta name=description content=d></head>",
         L"d", L"(before)"},
        {"a template's body elements end nothing",
         L"<html lang=\"en\"><head><template><div>x</div><meta name=description content=tpl>"
         L"</template><title>T</title><meta name=description content=d></head>",
         L"d", L"(before)"},
        {"stray end tags in the head end nothing",
         L"<html lang=\"en\"><head></p></div><title>T</title><meta name=description content=d>",
         L"d", L"(before)"},
        {"an end tag of body ends the head",
         L"<html lang=\"en\"><head><title>T</title></body><meta name=description content=late>",
         L"", L"(before)"},
        // With scripts on, as people browse, a noscript of the head holds text.
        {"META in a noscript of the head is text",
         L"<html lang=\"en\"><head><title>T</title><meta name=description content=d>"
         L"<noscript><meta name=description content=ns></noscript></head>",
         L"d", L"(before)"},
        {"a tracking pixel in a noscript of the head ends nothing",
         L"<html lang=\"en\"><head><title>T</title><meta name=description content=d>"
         L"<noscript><img src=\"/pixel.gif\" width=1></noscript>"
         L"<meta name=description content=late><link rel=canonical href=/c></head>",
         L"late", L"/c"},
        {"link and title in a noscript of the head are text",
         L"<html lang=\"en\"><head><noscript><title>NS</title><link rel=canonical href=/ns>"
         L"</noscript><title>T</title><meta name=description content=d></head>",
         L"d", L"(before)"},
        {"a noscript before the head tag opens the head",
         L"<html lang=\"en\"><noscript><img src=p.gif></noscript><head><title>T</title>"
         L"<meta name=description content=d>",
         L"d", L"(before)"},
        {"noscript's end tag in any case, a comment inside no comment",
         L"<html lang=\"en\"><head><title>T</title><noscript><img src=p.gif></NOSCRIPT >"
         L"<noscript><!-- </noscript> --><meta name=description content=late>",
         L"", L"(before)"},
        {"a noscript left open holds the rest",
         L"<html lang=\"en\"><head><title>T</title><meta name=description content=d>"
         L"<noscript><img src=p.gif><meta name=description content=late>",
         L"d", L"(before)"},
        {"a noscript after the head's end begins the body",
         L"<html lang=\"en\"><head><title>T</title></head><noscript></noscript>"
         L"<meta name=description content=late><body>",
         L"", L"(before)"},
        {"references that give white space end nothing",
         L"<html lang=\"en\"><head><title>T</title>&#32;&#10;&#x20;&#X20;&#9;&#12;&#13;"
         L"&#x0000020;&Tab;&NewLine;&#32<meta name=description content=d></head>",
         L"d", L"(before)"},
        {"a reference that gives a letter is text",
         L"<html lang=\"en\"><head><title>T</title><meta name=description content=d>"
         L"&#65;<meta name=description content=late></head>",
         L"d", L"(before)"},
        {"a no-break space by number is text",
         L"<html lang=\"en\"><head><title>T</title><meta name=description content=d>"
         L"&#160;<meta name=description content=late></head>",
         L"d", L"(before)"},
        {"a lone ampersand is text",
         L"<html lang=\"en\"><head><title>T</title><meta name=description content=d>"
         L"& <meta name=description content=late></head>",
         L"d", L"(before)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CFetchSlot slot;
        slot.m_uri = kPage;
        // Preset so rows whose head holds no readable canonical link can expect "(before)"
        // unchanged.
        slot.m_canonical = L"(before)";
        slot.m_pageText = c.page;
        slot.ParsePageMetadata(true);
        // The html tag and the document's first title lie before any row's cut, so every row
        // expects lang en and title T whatever bounds the head.
        EXPECT_EQ(slot.m_pageLanguage, L"en");
        EXPECT_EQ(slot.m_title, L"T");
        EXPECT_EQ(slot.m_canonical, c.canonical);
        EXPECT_EQ(slot.m_description, c.description);
    }
}

// url() values of style blocks in the head resolve against kPage and are added only when
// newContent is true. One inside a head comment is not taken. A value keeps its references
// undecoded, as the &amp; in the expected link shows. The second url() of that row is not among
// the links.
TEST(PageMetadataTest, UrlValuesOfTheHead) {
    struct Case {
        const char* name;
        std::wstring head;
        bool newContent;
        Links expected;
    };
    const Case cases[] = {
        {"new content adds the url() of a style block",
         L"<style>body{background:url('bg.png')} h1{background:url(h.png)}</style>",
         true,
         {L"http://www.example.com/dir/bg.png", L"http://www.example.com/dir/h.png"}},
        {"known content adds nothing", L"<style>body{background:url('bg.png')}</style>", false, {}},
        {"url() in a head comment not taken",
         L"<!-- <style>a{b:url(old.png)}</style> -->",
         true,
         {}},
        {"url() taken as written",
         L"<style>a{b:url(x.png?a=1&amp;b=2)} c{d:url(y&#47;z.png)}</style>",
         true,
         {L"http://www.example.com/dir/x.png?a=1&amp;b=2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The title after the style block checks that reading url() values does not stop the parse
        // before later head elements.
        const ReadPage read(PageWithHead(c.head + L"<title>T</title>"), c.newContent);
        // Compared as a whole vector, so order and the absence of extra entries are both checked.
        EXPECT_EQ(read.slot.m_links, c.expected);
        EXPECT_EQ(read.slot.m_title, L"T");
    }
}

TEST(PageMetadataTest, HeadLinksJoinLinksAlreadyFound) {
    CFetchSlot slot;
    slot.m_uri = kPage;
    slot.m_pageText = PageWithHead(L"<style>a{b:url(bg.png)} c{d:url(new.png)}</style>");
    slot.ExtractHtmlLinks();
    EXPECT_TRUE(slot.m_links.empty());  // the body scan takes no url() of a style block
    // Seeds m_links as if the body scan had found bg.png, so the parse meets it a second time.
    slot.m_links = {L"http://www.example.com/dir/bg.png"};
    slot.ParsePageMetadata(true);
    // Only new.png is added, after the seeded link: a link already found is not listed twice, and
    // the earlier order stays.
    EXPECT_EQ(slot.m_links,
              (Links{L"http://www.example.com/dir/bg.png", L"http://www.example.com/dir/new.png"}));
}

TEST(PageMetadataTest, AbortBeforeReading) {
    CFetchSlot slot;
    slot.m_uri = kPage;
    slot.m_pageText = PageWithHead(
        L"<title>T</title><style>a{b:url(bg.png)}</style><meta name=\"description\" "
        L"content=\"d\"><link rel=\"canonical\" href=\"/c\">");
    // With m_abort set before the call, the parse reads nothing, so every field stays empty even
    // though the page holds a value for each.
    slot.m_abort = true;
    slot.ParsePageMetadata(true);
    EXPECT_TRUE(slot.m_pageLanguage.empty());
    EXPECT_TRUE(slot.m_title.empty());
    EXPECT_TRUE(slot.m_links.empty());
    EXPECT_TRUE(slot.m_canonical.empty());
    EXPECT_TRUE(slot.m_description.empty());
}

}  // namespace
