// Links of pages read in legacy encodings, and links with characters an
// address cannot hold raw, crawled from a local server: each request target is
// the one headless Chromium sends for the same page, the record keeps it, and
// the result file gives the records back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app_state.h"
#include "tests/crawl_results.h"
#include "tests/http_test_server.h"

namespace {

std::vector<TestPage> QuerySite() {
    const auto page = [](std::string path, std::string contentType, std::string body) {
        return TestPage{.path = std::move(path),
                        .headers = {{"Content-Type", std::move(contentType)}},
                        .body = std::move(body)};
    };
    return {
        page("/", "text/html; charset=utf-8",
             "<html><body><a href=\"p1251.html\">a</a><a href=\"psjis.html\">b</a>"
             "<a href=\"pgbk.html\">c</a><a href=\"ff.html\">d</a>"
             "<a href=\"copy1251.html\">e</a><a href=\"copyutf8.html\">f</a>"
             "<a href=\"base1251.html\">g</a></body></html>"),
        // "b/?ё" as the base: Chromium reads it as UTF-8 on any page.
        page("/base1251.html", "text/html; charset=windows-1251",
             "<html><head><base href=\"b/?\xB8\"></head><body><a href=\"#top\">1</a>"
             "<a href=\"x.html?\xB8\">2</a></body></html>"),
        // One text in two encodings: each copy writes the query in its own.
        page("/copy1251.html", "text/html; charset=windows-1251",
             "<html><body><a href=\"c.html?&#1105;\">1</a></body></html>"),
        page("/copyutf8.html", "text/html; charset=utf-8",
             "<html><body><a href=\"c.html?&#1105;\">1</a></body></html>"),
        // "статья.html?поиск=ёжик", "img.png?я=ю€", a style attribute's
        // "attr.png?с=т" and the head's style "inl.png?б=в", in windows-1251.
        page("/p1251.html", "text/html; charset=windows-1251",
             "<html><head><link rel=stylesheet href=\"s1251.css\">"
             "<style>.b{background-image:url('inl.png?\xE1=\xE2')}</style></head><body>"
             "<a href=\"\xF1\xF2\xE0\xF2\xFC\xFF.html?\xEF\xEE\xE8\xF1\xEA=\xB8\xE6\xE8\xEA\">1</a>"
             "<img src=\"img.png?\xFF=\xFE\x88\">"
             "<div style=\"background-image:url('attr.png?\xF1=\xF2')\">2</div></body></html>"),
        // "css.png?ж=з": a style sheet's addresses are read in its own encoding.
        page("/s1251.css", "text/css; charset=windows-1251",
             ".a{background-image:url('css.png?\xE6=\xE7')}"),
        // "日本.html?検索=日本語" in Shift_JIS.
        page("/psjis.html", "text/html; charset=Shift_JIS",
             "<html><body><a href=\"\x93\xFA\x96{.html?\x8C\x9F\x8D\xF5=\x93\xFA\x96{\x8C\xEA\">1"
             "</a></body></html>"),
        // "中.html?查=中文&e=€" in GBK.
        page("/pgbk.html", "text/html; charset=GBK",
             "<html><body><a href=\"\xD6\xD0.html?\xB2\xE9=\xD6\xD0\xCE\xC4&amp;e=\x80\">1</a>"
             "</body></html>"),
        // A form feed, and letters past ASCII on a UTF-8 page.
        page("/ff.html", "text/html; charset=utf-8",
             "<html><body><a href=\"f\fx.html?q\fr\">1</a>"
             "<a href=\"\xC3\xBC.html?\xC3\xBC=\xD1\x91\">2</a></body></html>"),
    };
}

TEST_F(CrawlReloadTest, LinksAreRequestedAsABrowserRequestsThem) {
    HttpTestServer server(QuerySite());
    Crawl(server.Url("/"));
    struct Case {
        const char* name;
        std::string target;   // what headless Chromium requests
        std::wstring stored;  // the record's address after the server's
    };
    const Case cases[] = {
        {"windows-1251 query",
         "/%D1%81%D1%82%D0%B0%D1%82%D1%8C%D1%8F.html?%EF%EE%E8%F1%EA=%B8%E6%E8%EA",
         L"/\u0441\u0442\u0430\u0442\u044c\u044f.html?%EF%EE%E8%F1%EA=%B8%E6%E8%EA"},
        {"windows-1251 image", "/img.png?%FF=%FE%88", L"/img.png?%FF=%FE%88"},
        {"style attribute in UTF-8", "/attr.png?%D1%81=%D1%82", L"/attr.png?\u0441=\u0442"},
        {"head style in the page's encoding", "/inl.png?%E1=%E2", L"/inl.png?%E1=%E2"},
        {"style sheet in its encoding", "/css.png?%E6=%E7", L"/css.png?%E6=%E7"},
        {"Shift_JIS query", "/%E6%97%A5%E6%9C%AC.html?%8C%9F%8D%F5=%93%FA%96{%8C%EA",
         L"/\u65E5\u672C.html?%8C%9F%8D%F5=%93%FA%96{%8C%EA"},
        {"GBK query", "/%E4%B8%AD.html?%B2%E9=%D6%D0%CE%C4&e=%80",
         L"/\u4E2D.html?%B2%E9=%D6%D0%CE%C4&e=%80"},
        {"form feed", "/f%0Cx.html?q%0Cr", L"/f%0Cx.html?q%0Cr"},
        {"UTF-8 page", "/%C3%BC.html?%C3%BC=%D1%91", L"/\u00FC.html?\u00FC=\u0451"},
        {"base element in UTF-8", "/b/?%D1%91", L"/b/?\u0451"},
        {"link against that base", "/b/x.html?%B8", L"/b/x.html?%B8"},
        {"copy read as windows-1251", "/c.html?%B8", L"/c.html?%B8"},
        {"copy read as UTF-8", "/c.html?%D1%91", L"/c.html?\u0451"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(server.RequestsFor(c.target).empty());
        const std::wstring stored = server.Url("") + c.stored;
        const CUrlRecord* r = Find(stored);
        ASSERT_NE(r, nullptr);
        // Not in the site: the server answers, so the request went out.
        EXPECT_EQ(r->m_statusCode, 404);
    }
    const auto crawled = KeptRecords(g_appState);
    const auto reports = ReportFiles(g_appState.m_project);
    ExpectReloadGivesSameRecordsAndReports(crawled, reports);
}

}  // namespace
