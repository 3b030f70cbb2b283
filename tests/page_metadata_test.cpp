/*
 * Pins down what CFetchSlot::ParsePageMetadata reads from a fetched page: the html lang value, and
 * from the head the title, meta values, canonical link, JSON-LD presence and style url() links.
 * Each test sets m_uri and m_pageText on a fresh slot, calls ParsePageMetadata and compares the
 * slot's public fields; ReadPage bundles those steps. Table rows run under SCOPED_TRACE so a
 * failing row is named. Fields preset to "(before)" tell a field left alone apart from one
 * cleared, which shows the steps that skip writing when the head cannot be read or nothing
 * matches.
 */
#include "crawler/fetch_slot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Links = std::vector<std::wstring>;

constexpr const wchar_t* kPage = L"http://www.example.com/dir/page.html";

// Wraps head markup in a page with a plain "<head>" and "</head>" pair, so head rows always find a
// readable head; the html element carries lang="en", which keeps the language out of these rows.
std::wstring PageWithHead(const std::wstring& head) {
    return L"<!DOCTYPE html>\n<html lang=\"en\">\n<head>" + head +
           L"</head>\n<body><p>x</p></body></html>";
}

// A slot that has read the metadata of the page.
struct ReadPage {
    // m_uri and m_pageText are set before the call because ParsePageMetadata reads both;
    // newContent is passed on unchanged, and UrlValuesOfTheHead shows that false adds no url()
    // links.
    explicit ReadPage(const std::wstring& page, bool newContent = true) {
        slot.m_uri = kPage;
        slot.m_pageText = page;
        slot.ParsePageMetadata(newContent);
    }
    CFetchSlot slot;
};

struct LanguageCase {
    const char* name;
    std::wstring page;
    std::wstring expected;
};

// Going by the rows, the value runs from after the first lang=" up to the tag's closing bracket;
// quotes are removed, each CR LF, CR or LF becomes one blank, and the whole is lower-cased and
// trimmed. Trace: <html lang="en" dir="ltr"> gives en dir=ltr. The search is done on the page text
// as written, so lang = "en" matches nothing and gives an empty value.
TEST(PageMetadataTest, Language) {
    const LanguageCase cases[] = {
        {"double-quoted value", L"<html lang=\"en\"><head></head></html>", L"en"},
        {"lower-cased", L"<html lang=\"EN-us\">", L"en-us"},
        {"rest of the tag kept, quotes removed", L"<html lang=\"en\" dir=\"ltr\">", L"en dir=ltr"},
        {"line feed in the tag reads as a blank", L"<html lang=\"en-US\"\n  class=\"x\">",
         L"en-us   class=x"},
        {"CR LF and a lone CR each read as one blank", L"<html lang=\"de\"\r\ndir=\"ltr\"\rx>",
         L"de dir=ltr x"},
        // The result file gives every value back trimmed.
        {"trimmed: line breaks around lang alone", L"<html\r\n lang=\"it\"\n>", L"it"},
        {"trimmed: a blank before the bracket", L"<html lang=\"en\" >", L"en"},
        {"element and attribute in capitals", L"<!DOCTYPE html><HTML LANG=\"de\">", L"de"},
        {"first lang= counts, also inside xml:lang", L"<html xml:lang=\"fr\" lang=\"en\">",
         L"fr lang=en"},
        {"page text is not normalised", L"<html lang = \"en\">", L""},
        {"no lang attribute", L"<html dir=\"ltr\">", L""},
        {"no closing bracket", L"<html lang=\"en\"", L""},
        {"no html element", L"<head><title>t</title></head>", L""},
        {"head with attributes does not matter",
         L"<html lang=\"en\"><head prefix=\"og: http://ogp.me/ns#\"><title>t</title></head>",
         L"en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new ReadPage per row, so no field carries over from the row before.
        EXPECT_EQ(ReadPage(c.page).slot.m_pageLanguage, c.expected);
    }
}

struct TitleCase {
    const char* name;
    std::wstring head;
    std::wstring expected;
};

// The title is trimmed, line breaks turn into blanks, runs of blanks become one and blanks around
// '=' are dropped, so "x = y" gives x=y. Raw angle brackets are stored as &lt; and &gt; while
// written entities stay. A title inside a script block is skipped, but comments are removed only
// after the title is read, so a commented-out title that comes first is the one taken.
TEST(PageMetadataTest, Title) {
    const TitleCase cases[] = {
        {"entities kept", L"<title>A &lt;b&gt;</title>", L"A &lt;b&gt;"},
        {"raw brackets stored as entities", L"<title>A <b></title>", L"A &lt;b&gt;"},
        {"other entities stay as written", L"<title>Tom &amp; Jerry</title>", L"Tom &amp; Jerry"},
        {"runs of blanks become one", L"<title>a  b</title>", L"a b"},
        {"blanks around equals go", L"<title>x = y</title>", L"x=y"},
        {"trimmed, line breaks become blanks", L"<title>\n  Home\r\n  page </title>", L"Home page"},
        {"tag in capitals", L"<TITLE>Big</TITLE>", L"Big"},
        {"title inside a script block not read",
         L"<script>var t = \"<title>js</title>\";</script><title>Real</title>", L"Real"},
        {"comments go after the title is read", L"<!-- <title>Old</title> --><title>New</title>",
         L"Old"},
        {"no title", L"<meta charset=\"utf-8\">", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // PageWithHead supplies the html lang="en" element, so only the head markup differs
        // between rows.
        EXPECT_EQ(ReadPage(PageWithHead(c.head)).slot.m_title, c.expected);
    }
}

// Rows name only the values they expect to be set; the others must stay empty.
struct MetaCase {
    const char* name;
    std::wstring head;
    // Defaulted fields let each designated-initializer row name only the values it sets; every
    // other field is expected to stay empty.
    std::wstring charset{};
    std::wstring description{};
    std::wstring keywords{};
    std::wstring robots{};
    std::wstring refresh{};
};

// A META charset counts only when double-quoted and the first attribute; unquoted, single-quoted
// or later ones leave m_charset empty. A META charset always overwrites, while a Content-Type
// charset is taken only while m_charset is empty: the first Content-Type wins, an empty META
// charset after it clears it, and a Content-Type after an empty one counts again. In a
// Content-Type value, blanks around each semicolon go, so "utf-8 ; x" gives utf-8;x. Names must be
// double-quoted but match in any case and in either attribute order, and a later description,
// keywords, robots or refresh replaces an earlier one.
TEST(PageMetadataTest, MetaTags) {
    const MetaCase cases[] = {
        {.name = "charset double-quoted first",
         .head = L"<meta charset=\"UTF-8\">",
         .charset = L"utf-8"},
        {.name = "charset unquoted", .head = L"<meta charset=UTF-8>"},
        {.name = "charset single-quoted", .head = L"<meta charset='UTF-8'>"},
        {.name = "charset with blanks around equals",
         .head = L"<meta  charset = \"UTF-8\" >",
         .charset = L"utf-8"},
        {.name = "charset not the first attribute", .head = L"<meta x=\"1\" charset=\"utf-8\">"},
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
        {.name = "description without closing quote",
         .head = L"<meta name=\"description\" content=\"broken>"},
        {.name = "second description wins",
         .head = L"<meta name=\"description\" content=\"one\"><meta name=\"description\" "
                 L"content=\"two\">",
         .description = L"two"},
        {.name = "attributes in another order",
         .head = L"<meta content=\"x\" name=\"Description\">",
         .description = L"x"},
        {.name = "single-quoted name not recognised",
         .head = L"<meta name='description' content=\"x\">"},
        {.name = "entities stay as written",
         .head = L"<meta name=\"description\" content=\"Tom &amp; Jerry\">",
         .description = L"Tom &amp; Jerry"},
        {.name = "META in a head comment ignored",
         .head = L"<!-- <meta name=\"description\" content=\"old\"> -->"},
        {.name = "Content-Type: blanks around every semicolon go",
         .head = L"<meta http-equiv=\"Content-Type\" content=\"text/html ; charset=utf-8 ; x\">",
         .charset = L"utf-8;x"},
        {.name = "empty META charset after Content-Type overwrites it",
         .head = L"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"
                 L"<meta charset=\"\">"},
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
        {.name = "tags sharing one closing bracket read the same content",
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
    // All five fields are checked on every row, so a value that lands in the wrong field fails
    // too.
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

// m_canonical starts as "(before)" so rows that take no link show it untouched rather than
// cleared. Only a double-quoted rel="canonical" in any case is taken, the last one wins, and
// character references in href are decoded, unlike title and description values.
TEST(PageMetadataTest, CanonicalLink) {
    const CanonicalCase cases[] = {
        {"double-quoted rel", L"<link rel=\"canonical\" href=\"/c\">", L"/c"},
        {"single-quoted rel not taken", L"<link rel='canonical' href='/c'>", L"(before)"},
        {"rel after href", L"<link href=\"/c\" REL=\"Canonical\">", L"/c"},
        {"last of two wins",
         L"<link rel=\"canonical\" href=\"/one\"><link rel=\"canonical\" href=\"/two\">", L"/two"},
        {"stylesheet link leaves it", L"<link rel=\"stylesheet\" href=\"s.css\">", L"(before)"},
        {"character references decoded", L"<link rel=\"canonical\" href=\"/c?a=1&amp;b=2\">",
         L"/c?a=1&b=2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CFetchSlot slot;
        slot.m_uri = kPage;
        // Set after m_uri and before the parse, which writes m_canonical only when it finds a
        // canonical link.
        slot.m_canonical = L"(before)";
        slot.m_pageText = PageWithHead(c.head);
        slot.ParsePageMetadata(true);
        EXPECT_EQ(slot.m_canonical, c.expected);
        // The head's link elements add no found links here.
        EXPECT_TRUE(slot.m_links.empty());
    }
}

// The type check ignores letter case and blanks around '=' and, unlike the meta and url() steps,
// also sees scripts inside head comments. Only the head is searched, so a JSON-LD script in the
// body gives false.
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
        {"inside a head comment still counts",
         PageWithHead(L"<!-- <script type=\"application/ld+json\">{}</script> -->"), true},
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

// The head runs from the first "<head>" to the first "</head>" after it, in
// any letter case.
TEST(PageMetadataTest, HeadInAnyLetterCase) {
    // Rows show a closing tag before the first "<head>" being skipped, "<header>" not read as a
    // head, and no head found when nothing follows "<head>" or "</head" lacks its bracket.
    struct Case {
        const char* name;
        std::wstring page;
        std::wstring title;
    } cases[] = {
        {"capitals", L"<HTML><HEAD><TITLE>Big</TITLE></HEAD><BODY></BODY></HTML>", L"Big"},
        {"mixed case", L"<html><Head> <title>Mixed</title> </hEaD></html>", L"Mixed"},
        {"closing tag before the opening one",
         L"</head><html><head><title>Second</title></head></html>", L"Second"},
        {"first of two heads", L"<head><title>One</title></head><head><title>Two</title></head>",
         L"One"},
        {"header is no head", L"<header><title>No</title></header><head><title>Yes</title></head>",
         L"Yes"},
        {"head tag at the very end", L"<title>None</title><head>", L""},
        {"closing tag cut short", L"<head><title>Cut</title></head", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadPage(c.page).slot.m_title, c.title);
    }
}

// The language is read in each row because it comes from the html element rather than the head.
// None of these heads yields anything: a head tag with attributes is not found as "<head>", a
// title inside a script is skipped, and without "</head>" there is no head. Title and canonical
// keep their preset values and description stays empty, so these steps leave fields unchanged
// instead of clearing them.
TEST(PageMetadataTest, HeadThatCannotBeRead) {
    struct Case {
        const char* name;
        std::wstring page;
    };
    const Case cases[] = {
        {"head tag with an attribute",
         L"<html lang=\"en\"><head prefix=\"og: http://ogp.me/ns#\"><title>T</title>"
         L"<meta name=\"description\" content=\"d\"><link rel=\"canonical\" href=\"/c\"></head>"},
        {"head holding only scripts",
         L"<html lang=\"en\"><head> <script>var t = '<title>T</title>';</script> </head></html>"},
        {"no closing head tag", L"<html lang=\"en\"><head><title>T</title><body></body></html>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CFetchSlot slot;
        slot.m_uri = kPage;
        slot.m_title = L"(before)";
        slot.m_canonical = L"(before)";
        slot.m_pageText = c.page;
        slot.ParsePageMetadata(true);
        EXPECT_EQ(slot.m_pageLanguage, L"en");
        EXPECT_EQ(slot.m_title, L"(before)");
        EXPECT_EQ(slot.m_canonical, L"(before)");
        EXPECT_TRUE(slot.m_description.empty());
    }
}

// url() values of style blocks in the head are added to m_links only for new content, resolved
// against kPage with quotes removed. Those inside head comments are not taken, and character
// references are kept as written rather than decoded.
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
        // A title after the style block shows that reading url() values does not stop the rest of
        // the head from being read.
        const ReadPage read(PageWithHead(c.head + L"<title>T</title>"), c.newContent);
        EXPECT_EQ(read.slot.m_links, c.expected);
        EXPECT_EQ(read.slot.m_title, L"T");
    }
}

// The body scan finds no style url(), so a link already in m_links can only have been placed there
// by the test. The parse then appends only new.png, so a url() already listed is not added a
// second time and the earlier order is kept.
TEST(PageMetadataTest, HeadLinksJoinLinksAlreadyFound) {
    CFetchSlot slot;
    slot.m_uri = kPage;
    slot.m_pageText = PageWithHead(L"<style>a{b:url(bg.png)} c{d:url(new.png)}</style>");
    slot.ExtractHtmlLinks();
    EXPECT_TRUE(slot.m_links.empty());  // the body scan takes no url() of a style block
    // Replaces the links found by the body scan with one link that the style block also holds.
    slot.m_links = {L"http://www.example.com/dir/bg.png"};
    slot.ParsePageMetadata(true);
    EXPECT_EQ(slot.m_links,
              (Links{L"http://www.example.com/dir/bg.png", L"http://www.example.com/dir/new.png"}));
}

TEST(PageMetadataTest, AbortBeforeReading) {
    CFetchSlot slot;
    slot.m_uri = kPage;
    slot.m_pageText = PageWithHead(
        L"<title>T</title><style>a{b:url(bg.png)}</style><meta name=\"description\" "
        L"content=\"d\"><link rel=\"canonical\" href=\"/c\">");
    // Set before the call, so the steps that check the flag stop at once; language, links,
    // canonical and description stay empty while the title is still read.
    slot.m_abort = true;
    slot.ParsePageMetadata(true);
    EXPECT_TRUE(slot.m_pageLanguage.empty());
    // Only the language step and the loops over the head look at the flag.
    EXPECT_EQ(slot.m_title, L"T");
    EXPECT_TRUE(slot.m_links.empty());
    EXPECT_TRUE(slot.m_canonical.empty());
    EXPECT_TRUE(slot.m_description.empty());
}

}  // namespace
