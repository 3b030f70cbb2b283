// A crawl, its result file read back, and the reports built from both.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "platform/unicode.h"
#include "reports/report_build.h"
#include "tests/crawl_results.h"
#include "tests/headless_crawl_test.h"
#include "tests/http_test_server.h"

namespace {

// An html start tag spread over lines as page templates write it, and the
// language its page records.
struct StartTagCase {
    const char* name;
    std::string startTag;
    std::wstring language;
};

const StartTagCase kStartTags[] = {
    {"LF, lang first", "<html lang=\"en-US\"\n      class=\"no-js\">", L"en-us"},
    {"CR LF, lang first", "<html lang=\"de\"\r\n  dir=\"ltr\">", L"de"},
    {"LF, lang last", "<html class=\"no-js\"\n  lang=\"fr\">", L"fr"},
    {"LF, lang alone", "<html\n  lang=\"it\"\n>", L"it"},
    {"CR LF, lang alone", "<html\r\n  lang=\"es\"\r\n>", L"es"},
    {"tabs, lang first", "<html\tlang=\"nl\"\tdir=\"ltr\">", L"nl"},
    {"tabs and LF, lang last", "<html\n\tclass=\"x\"\n\tlang=\"pt-BR\">", L"pt-br"},
    {"lone CR, lang first", "<html lang=\"sv\"\rclass=\"a\">", L"sv"},
};

std::string StartTagPath(size_t i) {
    return "/tag" + std::to_string(i) + ".html";
}

// Other values a page or a header can break: a lone CR survives the head's
// normalisation, and character references decode to line breaks.
const char kOtherBreaks[] =
    "<html lang=\"en\"><head><title>Line\rbreak</title>"
    "<meta name=\"description\" content=\"First\rsecond\">"
    "<link rel=\"canonical\" href=\"/canon&#10;ical.html\"></head>"
    "<body><a href=\"mailto:in&#13;&#10;fo@example.test\">mail</a></body></html>";

std::vector<TestPage> StartTagSite() {
    std::string links;
    std::vector<TestPage> site;
    for (size_t i = 0; i < std::size(kStartTags); ++i) {
        links += "<a href=\"" + StartTagPath(i) + "\">" + kStartTags[i].name + "</a>";
        site.push_back({.path = StartTagPath(i),
                        .headers = {{"Content-Type", "text/html; charset=utf-8"}},
                        .body = kStartTags[i].startTag + "<head><title>" + kStartTags[i].name +
                                "</title></head><body></body></html>"});
    }
    site.push_back({.path = "/other.html",
                    .headers = {{"Content-Type", "text/html;\rcharset=utf-8"}},
                    .body = kOtherBreaks});
    site.push_back({.path = "/",
                    .headers = {{"Content-Type", "text/html; charset=utf-8"}},
                    .body = "<html lang=\"en\"><head><title>Start</title></head><body>" + links +
                            "<a href=\"other.html\">other</a></body></html>"});
    return site;
}

TEST_F(CrawlReloadTest, LineBreaksFromPagesAndHeadersSurviveSaveAndReload) {
    HttpTestServer server(StartTagSite());
    const std::wstring base = server.Url("/");
    Crawl(base);
    for (size_t i = 0; i < std::size(kStartTags); ++i) {
        SCOPED_TRACE(kStartTags[i].name);
        const CUrlRecord* r = Find(server.Url(StartTagPath(i)));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->m_pageLanguage, kStartTags[i].language);
    }
    const CUrlRecord* other = Find(server.Url("/other.html"));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->m_title, L"Line break");
    EXPECT_EQ(other->m_description, L"First second");
    // The canonical link is an address: the line break goes, as a browser drops it.
    EXPECT_EQ(other->m_canonical, L"/canonical.html");
    EXPECT_EQ(other->m_contentType, L"text/html;  charset=utf-8");
    // A URL drops its line breaks, as browsers and the URL functions do.
    EXPECT_NE(Find(L"mailto:info@example.test"), nullptr);

    const auto crawled = KeptRecords(g_appState);
    const auto reports = ReportFiles(g_appState.m_project);
    const std::string resultFile = ReadBytes(g_appState.m_project.m_filePath + L".root");
    size_t lineEnds = 0;
    for (size_t at = 0; (at = resultFile.find(std::string("\r\0\n\0", 4), at)) != std::string::npos;
         at += 4) {
        ++lineEnds;
    }
    EXPECT_EQ(lineEnds, crawled.size());

    ExpectReloadGivesSameRecordsAndReports(crawled, reports);
}

// Status lines that end in white space, as nginx ends a code it has no reason
// phrase for: stored as the result file reads them back, so that the status
// reports do not change on a reload.
TEST_F(CrawlReloadTest, StatusLinesEndingInWhiteSpaceGiveTheSameReportsAfterReload) {
    const std::vector<TestPage> site = {
        {.path = "/",
         .headers = {{"Content-Type", "text/html"}},
         .body = "<html><head><title>Start</title></head><body><a href=\"a\">a</a>"
                 "<a href=\"b\">b</a><a href=\"c\">c</a><a href=\"d\">d</a>"
                 "<a href=\"e\">e</a></body></html>"},
        {.path = "/a", .status = 432, .headers = {{"Content-Type", "text/html"}}, .reason = ""},
        {.path = "/b",
         .status = 404,
         .headers = {{"Content-Type", "text/html"}},
         .reason = "Not Found\t"},
        {.path = "/c", .status = 503, .headers = {{"Content-Type", "text/html"}}, .reason = "\f"},
        {.path = "/d", .status = 302, .headers = {{"Location", "/"}}, .reason = "Found \v"},
        {.path = "/e",
         .status = 410,
         .headers = {{"Content-Type", "text/html"}},
         .reason = "Gone  "},
    };
    HttpTestServer server(site);
    Crawl(server.Url("/"));
    const std::pair<const char*, const wchar_t*> expected[] = {
        {"/a", L"HTTP/1.1 432"},       {"/b", L"HTTP/1.1 404 Not Found"}, {"/c", L"HTTP/1.1 503"},
        {"/d", L"HTTP/1.1 302 Found"}, {"/e", L"HTTP/1.1 410 Gone"},
    };
    for (const auto& [path, statusLine] : expected) {
        SCOPED_TRACE(path);
        const CUrlRecord* r = Find(server.Url(path));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->m_statusText, statusLine);
    }

    const auto crawled = KeptRecords(g_appState);
    const auto reports = ReportFiles(g_appState.m_project);
    ASSERT_TRUE(g_appState.LoadResults());
    EXPECT_EQ(KeptRecords(g_appState), crawled);
    ASSERT_TRUE(g_appState.BuildReports());
    EXPECT_EQ(ReportFiles(g_appState.m_project), reports);
}

// Links as a browser reads them, and a page served in two folders: the copy
// has its links followed at its own address, whichever copy comes first.
std::vector<TestPage> LinkSite() {
    const std::vector<std::pair<std::string, std::string>> html = {{"Content-Type", "text/html"}};
    // Versioned documentation: the same page, with the same relative links, in
    // /v1/ and /v2/; only /v1/ has the guide it links to.
    const std::string manual =
        "<html><head><title>Manual</title></head><body>"
        "<a href=\"guide.html\">guide</a> <a href=\"../\">home</a></body></html>";
    return {
        {"/", 200, html,
         "<html><head><title>Home</title><base href=\"/docs/\"></head><body>"
         "<a href=\"page.html\">page</a>"
         "<a data-href=\"/data-href.html\" onclick=\"location.href='/onclick.html'\" "
         "href=\"/v1/manual.html\">v1</a>"
         "<abbr href=\"/abbr.html\">a</abbr><article href=\"/article.html\"></article>"
         "<audio href=\"/audio.html\"></audio>"
         "<map><area href=\"/v2/manual.html\"></map></body></html>"},
        {"/docs/page.html", 200, html, "<html><head><title>Page</title></head></html>"},
        {"/v1/manual.html", 200, html, manual},
        {"/v2/manual.html", 200, html, manual},
        {"/v1/guide.html", 200, html, "<html><head><title>Guide</title></head></html>"},
    };
}

std::set<std::wstring> CrawledUrls() {
    std::set<std::wstring> urls;
    for (const CUrlRecord* r = g_appState.m_records; r; r = r->m_next)
        urls.insert(r->m_uri);
    return urls;
}

TEST_F(CrawlReloadTest, LinksAsABrowserReadsThemInEveryRun) {
    HttpTestServer server(LinkSite());
    g_appState.m_project.m_threads = 20;
    const std::set<std::wstring> expected = {
        server.Url("/"),
        server.Url("/docs/page.html"),
        server.Url("/v1/manual.html"),
        server.Url("/v2/manual.html"),
        server.Url("/v1/guide.html"),
        server.Url("/v2/guide.html"),
    };
    std::vector<std::vector<std::wstring>> firstRecords;
    for (int run = 0; run < 5; ++run) {
        SCOPED_TRACE(run);
        Crawl(server.Url("/"));
        EXPECT_EQ(CrawledUrls(), expected);
        const CUrlRecord* missing = Find(server.Url("/v2/guide.html"));
        ASSERT_NE(missing, nullptr);
        EXPECT_EQ(missing->m_statusCode, 404);
        const auto reports = ReportFiles(g_appState.m_project);
        // The copy is the missing guide's referrer, in the broken-link report.
        EXPECT_NE(reports[1].find(WideToUtf8(server.Url("/v2/manual.html"))), std::string::npos);
        // Every run finds the same records with the same links.
        if (run == 0) {
            firstRecords = KeptRecords(g_appState, true);
        } else {
            EXPECT_TRUE(KeptRecords(g_appState, true) == firstRecords);
        }
    }
    const auto crawled = KeptRecords(g_appState);
    const auto reports = ReportFiles(g_appState.m_project);
    ASSERT_TRUE(g_appState.LoadResults());
    EXPECT_TRUE(KeptRecords(g_appState) == crawled);
    ASSERT_TRUE(g_appState.BuildReports());
    EXPECT_TRUE(ReportFiles(g_appState.m_project) == reports);
}

// A start address typed with capitals crawls the site its lower-case form does.
TEST_F(CrawlReloadTest, StartAddressInCapitals) {
    HttpTestServer server({
        {"/",
         200,
         {{"Content-Type", "text/html"}},
         "<a href=\"http://localhost:{{port}}/a.html\">a</a><a href=\"b.html\">b</a>"
         "<a href=\"http://LOCALHOST:{{port}}/c.html\">c</a><a href=\"D.html\">d</a>"},
        {"/a.html", 200, {{"Content-Type", "text/html"}}, "<title>A</title>"},
        {"/b.html", 200, {{"Content-Type", "text/html"}}, "<title>B</title>"},
        {"/c.html", 200, {{"Content-Type", "text/html"}}, "<title>C</title>"},
    });
    const std::wstring port = std::to_wstring(server.Port());
    Crawl(L"http://localhost:" + port + L"/");
    const std::set<std::wstring> lower = CrawledUrls();
    Crawl(L"HTTP://LocalHost:" + port + L"/");
    EXPECT_EQ(CrawledUrls(), lower);
    for (const CUrlRecord* r = g_appState.m_records; r; r = r->m_next) {
        SCOPED_TRACE(WideToUtf8(r->m_uri));
        EXPECT_FALSE(r->m_external);
    }
    EXPECT_EQ(Find(L"http://localhost:" + port + L"/a.html")->m_statusCode, 200);
    // The path keeps its case: D.html is asked for as written.
    EXPECT_EQ(Find(L"http://localhost:" + port + L"/D.html")->m_statusCode, 404);
    const auto reports = ReportFiles(g_appState.m_project);
    ASSERT_TRUE(g_appState.LoadResults());
    ASSERT_TRUE(g_appState.BuildReports());
    EXPECT_EQ(ReportFiles(g_appState.m_project), reports);
}

}  // namespace
