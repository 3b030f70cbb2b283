// Page heads written in the many ways real sites write them, crawled from a
// local server: each page's record holds what a browser reads of it, the
// reports judge titles by the text a browser shows, and the result file
// gives the same reports back.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/text_functions.h"
#include "html/page_title.h"
#include "platform/unicode.h"
#include "reports/report_check.h"
#include "tests/crawl_results.h"
#include "tests/http_test_server.h"
#include "tests/report_test_support.h"

namespace {

// What a browser reads of a page, as the record keeps it; the title in its
// stored form ("<", ">" and an "&" that reads as a reference written as
// entities) and shown as a browser shows it.
struct PageFacts {
    // Title as the record stores it. References are decoded, except that "<", ">" and an "&"
    // followed by what reads as a reference stay as entities. So "Box&lt;T&gt;" keeps its written
    // form, while "Tom &amp; Jerry" stores a plain "&".
    std::wstring title;
    // Expected result of ShownTitle on the stored title: the text the reports measure and compare.
    std::wstring shownTitle;
    // Value of the html element's lang, lowercased, as "EN-gb" becomes "en-gb". An xml:lang alone
    // leaves it empty.
    std::wstring language;
    std::wstring description;
    std::wstring keywords;
    std::wstring robots;
    std::wstring refresh;
    std::wstring canonical;
    // With every page served as plain "text/html", this comes only from a META charset or a
    // Content-Type META, lowercased.
    std::wstring charset;
    // Every field defaults to empty or false, so a case names only the facts it expects to find.
    bool jsonLd = false;
};

// One head layout: a name for traces, the served path and the whole page markup, plus the facts
// its record must hold.
struct HeadCase {
    const char* name;
    std::string path;
    std::string page;
    PageFacts facts;
};

// Sixty-two letters, so each long case crosses the limit of 70 in only one form. " &mdash; B"
// makes 72 as written but 66 as shown, while " — — & <T>" makes 72 as shown.
const std::string kLong62a(62, 'a');
const std::string kLong62c(62, 'c');
const std::wstring kWideLong62a(62, L'a');
const std::wstring kWideLong62c(62, L'c');

// List order sets only the start page's link order, since report rows are sorted by path. The lang
// cases also feed the invalid-language report, and the two "Tom & Jerry" cases feed the
// duplicate-title report.
const HeadCase kCases[] = {
    {"head with an attribute",
     "/head-prefix.html",
     "<!DOCTYPE html><html lang=\"en\"><head prefix=\"og: http://ogp.me/ns#\">"
     "<title>Head with prefix</title><meta name=\"description\" content=\"Prefixed\"></head>"
     "<body></body></html>",
     {.title = L"Head with prefix",
      .shownTitle = L"Head with prefix",
      .language = L"en",
      .description = L"Prefixed"}},
    {"title with an attribute",
     "/helmet.html",
     "<html lang=\"en\"><head><title data-react-helmet=\"true\">Helmet title</title></head>"
     "<body></body></html>",
     {.title = L"Helmet title", .shownTitle = L"Helmet title", .language = L"en"}},
    {"no head start tag",
     "/no-head.html",
     "<!DOCTYPE html><html lang=\"en\"><title>No head tag</title>"
     "<meta name=\"description\" content=\"Headless\"><body><p>x</p></body></html>",
     {.title = L"No head tag",
      .shownTitle = L"No head tag",
      .language = L"en",
      .description = L"Headless"}},
    {"mdBook's html element",
     "/lang-class.html",
     "<html lang=\"en\" class=\"sidebar-visible no-js light\"><head><title>Book</title></head>"
     "<body></body></html>",
     {.title = L"Book", .shownTitle = L"Book", .language = L"en"}},
    {"lang with dir after it, over lines",
     "/lang-dir.html",
     "<html lang=\"de\"\n      dir=\"ltr\"><head><title>Buch</title></head><body></body></html>",
     {.title = L"Buch", .shownTitle = L"Buch", .language = L"de"}},
    {"lang single-quoted",
     "/lang-single.html",
     "<html lang='fr'><head><title>Livre</title></head><body></body></html>",
     {.title = L"Livre", .shownTitle = L"Livre", .language = L"fr"}},
    {"lang unquoted, names in capitals",
     "/lang-unquoted.html",
     "<HTML DIR=ltr LANG=EN-gb><HEAD><TITLE>Colour</TITLE></HEAD><BODY></BODY></HTML>",
     {.title = L"Colour", .shownTitle = L"Colour", .language = L"en-gb"}},
    {"xml:lang only",
     "/xml-lang.html",
     "<html xml:lang=\"en\"><head><title>Xml lang</title></head><body></body></html>",
     {.title = L"Xml lang", .shownTitle = L"Xml lang"}},
    {"unknown language code",
     "/lang-invalid.html",
     "<html lang=\"en_GB\"><head><title>Underscore</title></head><body></body></html>",
     {.title = L"Underscore", .shownTitle = L"Underscore", .language = L"en_gb"}},
    {"long only as written: a named reference",
     "/long-as-written.html",
     "<html lang=\"en\"><head><title>" + kLong62a + " &mdash; B</title></head><body></body></html>",
     {.title = kWideLong62a + L" \u2014 B",
      .shownTitle = kWideLong62a + L" \u2014 B",
      .language = L"en"}},
    {"long as shown: numeric references and brackets",
     "/long-as-shown.html",
     "<html lang=\"en\"><head><title>" + kLong62c +
         " &#8212; &#x2014; &amp; &lt;T&gt;</title></head><body></body></html>",
     {.title = kWideLong62c + L" \u2014 \u2014 & &lt;T&gt;",
      .shownTitle = kWideLong62c + L" \u2014 \u2014 & <T>",
      .language = L"en"}},
    {"brackets as references",
     "/box.html",
     "<html lang=\"en\"><head><title>Box&lt;T&gt;</title></head><body></body></html>",
     {.title = L"Box&lt;T&gt;", .shownTitle = L"Box<T>", .language = L"en"}},
    {"ampersand as a reference",
     "/tom-ref.html",
     "<html lang=\"en\"><head><title>Tom &amp; Jerry</title></head><body>1</body></html>",
     {.title = L"Tom & Jerry", .shownTitle = L"Tom & Jerry", .language = L"en"}},
    {"ampersand as written, white space around",
     "/tom-raw.html",
     "<html lang=\"en\"><head><title>\n  Tom   &\tJerry\n</title></head><body>2</body></html>",
     {.title = L"Tom & Jerry", .shownTitle = L"Tom & Jerry", .language = L"en"}},
    {"a written reference shown as text",
     "/tom-amp.html",
     "<html lang=\"en\"><head><title>Tom &amp;amp; Jerry</title></head><body>3</body></html>",
     {.title = L"Tom &amp;amp; Jerry", .shownTitle = L"Tom &amp; Jerry", .language = L"en"}},
    {"META values unquoted, single-quoted, names in capitals",
     "/meta-quotes.html",
     "<html lang=\"en\"><head><title>Quotes</title>"
     "<META NAME='Description' CONTENT='It&apos;s &quot;quoted&quot;'>"
     "<meta name=keywords content=alpha,beta>"
     "<meta http-equiv=REFRESH content=\"30; url=/\"></head><body></body></html>",
     {.title = L"Quotes",
      .shownTitle = L"Quotes",
      .language = L"en",
      .description = L"It's \"quoted\"",
      .keywords = L"alpha,beta",
      .refresh = L"30; url=/"}},
    {"name after content, charset second",
     "/meta-order.html",
     "<html lang=\"en\"><head><meta data-x=\"1\" charset=\"UTF-8\"><title>Order</title>"
     "<meta content=\"noindex, nofollow\" name=\"ROBOTS\">"
     "<meta content=\"Fish &amp; Chips\" name=\"description\"></head><body></body></html>",
     {.title = L"Order",
      .shownTitle = L"Order",
      .language = L"en",
      .description = L"Fish & Chips",
      .robots = L"noindex, nofollow",
      .charset = L"utf-8"}},
    {"charset of a Content-Type declaration",
     "/meta-content-type.html",
     "<html lang=\"en\"><head><meta content=\"text/html; charset=ISO-8859-1\" "
     "http-equiv=\"Content-Type\"><title>Latin</title></head><body></body></html>",
     {.title = L"Latin", .shownTitle = L"Latin", .language = L"en", .charset = L"iso-8859-1"}},
    {"canonical among other rel words, JSON-LD with more attributes",
     "/link-script.html",
     "<html lang=\"en\"><head><title>Linked</title>"
     "<link rel=\"stylesheet canonical\" href=\"/c&amp;d.html\">"
     "<script id=\"ld\" type=\"application/ld+json\" nonce=\"n1\">{\"@type\":\"Thing\"}</script>"
     "</head><body></body></html>",
     {.title = L"Linked",
      .shownTitle = L"Linked",
      .language = L"en",
      .canonical = L"/c&d.html",
      .jsonLd = true}},
    {"META in the body without a head tag does not count",
     "/body-meta.html",
     "<html lang=\"en\"><title>Late meta</title><body><p>x</p>"
     "<meta name=\"description\" content=\"From the body\"><meta charset=\"utf-8\"></body></html>",
     {.title = L"Late meta", .shownTitle = L"Late meta", .language = L"en"}},
    {"title in a comment and in a script passed over",
     "/title-hidden.html",
     "<html lang=\"en\"><head><!-- <title>Old</title> -->"
     "<script>document.title = \"<title>js</title>\";</script><title>Real</title></head>"
     "<body></body></html>",
     {.title = L"Real", .shownTitle = L"Real", .language = L"en"}},
    {"only an svg title",
     "/svg-title.html",
     "<html lang=\"en\"><head></head><body><svg><title>Icon</title></svg></body></html>",
     {.language = L"en"}},
    {"title in the body",
     "/body-title.html",
     "<html lang=\"en\"><head><meta name=\"description\" content=\"Late title\"></head>"
     "<body><title>Body title</title></body></html>",
     {.title = L"Body title",
      .shownTitle = L"Body title",
      .language = L"en",
      .description = L"Late title"}},
    {"titles of a template, svg and math passed over",
     "/foreign-titles.html",
     "<html lang=\"en\"><head><template><title>Tpl</title></template></head><body>"
     "<svg><title>Icon</title></svg><math><title>F</title></math><title>Past them</title>"
     "</body></html>",
     {.title = L"Past them", .shownTitle = L"Past them", .language = L"en"}},
    {"META between the head's end and the body joins the head",
     "/meta-after-head.html",
     "<html lang=\"en\"><head><title>After head</title></head>\n"
     "<meta name=\"description\" content=\"Moved into the head\"><body></body></html>",
     {.title = L"After head",
      .shownTitle = L"After head",
      .language = L"en",
      .description = L"Moved into the head"}},
    {"META after stray text in the head is in the body",
     "/meta-after-text.html",
     "<html lang=\"en\"><head><title>Stray text</title>stray"
     "<meta name=\"description\" content=\"In the body\"></head><body></body></html>",
     {.title = L"Stray text", .shownTitle = L"Stray text", .language = L"en"}},
};

// Serves each case as "text/html" with no charset, plus a start page at "/" linking every case.
// The start page has a title and a description, so it needs no row in the missing-title or
// missing-description reports.
std::vector<TestPage> HeadSite() {
    std::string links;
    std::vector<TestPage> site;
    for (const HeadCase& c : kCases) {
        links += "<a href=\"" + c.path + "\">x</a>";
        site.push_back(
            {.path = c.path, .headers = {{"Content-Type", "text/html"}}, .body = c.page});
    }
    site.push_back({.path = "/",
                    .headers = {{"Content-Type", "text/html"}},
                    .body = "<html lang=\"en\"><head><title>Start</title>"
                            "<meta name=\"description\" content=\"Start page\"></head><body>" +
                            links + "</body></html>"});
    return site;
}

// The cases in list order, the start page first.
std::vector<const HeadCase*> CasesInListOrder() {
    // Collects pointers into kCases and sorts them by path, the order rows are expected in. For
    // example, "/body-meta.html" comes before "/box.html" because "d" sorts before "x". The start
    // page is not in kCases, so it is not in the result.
    std::vector<const HeadCase*> cases;
    for (const HeadCase& c : kCases)
        cases.push_back(&c);
    std::sort(cases.begin(), cases.end(),
              [](const HeadCase* a, const HeadCase* b) { return a->path < b->path; });
    return cases;
}

// Expected long-titles row. The length is passed in rather than counted here, so each call states
// the number the report must show, beside the HTML-escaped shown title and a link to the page.
std::wstring LongTitleRow(int length, const std::wstring& shown, const std::wstring& url) {
    return L"<tr><td class=\"longred\">" + std::to_wstring(length) + L"</td><td>" +
           HtmlEscape(shown) + L"</td><td>" + LinkTo(url) + L"</td></tr>\n";
}

// Crawls the head site once and checks each record's facts. It then checks the report rows those
// facts imply, the reload round trip, and last the long-title check under shorter limits.
TEST_F(CrawlReloadTest, PageFactsAreWhatABrowserReads) {
    HttpTestServer server(HeadSite());
    Crawl(server.Url("/"));
    for (const HeadCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // An ASSERT failure returns from the test body, so a missing record or a non-200 answer
        // stops every later case as well.
        const CUrlRecord* r = Find(server.Url(c.path));
        ASSERT_NE(r, nullptr);
        ASSERT_EQ(r->m_statusCode, 200);
        EXPECT_EQ(r->m_title, c.facts.title);
        // Checks the conversion from stored to shown form as well as the stored title itself.
        EXPECT_EQ(ShownTitle(r->m_title), c.facts.shownTitle);
        EXPECT_EQ(r->m_pageLanguage, c.facts.language);
        EXPECT_EQ(r->m_description, c.facts.description);
        EXPECT_EQ(r->m_keywords, c.facts.keywords);
        EXPECT_EQ(r->m_metaRobots, c.facts.robots);
        EXPECT_EQ(r->m_metaRefresh, c.facts.refresh);
        EXPECT_EQ(r->m_canonical, c.facts.canonical);
        EXPECT_EQ(r->m_charset, c.facts.charset);
        EXPECT_EQ(r->m_hasJsonLd, c.facts.jsonLd);
    }

    // The reports, from the facts a browser reads; every row in list order.
    const std::vector<const HeadCase*> cases = CasesInListOrder();
    std::vector<std::wstring> missingTitles;
    std::vector<std::wstring> missingDescriptions;
    std::vector<std::wstring> invalidLanguages;
    // Builds expected rows in path order. A case with an empty shown title (here only the svg
    // case) gets a missing-title row, and a case without a description gets a missing-description
    // row carrying its escaped shown title.
    for (const HeadCase* c : cases) {
        const std::wstring url = server.Url(c->path);
        if (c->facts.shownTitle.empty())
            missingTitles.push_back(L"<tr><td>" + LinkTo(url) + L"</td></tr>\n");
        if (c->facts.description.empty()) {
            missingDescriptions.push_back(L"<td>" + HtmlEscape(c->facts.shownTitle) + L"</td><td>" +
                                          LinkTo(url) + L"</td></tr>\n");
        }
    }
    // Only "en_GB" is expected, kept lowercased. "en", "de", "fr" and "en-gb" are not listed, and
    // xml:lang alone gives no language at all.
    invalidLanguages.push_back(L"<tr><td class=\"red\">en_gb</td><td>" +
                               LinkTo(server.Url("/lang-invalid.html")) + L"</td></tr>\n");
    using R = ReportCheck;
    {
        // The written-form case is absent because its shown title, at 66 characters, is under the
        // limit.
        SCOPED_TRACE("long titles, limit 70: only the one long as shown");
        ExpectCheckRows(g_appState, R::kLongTitles,
                        {LongTitleRow(72, kWideLong62c + L" \u2014 \u2014 & <T>",
                                      server.Url("/long-as-shown.html"))});
    }
    {
        SCOPED_TRACE("missing titles");
        ExpectCheckRows(g_appState, R::kMissingTitles, missingTitles);
    }
    {
        SCOPED_TRACE("missing descriptions");
        ExpectCheckRows(g_appState, R::kMissingDescriptions, missingDescriptions);
    }
    {
        SCOPED_TRACE("invalid languages");
        ExpectCheckRows(g_appState, R::kInvalidLangAttributes, invalidLanguages);
    }
    {
        SCOPED_TRACE("duplicate titles: one title however its & is written");
        // Both cases show "Tom & Jerry": one writes "&amp;", the other a raw "&" with its spaces
        // and tab collapsed. So they form one duplicate group, while /tom-amp.html shows "Tom
        // &amp; Jerry" and stays out. The cell writes spaces as &nbsp;, and rows follow path
        // order, "raw" before "ref".
        const std::wstring shown = L"<td class=\"red\">Tom&nbsp;&amp;&nbsp;Jerry</td><td>";
        ExpectCheckRows(g_appState, R::kDuplicateTitles,
                        {shown + LinkTo(server.Url("/tom-raw.html")) + L"</td></tr>\n",
                         shown + LinkTo(server.Url("/tom-ref.html")) + L"</td></tr>\n"});
    }

    // Records and reports are taken before the limit changes below, so the reload compares the
    // reports made under the default limit.
    const auto crawled = KeptRecords(g_appState);
    const auto reports = ReportFiles(g_appState.m_project);
    ExpectReloadGivesSameRecordsAndReports(crawled, reports);

    // Lengths as shown: "Box<T>" is 6 characters, "Tom & Jerry" 11.
    g_appState.m_project.m_maxTitle = 10;
    // The shared project's limit is changed in place and only RunCheck runs afterwards. At 10,
    // "Tom & Jerry" is expected at 11 and "Tom &amp; Jerry" at 15, since the latter shows its
    // written reference as text.
    const CheckResult shortLimit = RunCheck(g_appState, R::kLongTitles);
    for (const std::wstring& row :
         {LongTitleRow(11, L"Tom & Jerry", server.Url("/tom-ref.html")),
          LongTitleRow(15, L"Tom &amp; Jerry", server.Url("/tom-amp.html")),
          LongTitleRow(16, L"Head with prefix", server.Url("/head-prefix.html"))}) {
        // Each row is searched for as a substring, so other titles over ten characters may be
        // listed too. The failure message prints the row in UTF-8.
        EXPECT_NE(shortLimit.rows.find(row), std::wstring::npos) << WideToUtf8(row);
    }
    // "Box<T>" is 6 shown characters, though its stored "Box&lt;T&gt;" is 12, so limit 10 leaves
    // it out.
    EXPECT_EQ(shortLimit.rows.find(server.Url("/box.html")), std::wstring::npos);
    // At 5 the same page is listed, with the shown length 6.
    g_appState.m_project.m_maxTitle = 5;
    EXPECT_NE(RunCheck(g_appState, R::kLongTitles)
                  .rows.find(LongTitleRow(6, L"Box<T>", server.Url("/box.html"))),
              std::wstring::npos);
}

// Links in what a browser reads as text are never requested; those after it are.
struct TextCase {
    const char* name;
    std::string markup;  // links to /in-<n>.html inside, /after-<n>.html after
};

// Each entry's markup is appended to the start page in order, and its position n, from 1, numbers
// its paths, so entries and the numbers in their hrefs must move together. The plaintext entry
// puts its after-link first and must stay last, because everything after <plaintext> reads as text
// and would hide any later entry's links.
const TextCase kTextCases[] = {
    {"textarea", "<textarea><a href=\"/in-1.html\"></textarea><a href=\"/after-1.html\">"},
    {"title", "<title><a href=\"/in-2.html\"></title><a href=\"/after-2.html\">"},
    {"style", "<style><a href=\"/in-3.html\"></style><a href=\"/after-3.html\">"},
    {"xmp", "<xmp><a href=\"/in-4.html\"></xmp><a href=\"/after-4.html\">"},
    {"iframe", "<iframe><a href=\"/in-5.html\"></iframe><a href=\"/after-5.html\">"},
    {"noembed", "<noembed><a href=\"/in-6.html\"></noembed><a href=\"/after-6.html\">"},
    {"noframes", "<noframes><a href=\"/in-7.html\"></noframes><a href=\"/after-7.html\">"},
    {"comment closed by --!>", "<!-- <a href=\"/in-8.html\"> --!><a href=\"/after-8.html\">"},
    {"<!--> is a whole comment", "<!--><a href=\"/after-9.html\">"},
    {"CDATA in HTML", "<![CDATA[<a href=\"/in-10.html\">]]><a href=\"/after-10.html\">"},
    {"processing instruction", "<?x <a href=\"/in-11.html\"> ?><a href=\"/after-11.html\">"},
    {"plaintext, last on the page",
     "<a href=\"/after-12.html\"><plaintext><a href=\"/in-12.html\"></plaintext>"},
};

// Every in- and after-page exists and answers with the title "Target", so a link wrongly followed
// would be fetched and recorded. The test checks both that the server saw no request and that no
// record exists.
TEST_F(CrawlReloadTest, LinksInTextAreNotRequested) {
    std::vector<TestPage> site;
    std::string start = "<html lang=\"en\"><head><title>Text start</title></head><body>";
    // n runs from 1 so the generated paths match the numbers written in the markup.
    for (size_t n = 1; n <= std::size(kTextCases); ++n) {
        start += kTextCases[n - 1].markup;
        for (const char* kind : {"in", "after"}) {
            site.push_back({.path = "/" + std::string(kind) + "-" + std::to_string(n) + ".html",
                            .headers = {{"Content-Type", "text/html"}},
                            .body = "<html><head><title>Target</title></head></html>"});
        }
    }
    site.push_back({.path = "/", .headers = {{"Content-Type", "text/html"}}, .body = start});
    HttpTestServer server(site);
    Crawl(server.Url("/"));
    // The start record must exist with the title "Text start", even though the title entry adds a
    // second title element in the body.
    const CUrlRecord* startRecord = Find(server.Url("/"));
    ASSERT_NE(startRecord, nullptr);
    EXPECT_EQ(startRecord->m_title, L"Text start");
    for (size_t n = 1; n <= std::size(kTextCases); ++n) {
        SCOPED_TRACE(kTextCases[n - 1].name);
        const std::string in = "/in-" + std::to_string(n) + ".html";
        const std::string after = "/after-" + std::to_string(n) + ".html";
        // A link inside text must bring neither a request nor a record. A link after it must be
        // requested and recorded with 200 and the target's title.
        EXPECT_TRUE(server.RequestsFor(in).empty());
        EXPECT_EQ(Find(server.Url(in)), nullptr);
        EXPECT_FALSE(server.RequestsFor(after).empty());
        const CUrlRecord* r = Find(server.Url(after));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->m_statusCode, 200);
        EXPECT_EQ(r->m_title, L"Target");
    }
}

}  // namespace
