// Pages in the encodings real sites use, declared by the server, by a META
// or by a byte-order mark, crawled from a local server: each record's title
// and description are what a browser shows, its charset what the page
// declares, and the result file gives the same reports back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app_state.h"
#include "platform/unicode.h"
#include "tests/crawl_results.h"
#include "tests/http_test_server.h"

namespace {

// One page of the encoding site and what its record must hold once crawled: the served path,
// Content-Type header and raw body bytes, then the expected title, charset and description.
// Because description defaults to empty, a case that names no description expects the record's
// description to be empty.
struct EncodingCase {
    const char* name;
    std::string path;
    std::string contentType;
    std::string page;
    std::wstring title;
    // Expected charset is the page's own declaration, lowercased, as "Shift_JIS" becomes
    // "shift_jis". Cases declared only by the header, and the one whose META sits in a comment,
    // expect it empty.
    std::wstring charset;
    std::wstring description{};
};

// "Привет" in KOI8-R; read as windows-1252 it is "ðÒÉ×ÅÔ".
const std::string kKoi8Hello = "\xF0\xD2\xC9\xD7\xC5\xD4";
// Expected text of the cases whose bytes must be decoded to this greeting, from koi8-r or
// windows-1251.
const std::wstring kHello = L"\u041F\u0440\u0438\u0432\u0435\u0442";
// What a title of kKoi8Hello must read as when its META is ignored and the page falls back to
// windows-1252, each byte giving the character of the same number.
const std::wstring kKoi8HelloAs1252 = L"\u00F0\u00D2\u00C9\u00D7\u00C5\u00D4";

// Builds a UTF-16 body led by its byte-order mark. The cases pair it with a utf-8 header, so the
// title only comes out right if the mark takes precedence over the header.
std::string Utf16Page(const std::wstring& text, bool isBigEndian) {
    std::string bytes = WideToUtf16Le(text);
    if (isBigEndian) {
        // Swaps each byte pair to turn the little-endian text into big-endian, e.g. "G" as 0x47
        // 0x00 becomes 0x00 0x47. The i + 1 bound stops before a lone last byte.
        for (size_t i = 0; i + 1 < bytes.size(); i += 2)
            std::swap(bytes[i], bytes[i + 1]);
    }
    return (isBigEndian ? "\xFE\xFF" : "\xFF\xFE") + bytes;
}

// One text serves both byte orders, so the two UTF-16 cases differ only in mark and byte order and
// expect the same title.
const std::wstring kUtf16Text =
    L"<html><head><meta charset=\"utf-16\"><title>Gr\u00FC\u00DFe \u65E5\u672C</title></head>"
    L"<body></body></html>";

// Each case becomes one page and one link on the start page. The late cases pad the head with
// 1,100 bytes, putting the declaration past the prescan. The late windows-1251 case expects the
// UTF-8 bytes of "é" read as two windows-1251 characters. The late utf-16 case expects its label
// to read as utf-8, with the lone 0xE9 byte becoming U+FFFD. The noscript case expects the second
// description, "late".
const EncodingCase kCases[] = {
    {"koi8-r by a META charset", "/koi8r.html", "text/html",
     "<html><head><meta charset=\"koi8-r\"><title>" + kKoi8Hello + "</title></head></html>", kHello,
     L"koi8-r"},
    {"Shift_JIS by a META http-equiv", "/sjis.html", "text/html",
     "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">"
     "<title>\x93\xFA\x96\x7B\x8C\xEA</title></head></html>",
     L"\u65E5\u672C\u8A9E", L"shift_jis"},
    // Chromium shows "€ 5中"; glibc's Big5 lacks the euro sign.
    {"Big5 euro sign by a META charset", "/big5.html", "text/html",
     "<html><head><meta charset=\"big5\"><title>\xA3\xE1 5\xA4\xA4</title></head></html>",
     L"\u20AC 5\u4E2D", L"big5"},
    // Chromium shows "ｱｲ ～日本": half-width katakana, and the wave dash as Shift_JIS reads it.
    {"ISO-2022-JP katakana and wave dash by a META http-equiv", "/iso2022jp.html", "text/html",
     "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-2022-jp\">"
     "<title>\x1B(I12\x1B(B \x1B$B!AF|K\\\x1B(B</title></head></html>",
     L"\uFF71\uFF72 \uFF5E\u65E5\u672C", L"iso-2022-jp"},
    {"GB2312 by a META charset, read as GBK", "/gb2312.html", "text/html",
     "<html><head><META CHARSET=GB2312><title>\xC4\xE3\xBA\xC3</title></head></html>",
     L"\u4F60\u597D", L"gb2312"},
    {"windows-1251 by a META http-equiv, content first", "/cp1251.html", "text/html",
     "<html><head><meta content='text/html; charset=windows-1251' http-equiv='content-type'>"
     "<title>\xCF\xF0\xE8\xE2\xE5\xF2</title></head></html>",
     kHello, L"windows-1251"},
    // Browsers read Latin-1 and ASCII as windows-1252.
    {"iso-8859-1 header, bytes 0x80-0x9F", "/latin1.html", "text/html; charset=iso-8859-1",
     "<html><head><title>\x93Quoted\x94 \x96 \x80 5</title></head></html>",
     L"\u201CQuoted\u201D \u2013 \u20AC 5", L""},
    {"us-ascii header, bytes 0x80-0x9F", "/ascii.html", "text/html; charset=US-ASCII",
     "<html><head><title>Tea\x99 \x85 caf\xE9</title></head></html>", L"Tea\u2122 \u2026 caf\u00E9",
     L""},
    {"UTF-16LE mark over a utf-8 header", "/utf16le.html", "text/html; charset=utf-8",
     Utf16Page(kUtf16Text, false), L"Gr\u00FC\u00DFe \u65E5\u672C", L"utf-16"},
    {"UTF-16BE mark over a utf-8 header", "/utf16be.html", "text/html; charset=utf-8",
     Utf16Page(kUtf16Text, true), L"Gr\u00FC\u00DFe \u65E5\u672C", L"utf-16"},
    // Past the prescan's 1,024 bytes, a browser meets the META in the head
    // and reads the page again in koi8-r.
    {"META after 1,024 bytes", "/late-meta.html", "text/html",
     "<html><head>" + std::string(1100, ' ') + "<meta charset=\"koi8-r\"><title>" + kKoi8Hello +
         "</title><meta name=\"description\" content=\"" + kKoi8Hello + "\"></head></html>",
     kHello, L"koi8-r", kHello},
    {"META http-equiv after a long comment", "/late-http-equiv.html", "text/html",
     "<html><head><!--" + std::string(1100, 'x') + "--><title>" + kKoi8Hello +
         "</title><meta http-equiv=\"Content-Type\" content=\"text/html; charset=koi8-r\">"
         "<meta name=\"description\" content=\"" +
         kKoi8Hello + "\"></head><body></body></html>",
     kHello, L"koi8-r", kHello},
    {"late META utf-8 page saying windows-1251", "/late-1251.html", "text/html",
     "<html><head>" + std::string(1100, ' ') +
         "<meta charset=\"windows-1251\">"
         "<title>caf\xC3\xA9</title></head></html>",
     L"caf\u0413\u00A9", L"windows-1251"},
    {"late META utf-16 reads utf-8", "/late-utf16.html", "text/html",
     "<html><head>" + std::string(1100, ' ') +
         "<meta charset=\"utf-16le\">"
         "<title>caf\xC3\xA9 \xE9</title></head></html>",
     L"caf\u00E9 \uFFFD", L"utf-16le"},
    // Analytics counters paste a pixel into the head, wrapped for readers without scripts.
    {"description after a noscript pixel and a blank by reference", "/noscript-pixel.html",
     "text/html; charset=utf-8",
     "<html><head><title>T</title><meta name=\"description\" content=\"early\">"
     "<noscript><img src=\"/pixel.gif\" width=\"1\"></noscript>&#32;&#10;"
     "<meta name=\"description\" content=\"late\"></head><body></body></html>",
     L"T", L"", L"late"},
    {"META in a comment not used", "/comment-meta.html", "text/html",
     "<html><head><!-- <meta charset=\"koi8-r\"> --><title>" + kKoi8Hello +
         "</title></head></html>",
     kKoi8HelloAs1252, L""},
};

// Serves every case page with its own header and body, plus a utf-8 start page at "/" linking each
// case path, so one crawl from "/" fetches them all.
std::vector<TestPage> EncodingSite() {
    std::string links;
    std::vector<TestPage> site;
    for (const EncodingCase& c : kCases) {
        links += "<a href=\"" + c.path + "\">x</a>";
        site.push_back(
            {.path = c.path, .headers = {{"Content-Type", c.contentType}}, .body = c.page});
    }
    site.push_back(
        {.path = "/",
         .headers = {{"Content-Type", "text/html; charset=utf-8"}},
         .body = "<html><head><title>Start</title></head><body>" + links + "</body></html>"});
    return site;
}

// Crawls the site once, then checks every case's record against its expectations.
TEST_F(CrawlReloadTest, PagesAreDecodedAsABrowserDecodesThem) {
    HttpTestServer server(EncodingSite());
    Crawl(server.Url("/"));
    for (const EncodingCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // ASSERT failures return from the whole test body, so a missing record or a non-200 answer
        // also ends the checks of every later case.
        const CUrlRecord* r = Find(server.Url(c.path));
        ASSERT_NE(r, nullptr);
        ASSERT_EQ(r->m_statusCode, 200);
        EXPECT_EQ(r->m_title, c.title);
        EXPECT_EQ(r->m_charset, c.charset);
        EXPECT_EQ(r->m_description, c.description);
    }
    // Records and report files are taken from this crawl first, so the reload is compared against
    // what decoding produced just now.
    const auto crawled = KeptRecords(g_appState);
    const auto reports = ReportFiles(g_appState.m_project);
    ExpectReloadGivesSameRecordsAndReports(crawled, reports);
}

}  // namespace
