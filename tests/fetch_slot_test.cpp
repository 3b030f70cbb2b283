#include "crawler/fetch_slot.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "core/app_state.h"
#include "html/anchor_targets.h"
#include "crawler/crawl_http_share.h"
#include "crawler/fetch_loop.h"
#include "crawler/written_links_store.h"
#include "platform/http_client.h"
#include "platform/unicode.h"
#include "tests/http_test_server.h"
#include "tests/milliseconds.h"
#include "tests/test_folder.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::string kDefaultUserAgent =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
    "TorvixQuillmere/3.2.0";

// Every test starts from an empty record list, the default user agent and
// TIMEOUT 10, and with no cookie from an earlier test.
class FetchSlotTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedProject = g_appState.m_project;
        g_appState.m_project.m_userAgent = L"N";
        g_appState.m_project.m_timeout = 10;
        ClearRecords();
        CrawlHttpShare().ClearCookies();
    }
    void TearDown() override {
        ClearRecords();
        g_appState.m_project = m_savedProject;
    }
    static void ClearRecords() {
        std::lock_guard lock(g_appState.m_recordsLock);
        g_appState.FreeRecords();
    }
    // Runs one fetch to its end on the fetch loop.
    static void Fetch(CFetchSlot& slot, const std::wstring& url, bool external = false,
                      int failures = 0) {
        ASSERT_TRUE(slot.StartFetch(url, failures, external, 2));
        EXPECT_TRUE(slot.m_busy);
        slot.WaitForFetchEnd();
        EXPECT_TRUE(slot.m_finished);
    }

private:
    CProjectSettings m_savedProject;
};

std::wstring Repeat(const std::wstring& piece, int times) {
    std::wstring text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

TEST(PageChecksumTest, Md5OfUtf16CodeUnitsInBase64) {
    struct Case {
        const char* name;
        std::wstring text;
        std::wstring expected;
    };
    const Case cases[] = {
        {"empty text", L"", L""},
        {"ascii", L"abc", L"zhRzz4DGs/2o49/ABq3DFQ=="},
        {"markup", L"<html></html>", L"NaaTaBuhvDn1JIknrTxj8Q=="},
        {"latin letter", L"\u00E9", L"7XHo/9PYxHwaLiLFPNOEqg=="},
        // Two UTF-16 code units, not one 32-bit character.
        {"outside the BMP", L"\U0001F600", L"cTtDH1yqDRQr6hV5icloUg=="},
        // Digested in pieces; the same as the whole text at once.
        {"long, pairs across pieces", Repeat(L"\U0001F600a", 10000), L"1qAfajwYyzDCFYwCM3rjhQ=="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring checksum = ComputePageChecksum(c.text);
        EXPECT_EQ(checksum, c.expected);
        if (!c.text.empty()) {
            EXPECT_EQ(checksum.size(), 24u);
            EXPECT_TRUE(checksum.ends_with(L"=="));
        }
    }
}

TEST(FetchTimeoutTest, OutsideOneTo120IsFiveSeconds) {
    struct Case {
        const char* name;
        int timeout;
        int expected;
    };
    const Case cases[] = {
        {"zero", 0, 5},    {"lowest", 1, 1},      {"default", 10, 10}, {"highest", 120, 120},
        {"above", 121, 5}, {"far above", 200, 5}, {"negative", -3, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FetchTimeoutSeconds(c.timeout), c.expected);
    }
}

TEST(ContentTypeTest, Normalisation) {
    struct Case {
        const char* name;
        std::wstring input;
        std::wstring expected;
    };
    const Case cases[] = {
        {"mixed case, no blank", L"Text/HTML;charset=UTF-8", L"text/html; charset=utf-8"},
        {"already normal", L"text/html; charset=utf-8", L"text/html; charset=utf-8"},
        {"several parameters", L"text/css;a=1; b=2", L"text/css; a=1; b=2"},
        // Only one blank after ";" is taken away before one is put back.
        {"two blanks stay two", L"text/html;  charset=x", L"text/html;  charset=x"},
        {"white space around", L"  IMAGE/PNG \t", L"image/png"},
        {"empty", L"", L"undefined"},
        {"blanks only", L"   ", L"undefined"},
        {"lone semicolon", L";", L";"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NormalizeContentType(c.input), c.expected);
    }
}

TEST_F(FetchSlotTest, InternalHtmlPageIsFetchedWithHeadThenGet) {
    // The emoji takes two UTF-16 code units, the e-acute two UTF-8 bytes.
    const std::string body =
        "<html><head><title>T</title></head><body>\xF0\x9F\x98\x80 caf\xC3\xA9</body></html>";
    const std::wstring text = Utf8ToWide(body);
    HttpTestServer server({{"/", 200, {{"Content-Type", "Text/HTML;charset=UTF-8"}}, body}});
    CFetchSlot slot;
    const auto start = Clock::now();
    Fetch(slot, server.Url("/"), false, 1);

    EXPECT_EQ(server.MethodsFor("/"), (std::vector<std::string>{"HEAD", "GET"}));
    for (const TestRequest& request : server.Requests()) {
        EXPECT_EQ(request.Header("User-Agent"), kDefaultUserAgent);
        EXPECT_FALSE(request.HasHeader("Connection"));
        EXPECT_EQ(request.version, "HTTP/1.1");
    }
    ASSERT_FALSE(server.Requests().empty());
    EXPECT_GE(Milliseconds(server.Requests().front().time - start), 75)
        << "the pause before a fetch";

    EXPECT_FALSE(slot.m_abort);
    EXPECT_EQ(slot.m_errorCount, 1) << "the count given, no failure added";
    EXPECT_EQ(slot.m_linkDepth, 3);
    EXPECT_EQ(slot.m_uri, server.Url("/"));
    EXPECT_EQ(slot.m_statusCode, 200);
    EXPECT_EQ(slot.m_statusText, L"HTTP/1.1 200 OK");
    EXPECT_EQ(slot.m_contentType, L"text/html; charset=utf-8");
    EXPECT_EQ(slot.m_pageText, text);
    EXPECT_EQ(slot.m_size, int64_t(text.size() + 1)) << "UTF-16 code units, not bytes";
    EXPECT_NE(slot.m_size, int64_t(body.size()));
    EXPECT_EQ(slot.m_checksum, ComputePageChecksum(text));
    EXPECT_EQ(slot.m_checksum.size(), 24u);
}

// What one fetch of "/p" on a small site gives.
struct FetchCase {
    const char* name;
    std::vector<TestPage> site;
    bool external;
    std::vector<std::string> methods;
    int status;
    std::wstring statusText;
    std::wstring contentType;
    int64_t size;
    std::wstring pageText;
    // The Location header that becomes the one found link ("{{base}}" allowed).
    std::string location;
};

TEST_F(FetchSlotTest, RequestsAndResultsByAnswer) {
    const std::string html = "<html><body>page</body></html>";
    const int64_t htmlSize = int64_t(html.size());
    const std::vector<std::pair<std::string, std::string>> htmlType = {
        {"Content-Type", "text/html"}};
    // clang-format off
    const FetchCase cases[] = {
        {"internal image: HEAD only, declared size",
         {{"/p", 200, {{"Content-Type", "image/png"}}, std::string(12345, 'i')}},
         false, {"HEAD"}, 200, L"HTTP/1.1 200 OK", L"image/png", 12345, L"", ""},
        {"no Content-Type: undefined, internal URL gets a GET",
         {{"/p", 200, {}, "plain"}},
         false, {"HEAD", "GET"}, 200, L"HTTP/1.1 200 OK", L"undefined", 5, L"", ""},
        {"internal CSS is kept",
         {{"/p", 200, {{"Content-Type", "text/css"}}, "a{}"}},
         false, {"HEAD", "GET"}, 200, L"HTTP/1.1 200 OK", L"text/css", 3, L"a{}", ""},
        {"internal 404 page: GET, no page text",
         {{"/p", 404, htmlType, html}},
         false, {"HEAD", "GET"}, 404, L"HTTP/1.1 404 Not Found", L"text/html", htmlSize, L"", ""},
        {"external page answered 200: HEAD only",
         {{"/p", 200, htmlType, html}},
         true, {"HEAD"}, 200, L"HTTP/1.1 200 OK", L"text/html", htmlSize, L"", ""},
        {"external 405 to HEAD: GET, but no page text",
         {{"/p", 405, htmlType, "", "HEAD"}, {"/p", 200, htmlType, html, "GET"}},
         true, {"HEAD", "GET"}, 200, L"HTTP/1.1 200 OK", L"text/html", htmlSize, L"", ""},
        {"internal 405 to HEAD in plain text: GET, its page kept",
         {{"/p", 405, {{"Content-Type", "text/plain"}}, "no HEAD", "HEAD"},
          {"/p", 200, htmlType, html, "GET"}},
         false, {"HEAD", "GET"}, 200, L"HTTP/1.1 200 OK", L"text/html", htmlSize,
         Utf8ToWide(html), ""},
        {"internal 501 to HEAD without a type: GET",
         {{"/p", 501, {}, "", "HEAD"}, {"/p", 200, {{"Content-Type", "image/png"}}, "png", "GET"}},
         false, {"HEAD", "GET"}, 200, L"HTTP/1.1 200 OK", L"image/png", 3, L"", ""},
        {"external 405 to HEAD in JSON: GET",
         {{"/p", 405, {{"Content-Type", "application/json"}}, "{}", "HEAD"},
          {"/p", 200, htmlType, html, "GET"}},
         true, {"HEAD", "GET"}, 200, L"HTTP/1.1 200 OK", L"text/html", htmlSize, L"", ""},
        {"external 501 to HEAD: GET, whose error is recorded",
         {{"/p", 501, {{"Content-Type", "application/json"}}, "{}", "HEAD"},
          {"/p", 403, {{"Content-Type", "text/plain"}}, "no", "GET"}},
         true, {"HEAD", "GET"}, 403, L"HTTP/1.1 403 Forbidden", L"text/plain", 2, L"", ""},
        {"internal 404 to HEAD in plain text: no GET",
         {{"/p", 404, {{"Content-Type", "text/plain"}}, "gone"}},
         false, {"HEAD"}, 404, L"HTTP/1.1 404 Not Found", L"text/plain", 4, L"", ""},
        {"HEAD 301: no GET, Location is the found link",
         {{"/p", 301, {{"Location", "{{base}}/moved"}, {"Content-Type", "text/html"}}, ""}},
         false, {"HEAD"}, 301, L"HTTP/1.1 301 Moved Permanently", L"text/html", 0, L"",
         "{{base}}/moved"},
        {"HEAD 200 then GET 302: the GET's answer is recorded",
         {{"/p", 200, htmlType, html, "HEAD"},
          {"/p", 302, {{"Location", "{{base}}/elsewhere"}, {"Content-Type", "text/html"}}, "",
           "GET"}},
         false, {"HEAD", "GET"}, 302, L"HTTP/1.1 302 Found", L"text/html", 0, L"",
         "{{base}}/elsewhere"},
        {"Refresh 0: a second GET, whose answer is recorded",
         {{"/p", 200, htmlType, "", "HEAD"},
          {"/p", 200, {{"Content-Type", "text/html"}, {"Refresh", "0"}}, "first", "GET", false,
           TestPageMode::kAnswer, 1},
          {"/p", 200, htmlType, "second!", "GET"}},
         false, {"HEAD", "GET", "GET"}, 200, L"HTTP/1.1 200 OK", L"text/html", 7, L"second!", ""},
        {"Refresh with an address: no second GET",
         {{"/p", 200, {{"Content-Type", "text/html"}, {"Refresh", "0; url=/x"}}, "first"}},
         false, {"HEAD", "GET"}, 200, L"HTTP/1.1 200 OK", L"text/html", 5, L"first", ""},
        {"declared charset decodes the page",
         {{"/p", 200, {{"Content-Type", "text/html; charset=ISO-8859-1"}}, "caf\xE9"}},
         false, {"HEAD", "GET"}, 200, L"HTTP/1.1 200 OK", L"text/html; charset=iso-8859-1", 4,
         L"caf\u00E9", ""},
        {"text up to its first NUL",
         {{"/p", 200, htmlType, std::string("ab\0cd", 5)}},
         false, {"HEAD", "GET"}, 200, L"HTTP/1.1 200 OK", L"text/html", 2, L"ab", ""},
        {"empty body: size 0, no checksum",
         {{"/p", 200, htmlType, ""}},
         false, {"HEAD", "GET"}, 200, L"HTTP/1.1 200 OK", L"text/html", 0, L"", ""},
    };
    // clang-format on
    for (const FetchCase& c : cases) {
        SCOPED_TRACE(c.name);
        HttpTestServer server(c.site);
        CFetchSlot slot;
        Fetch(slot, server.Url("/p"), c.external);
        EXPECT_EQ(server.MethodsFor("/p"), c.methods);
        EXPECT_FALSE(slot.m_abort);
        EXPECT_EQ(slot.m_errorCount, 0);
        EXPECT_EQ(slot.m_statusCode, c.status);
        EXPECT_EQ(slot.m_statusText, c.statusText);
        EXPECT_EQ(slot.m_contentType, c.contentType);
        EXPECT_EQ(slot.m_size, c.size);
        EXPECT_EQ(slot.m_pageText, c.pageText);
        EXPECT_EQ(slot.m_checksum, ComputePageChecksum(c.pageText));
        std::vector<std::wstring> links;
        if (!c.location.empty()) links.push_back(server.Url(c.location.substr(8)));
        EXPECT_EQ(slot.m_links, links);
    }
}

// A copy of a page in another folder has its links resolved there: the links
// as written are kept per content, and the copy is not scanned again.
TEST_F(FetchSlotTest, CopyOfAPageHasTheLinksAsWrittenResolvedAtItsOwnAddress) {
    const std::string body =
        "<html><head><title>Same</title><base href=\"docs/\"></head>"
        "<body><a href=\"a.html\">a</a> <a href=\"/b.html\">b</a></body></html>";
    const std::vector<std::pair<std::string, std::string>> html = {{"Content-Type", "text/html"}};
    HttpTestServer server({{"/v1/page.html", 200, html, body}, {"/v2/page.html", 200, html, body}});
    CWrittenLinksStore store;
    CFetchSlot slot;
    slot.m_writtenLinksStore = &store;
    Fetch(slot, server.Url("/v1/page.html"));
    EXPECT_EQ(slot.m_links,
              (std::vector<std::wstring>{server.Url("/v1/docs/a.html"), server.Url("/b.html")}));
    const auto written = store.Find(slot.m_checksum, false);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->m_baseHref, L"docs/");

    Fetch(slot, server.Url("/v2/page.html"));
    EXPECT_EQ(slot.m_links,
              (std::vector<std::wstring>{server.Url("/v2/docs/a.html"), server.Url("/b.html")}));
    EXPECT_EQ(slot.m_title, L"Same");

    // What the store holds is what a copy takes: it is not scanned again.
    auto planted = std::make_shared<CWrittenLinks>();
    planted->Add(L"planted.html");
    planted->m_canonical = L"/canonical";
    store.Clear();
    store.Keep(ComputePageChecksum(Utf8ToWide(body)), false, planted);
    Fetch(slot, server.Url("/v2/page.html"));
    EXPECT_EQ(slot.m_links, std::vector<std::wstring>{server.Url("/v2/planted.html")});
    EXPECT_EQ(slot.m_canonical, L"/canonical");
}

TEST_F(FetchSlotTest, ClosedPortGivesNoResponse) {
    CFetchSlot slot;
    Fetch(slot, L"http://127.0.0.1:" + std::to_wstring(ClosedPort()) + L"/", false, 2);
    EXPECT_TRUE(slot.m_abort);
    EXPECT_EQ(slot.m_errorCount, 3);
    EXPECT_EQ(slot.m_statusCode, 0);
    EXPECT_EQ(slot.m_statusText, L"");
    EXPECT_EQ(slot.m_contentType, L"");
    EXPECT_EQ(slot.m_size, 0);
}

TEST_F(FetchSlotTest, SilentGetTimesOutAfterOneSecondAndKeepsTheHeadAnswer) {
    g_appState.m_project.m_timeout = 1;
    HttpTestServer server(
        {{"/slow", 200, {{"Content-Type", "text/html"}}, "<html>x</html>", "HEAD"},
         {"/slow",
          200,
          {{"Content-Type", "text/html"}},
          "<html>never</html>",
          "GET",
          false,
          TestPageMode::kStall}});
    CFetchSlot slot;
    const auto start = Clock::now();
    Fetch(slot, server.Url("/slow"));
    const double elapsed = Milliseconds(Clock::now() - start);
    EXPECT_EQ(server.MethodsFor("/slow"), (std::vector<std::string>{"HEAD", "GET"}));
    EXPECT_TRUE(slot.m_abort);
    EXPECT_EQ(slot.m_errorCount, 1);
    EXPECT_EQ(slot.m_statusCode, 200);
    EXPECT_EQ(slot.m_contentType, L"text/html");
    EXPECT_EQ(slot.m_size, 14);
    EXPECT_EQ(slot.m_pageText, L"");
    EXPECT_GE(elapsed, 1000);
    EXPECT_LT(elapsed, 4000) << "TIMEOUT 1, not the default";
    std::printf("fetch with a silent GET and TIMEOUT 1 took %.0f ms\n", elapsed);
}

// Once its status line has come, an answer that the time limit of one request
// ends is that answer with its body cut, as one past the size limit: no page
// text, the declared length, no failure. A server that never answers still
// gives none.
TEST_F(FetchSlotTest, AnswersEndedByTheRequestTimeLimitKeepTheirStatus) {
    TestPage trickle{"/p", 200, {{"Content-Type", "text/html"}}, std::string(200, 't'), "GET"};
    trickle.mode = TestPageMode::kDribble;
    TestPage errorTrickle = trickle;
    errorTrickle.status = 404;
    TestPage endless{"/p", 200, {{"Content-Type", "text/html"}}, "", "GET"};
    endless.mode = TestPageMode::kEndless;
    endless.dribbleBytes = 16;
    const TestPage headAnswer{"/p", 200, {{"Content-Type", "text/html"}}, std::string(200, 't'),
                              "HEAD"};
    struct Case {
        const char* name;
        std::vector<TestPage> site;
        int status;
        int64_t size;
    };
    const Case cases[] = {
        {"a byte every 100 ms", {headAnswer, trickle}, 200, 200},
        {"an error page a byte every 100 ms", {headAnswer, errorTrickle}, 404, 200},
        {"an endless chunked body", {headAnswer, endless}, 200, 0},
        {"no status line ever", {{"/p", 200, {}, "", "", false, TestPageMode::kHang}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpTestServer server(c.site);
        CFetchSlot slot;
        slot.m_requestTimeLimitSeconds = 2;
        const auto start = Clock::now();
        Fetch(slot, server.Url("/p"));
        const double elapsed = Milliseconds(Clock::now() - start);
        EXPECT_GE(elapsed, 1900);
        EXPECT_LT(elapsed, 4000) << "the time limit, not TIMEOUT 10";
        EXPECT_EQ(slot.m_statusCode, c.status);
        EXPECT_EQ(slot.m_size, c.size);
        EXPECT_EQ(slot.m_pageText, L"");
        EXPECT_EQ(slot.m_checksum, L"");
        const bool answered = c.status != 0;
        EXPECT_EQ(slot.m_abort, !answered);
        EXPECT_EQ(slot.m_errorCount, answered ? 0 : 1);
        if (answered) {
            EXPECT_EQ(slot.m_statusText, L"HTTP/1.1 " + std::to_wstring(c.status) +
                                             (c.status == 200 ? L" OK" : L" Not Found"));
            EXPECT_EQ(server.MethodsFor("/p"), (std::vector<std::string>{"HEAD", "GET"}));
        }
    }
}

TEST_F(FetchSlotTest, CookieSetForOneSlotGoesOutWithAnotherSlotsRequest) {
    HttpTestServer server(
        {{"/login", 200, {{"Content-Type", "image/png"}, {"Set-Cookie", "qm=42; Path=/"}}, "x"},
         {"/page", 200, {{"Content-Type", "image/png"}}, "y"}});
    CFetchSlot first;
    CFetchSlot second;
    Fetch(second, server.Url("/page"));
    Fetch(first, server.Url("/login"));
    Fetch(second, server.Url("/page"));
    const auto pages = server.RequestsFor("/page");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_FALSE(pages[0].HasHeader("Cookie"));
    EXPECT_EQ(pages[1].Header("Cookie"), "qm=42");
}

TEST_F(FetchSlotTest, AbortEndsAWaitingFetchWithin100Milliseconds) {
    HttpTestServer server({{"/hang", 200, {}, "", "", false, TestPageMode::kHang}});
    CFetchSlot slot;
    ASSERT_TRUE(slot.StartFetch(server.Url("/hang"), 0, false, 0));
    ASSERT_TRUE(server.WaitForRequests(1, 5s));
    std::this_thread::sleep_for(50ms);
    const auto raised = Clock::now();
    slot.m_abort = true;
    while (!slot.m_finished && Clock::now() - raised < 5s) std::this_thread::sleep_for(1ms);
    const double latency = Milliseconds(Clock::now() - raised);
    slot.WaitForFetchEnd();
    EXPECT_LT(latency, 100);
    EXPECT_EQ(slot.m_errorCount, 1);
    EXPECT_EQ(slot.m_statusCode, 0);
    EXPECT_EQ(server.MethodsFor("/hang"), std::vector<std::string>{"HEAD"});
    std::printf("abort latency of a fetch: %.1f ms\n", latency);
}

// A stop during the pause before a fetch ends the pause at once: the worker
// sleeps through the pause, and the stop wakes it.
TEST_F(FetchSlotTest, AbortEndsThePauseBeforeAFetch) {
    HttpTestServer server({{"/hang", 200, {}, "", "", false, TestPageMode::kHang}});
    CFetchSlot slot;
    const auto start = Clock::now();
    ASSERT_TRUE(slot.StartFetch(server.Url("/hang"), 0, false, 0));
    std::this_thread::sleep_for(5ms);
    slot.Abort();
    slot.WaitForFetchEnd();
    EXPECT_LT(Milliseconds(Clock::now() - start), 70);
    EXPECT_TRUE(slot.m_abort);
    EXPECT_EQ(slot.m_statusCode, 0);
}

// The contract of StartFetch with the controller, in the worst interleaving: a
// stop (its own flag first, then the slot's abort flag) lands after the
// controller's check and before StartFetch clears the abort flag. The
// controller's check after StartFetch raises the flag again, and the fetch ends
// at once instead of waiting for a server that never answers.
TEST_F(FetchSlotTest, StopRaisedWhileAFetchStartsIsNotLost) {
    HttpTestServer server({{"/hang", 200, {}, "", "", false, TestPageMode::kHang}});
    CFetchSlot slot;
    std::atomic<bool> stopRequested{false};
    ASSERT_FALSE(stopRequested);  // the controller's check before the start
    stopRequested = true;         // the stop comes now
    slot.m_abort = true;
    const auto start = Clock::now();
    ASSERT_TRUE(slot.StartFetch(server.Url("/hang"), 0, false, 0));
    if (stopRequested) slot.m_abort = true;  // the controller's check after the start
    slot.WaitForFetchEnd();
    EXPECT_LT(Milliseconds(Clock::now() - start), 500);
    EXPECT_TRUE(slot.m_abort);
    EXPECT_EQ(slot.m_statusCode, 0);
    EXPECT_EQ(slot.m_errorCount, 1);
}

TEST_F(FetchSlotTest, OnlyHttpAndHttpsStartAddressesAreRequested) {
    TestFolder folder;
    const std::string file = WideToUtf8(folder.Path()) + "start.html";
    WriteBytes(Utf8ToWide(file), "<html>local</html>");
    HttpTestServer server({{"/", 200, {{"Content-Type", "text/html"}}, "<html>ftp?</html>"}});
    struct Case {
        const char* name;
        std::wstring url;
    };
    const Case cases[] = {
        {"file", Utf8ToWide("file://" + file)},
        {"ftp", L"ftp://127.0.0.1:" + std::to_wstring(server.Port()) + L"/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int watch = inotify_init1(IN_NONBLOCK);
        inotify_add_watch(watch, file.c_str(), IN_OPEN | IN_ACCESS);
        CFetchSlot slot;
        Fetch(slot, c.url);
        char events[4096];
        EXPECT_LE(::read(watch, events, sizeof events), 0) << "the file was opened";
        ::close(watch);
        EXPECT_TRUE(slot.m_abort);
        EXPECT_EQ(slot.m_errorCount, 1);
        EXPECT_EQ(slot.m_statusCode, 0);
        EXPECT_EQ(slot.m_pageText, L"");
    }
    EXPECT_EQ(server.ConnectionCount(), 0);
}

TEST_F(FetchSlotTest, UserAgentByCode) {
    struct Case {
        const char* name;
        std::wstring code;
        std::string expected;
    };
    const Case cases[] = {
        {"N", L"N", kDefaultUserAgent},
        {"empty", L"", kDefaultUserAgent},
        {"M", L"M",
         "Mozilla/5.0 (Android 13; Mobile; rv:109.0) Gecko/116.0 (compatible; "
         "TorvixQuillmere/3.2.0)"},
        {"GB", L"GB",
         "Mozilla/5.0 AppleWebKit/537.36 (KHTML, like Gecko; compatible; Googlebot/2.1; "
         "+http://www.google.com/bot.html) Chrome/113.0.5672.127 Safari/537.36"},
        {"GBM", L"GBM",
         "Mozilla/5.0 (Linux; Android 6.0.1; Nexus 5X Build/MMB29P) AppleWebKit/537.36 (KHTML, "
         "like "
         "Gecko) Chrome/114.0.5690.0 Mobile Safari/537.36 (compatible; Googlebot/2.1; "
         "+http://www.google.com/bot.html)"},
        {"codes are compared with regard to case", L"gb", "gb"},
        {"a text of the user's own", L"MyChecker/2.0 (+mail)", "MyChecker/2.0 (+mail)"},
    };
    HttpTestServer server({{"/img", 200, {{"Content-Type", "image/gif"}}, "GIF"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_appState.m_project.m_userAgent = c.code;
        CFetchSlot slot;
        Fetch(slot, server.Url("/img"));
        const auto requests = server.Requests();
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.back().Header("User-Agent"), c.expected);
    }
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), std::size(cases));
    EXPECT_EQ(requests[3].Header("User-Agent").size(), 146u) << "Googlebot desktop";
    EXPECT_EQ(requests[4].Header("User-Agent").size(), 198u) << "Googlebot smartphone";
}

TEST_F(FetchSlotTest, BodyPast32MiBIsAnsweredWithoutPageText) {
    // gzip keeps the transfer small, so the 64 KiB/s limit does not slow the test.
    const std::string body = "<html>" + std::string(CHttpClient::kBodyLimit, ' ') + "</html>";
    const std::string small =
        "<html><head><title>Small</title></head><body><a href=\"/x\">x</a></body></html>";
    HttpTestServer server({{"/huge.html", 200, {{"Content-Type", "text/html"}}, body, "", true},
                           {"/small.html", 200, {{"Content-Type", "text/html"}}, small}});
    CFetchSlot slot;
    Fetch(slot, server.Url("/huge.html"));
    EXPECT_EQ(server.MethodsFor("/huge.html"), (std::vector<std::string>{"HEAD", "GET"}));
    EXPECT_FALSE(slot.m_abort) << "the response counts as answered";
    EXPECT_EQ(slot.m_errorCount, 0);
    EXPECT_EQ(slot.m_statusCode, 200);
    EXPECT_EQ(slot.m_pageText, L"");
    EXPECT_EQ(slot.m_checksum, L"");
    EXPECT_EQ(slot.m_size, int64_t(GzipCompress(body).size())) << "the declared length";

    // Nothing of that answer stays with the slot's next fetch.
    Fetch(slot, server.Url("/small.html"));
    EXPECT_FALSE(slot.m_abort);
    EXPECT_EQ(slot.m_pageText, Utf8ToWide(small));
    EXPECT_EQ(slot.m_title, L"Small");
    EXPECT_EQ(slot.m_links, std::vector<std::wstring>{server.Url("/x")});
}

// More slots than bodies at the limit fit among the bodies in flight, on
// bodies that decode to far more than the limit: each is cut at the limit and
// recorded as answered, whether it was held back by the receive limit or
// waited for room meanwhile. The loop is busy decoding for a second and more
// at a time; neither those transfers nor a page that comes a few bytes at a
// time beside them may be taken for silent, even with TIMEOUT 1, while a page
// that stops coming still is.
TEST_F(FetchSlotTest, SlotsOnHugeCompressedBodiesAreAllAnswered) {
    g_appState.m_project.m_timeout = 1;
    constexpr size_t kSlots = kBodiesInFlightBytes / CHttpClient::kBodyLimit + 8;
    const std::string gzip = GzipCompressFilled("<html><body>", ' ', size_t{256} << 20);
    TestPage slow{"/slow.html",
                  200,
                  {{"Content-Type", "text/html"}},
                  "<html>" + std::string(24, 's') + "</html>"};
    slow.mode = TestPageMode::kDribble;
    slow.dribbleBytes = 4;
    slow.dribblePause = 300ms;
    TestPage stalled{"/stalled.html", 200, {{"Content-Type", "text/html"}}, "<html>x</html>"};
    stalled.mode = TestPageMode::kStall;
    HttpTestServer server(
        {{"/huge.html", 200, {{"Content-Type", "text/html"}, {"Content-Encoding", "gzip"}}, gzip},
         slow,
         {stalled.path, 200, {{"Content-Type", "text/html"}}, stalled.body, "HEAD"},
         stalled});
    std::vector<CFetchSlot> slots(kSlots);
    CFetchSlot slowSlot;
    CFetchSlot stalledSlot;
    const auto start = Clock::now();
    for (CFetchSlot& slot : slots)
        ASSERT_TRUE(slot.StartFetch(server.Url("/huge.html"), 0, false, 0));
    ASSERT_TRUE(slowSlot.StartFetch(server.Url(slow.path), 0, false, 0));
    ASSERT_TRUE(stalledSlot.StartFetch(server.Url(stalled.path), 0, false, 0));
    for (size_t i = 0; i < kSlots; ++i) {
        SCOPED_TRACE(i);
        CFetchSlot& slot = slots[i];
        slot.WaitForFetchEnd();
        EXPECT_FALSE(slot.m_abort) << "recorded as no response";
        EXPECT_EQ(slot.m_errorCount, 0);
        EXPECT_EQ(slot.m_statusCode, 200);
        EXPECT_EQ(slot.m_pageText, L"");
        EXPECT_EQ(slot.m_size, int64_t(gzip.size())) << "the declared length";
    }
    EXPECT_EQ(server.MethodsFor("/huge.html").size(), 2 * kSlots);
    slowSlot.WaitForFetchEnd();
    EXPECT_FALSE(slowSlot.m_abort) << "the slow page recorded as no response";
    EXPECT_EQ(slowSlot.m_pageText, Utf8ToWide(slow.body));
    stalledSlot.WaitForFetchEnd();
    EXPECT_LT(Milliseconds(Clock::now() - start), 60000) << "ended by its silence, not the 300 s";
    EXPECT_EQ(server.MethodsFor(stalled.path), (std::vector<std::string>{"HEAD", "GET"}));
    EXPECT_TRUE(stalledSlot.m_abort) << "the stalled page has no response";
    EXPECT_EQ(stalledSlot.m_errorCount, 1);
    std::printf("%zu slots on %zu-byte gzip bodies took %.0f ms\n", kSlots, gzip.size(),
                Milliseconds(Clock::now() - start));
}

// Ordinary pages are processed on the fetch loop's thread, larger ones on the
// slot's own; both give the same results, and a slot fetches both kinds in turn.
TEST_F(FetchSlotTest, PagesOnEitherSideOfTheLoopsSizeGiveTheSameResults) {
    const size_t sizes[] = {2000, CFetchLoop::kProcessHereBytes - 100,
                            CFetchLoop::kProcessHereBytes + 100, size_t{3} << 20, 3000};
    std::vector<TestPage> site;
    std::vector<std::string> bodies;
    for (size_t i = 0; i < std::size(sizes); ++i) {
        std::string body = "<html><head><title>Size " + std::to_string(sizes[i]) +
                           "</title></head><body><a href=\"/next" + std::to_string(i) +
                           "\">n</a><h2 id=\"s1\">S</h2><p>";
        body += std::string(sizes[i] - body.size() - 18, 'a' + char(i));
        body += "</p></body></html>";
        EXPECT_EQ(body.size(), sizes[i]);
        bodies.push_back(body);
        // gzip keeps the transfer short under the 64 KiB/s limit.
        site.push_back({"/p" + std::to_string(i), 200, {{"Content-Type", "text/html"}}, body, "",
                        true});
    }
    HttpTestServer server(site);
    CFetchSlot slot;
    for (size_t i = 0; i < std::size(sizes); ++i) {
        SCOPED_TRACE(sizes[i]);
        Fetch(slot, server.Url(site[i].path));
        const std::wstring text = Utf8ToWide(bodies[i]);
        EXPECT_FALSE(slot.m_abort);
        EXPECT_EQ(slot.m_statusCode, 200);
        EXPECT_EQ(slot.m_pageText, text);
        EXPECT_EQ(slot.m_size, int64_t(text.size()));
        EXPECT_EQ(slot.m_checksum, ComputePageChecksum(text));
        EXPECT_EQ(slot.m_title, L"Size " + std::to_wstring(sizes[i]));
        EXPECT_EQ(slot.m_links, std::vector<std::wstring>{server.Url("/next" + std::to_string(i))});
        ASSERT_NE(slot.m_anchorTargets, nullptr);
        EXPECT_EQ(slot.m_anchorTargets->FindReferences({L"#s1", L"#s2"}),
                  (std::vector<bool>{true, false}));
        EXPECT_EQ(server.MethodsFor(site[i].path), (std::vector<std::string>{"HEAD", "GET"}));
    }
}

// A body longer than the receive limit lets through in a second is held back
// and let go again and again; every time it must go on at once, not wait for
// libcurl's next time-out, or TIMEOUT 2 would end it as silent.
TEST_F(FetchSlotTest, BodyHeldBackByTheReceiveLimitGoesOnWithinTheTimeout) {
    g_appState.m_project.m_timeout = 2;
    const std::string body = "<html><head><title>Held</title></head><body>" +
                             std::string(200000, 'h') + "</body></html>";
    HttpTestServer server({{"/held.html", 200, {{"Content-Type", "text/html"}}, body}});
    CFetchSlot slot;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const auto start = Clock::now();
        Fetch(slot, server.Url("/held.html"));
        EXPECT_FALSE(slot.m_abort);
        EXPECT_EQ(slot.m_errorCount, 0);
        EXPECT_TRUE(slot.m_pageText == Utf8ToWide(body));
        EXPECT_EQ(slot.m_title, L"Held");
        const double elapsed = Milliseconds(Clock::now() - start);
        EXPECT_GE(elapsed, 2000) << "64 KiB per second";
        EXPECT_LT(elapsed, 4500);
    }
}

// Plays the controller: twenty slots fetch a 100-page site at once, while the
// records of collected pages go into the list under the lock the workers'
// new-content test takes.
TEST_F(FetchSlotTest, TwentySlotsFetchAHundredPagesAtOnce) {
    constexpr int kPages = 100;
    constexpr int kSlots = 20;
    std::vector<TestPage> site;
    std::vector<std::string> bodies;
    for (int i = 0; i < kPages; ++i) {
        bodies.push_back("<html><head><title>Page " + std::to_string(i) + "</title></head><body>" +
                         std::string(size_t(i) * 37, 'a' + char(i % 26)) + "<a href=\"/page" +
                         std::to_string((i + 1) % kPages) + ".html\">next</a></body></html>");
        site.push_back({"/page" + std::to_string(i) + ".html",
                        200,
                        {{"Content-Type", "text/html; charset=utf-8"}},
                        bodies.back()});
    }
    HttpTestServer server(site);
    std::vector<CFetchSlot> slots(kSlots);
    std::vector<int> pageOfSlot(kSlots, -1);
    int nextPage = 0;
    int collected = 0;
    std::set<std::wstring> checksums;
    const auto start = Clock::now();
    while (collected < kPages && Clock::now() - start < 60s) {
        for (int s = 0; s < kSlots; ++s) {
            CFetchSlot& slot = slots[size_t(s)];
            if (!slot.m_busy && nextPage < kPages) {
                slot.WaitForFetchEnd();
                pageOfSlot[size_t(s)] = nextPage;
                ASSERT_TRUE(slot.StartFetch(server.Url(site[size_t(nextPage)].path), 0, false, 0));
                ++nextPage;
            }
            if (slot.m_busy && slot.m_finished) {
                const int page = pageOfSlot[size_t(s)];
                SCOPED_TRACE(page);
                const std::wstring text = Utf8ToWide(bodies[size_t(page)]);
                EXPECT_EQ(slot.m_uri, server.Url(site[size_t(page)].path));
                EXPECT_FALSE(slot.m_abort);
                EXPECT_EQ(slot.m_statusCode, 200);
                EXPECT_EQ(slot.m_contentType, L"text/html; charset=utf-8");
                EXPECT_EQ(slot.m_pageText, text);
                EXPECT_EQ(slot.m_size, int64_t(text.size()));
                EXPECT_EQ(slot.m_checksum, ComputePageChecksum(text));
                EXPECT_EQ(slot.m_links,
                          std::vector<std::wstring>{
                              server.Url("/page" + std::to_string((page + 1) % kPages) + ".html")});
                EXPECT_EQ(slot.m_title, L"Page " + std::to_wstring(page));
                checksums.insert(slot.m_checksum);
                {
                    std::lock_guard lock(g_appState.m_recordsLock);
                    auto* record = new CUrlRecord;
                    record->m_uri = slot.m_uri;
                    g_appState.InsertRecord(record);
                    g_appState.SetRecordChecksum(*record, slot.m_checksum);
                }
                slot.m_finished = false;
                slot.m_busy = false;
                ++collected;
            }
        }
        std::this_thread::sleep_for(1ms);
    }
    for (CFetchSlot& slot : slots) {
        slot.WaitForFetchEnd();
    }
    EXPECT_EQ(collected, kPages);
    EXPECT_EQ(checksums.size(), size_t(kPages));
    for (const TestPage& page : site) {
        SCOPED_TRACE(page.path);
        EXPECT_EQ(server.MethodsFor(page.path), (std::vector<std::string>{"HEAD", "GET"}));
    }
    std::printf("100 pages with 20 slots took %.0f ms\n", Milliseconds(Clock::now() - start));
}

// Bytes a server sends past an answer never become the next answer. One slot
// fetches "/bad", whose server sends more than it announces, then "/next" on
// a server that keeps connections open: "/next" gets its own answer. Bytes
// that came with the answer close its connection; bytes that came while the
// connection sat idle cost the next request at most one loss on it, and that
// request goes out again on a new connection.
TEST_F(FetchSlotTest, ConnectionLeftWithUnreadBytesIsNotUsedAgain) {
    const std::string html = "<html><head><title>Bad</title></head><body>caf\xC3\xA9</body></html>";
    const std::string htmlLength = std::to_string(html.size());
    // A server that counts characters, not bytes: the e-acute is one.
    const std::string shortLength = std::to_string(html.size() - 1);
    const std::vector<std::pair<std::string, std::string>> htmlType = {
        {"Content-Type", "text/html"}};
    TestPage overrun{"/bad", 200, {{"Content-Type", "text/html"}, {"Content-Length", shortLength}},
                     html};
    TestPage lateOverrun = overrun;
    lateOverrun.mode = TestPageMode::kLateTail;
    lateOverrun.dribblePause = 20ms;
    TestPage headWithBody{"/bad", 200, htmlType, html};
    headWithBody.bodyOnHead = true;
    TestPage imageHeadWithLateBody{"/bad", 200, {{"Content-Type", "image/png"}}, html};
    imageHeadWithLateBody.bodyOnHead = true;
    imageHeadWithLateBody.mode = TestPageMode::kLateTail;
    imageHeadWithLateBody.dribbleBytes = html.size();
    imageHeadWithLateBody.dribblePause = 20ms;
    TestPage chunkedWithMore{"/bad", 200,
                             {{"Content-Type", "text/html"}, {"Transfer-Encoding", "chunked"}},
                             "5\r\nhello\r\n0\r\n\r\nHTTP/1.1 204 No Content\r\n\r\n"};
    const TestPage next{"/next", 200, htmlType,
                        "<html><head><title>Next</title></head><body>n</body></html>"};
    struct Case {
        const char* name;
        TestPage bad;
        // Connections the server accepted for both fetches.
        int connections;
        // The late bytes come while the connection sits idle, and "/next"
        // loses its HEAD on it, which goes out again; on a busy machine they
        // may come before libcurl has taken the answer, and close it instead.
        bool mayLoseHead;
    };
    const Case cases[] = {
        {"clean answers share one connection", {"/bad", 200, htmlType, html}, 1, false},
        {"body past its Content-Length in the same read", overrun, 2, false},
        {"body past its Content-Length arriving while idle", lateOverrun, 2, true},
        {"HEAD answered with a body", headWithBody, 2, false},
        {"HEAD answered with a body arriving while idle", imageHeadWithLateBody, 2, true},
        {"bytes after the last chunk", chunkedWithMore, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpTestServer server({c.bad, next}, true);
        CFetchSlot slot;
        Fetch(slot, server.Url("/bad"));
        EXPECT_FALSE(slot.m_abort);
        EXPECT_EQ(slot.m_statusCode, 200);
        // Long after a late tail has come, however busy the machine: it must
        // find the connection idle, not the next request under way.
        std::this_thread::sleep_for(200ms);
        Fetch(slot, server.Url("/next"));
        EXPECT_FALSE(slot.m_abort);
        EXPECT_EQ(slot.m_errorCount, 0);
        EXPECT_EQ(slot.m_statusCode, 200);
        EXPECT_EQ(slot.m_statusText, L"HTTP/1.1 200 OK");
        EXPECT_EQ(slot.m_title, L"Next");
        EXPECT_EQ(slot.m_pageText, Utf8ToWide(next.body));
        const std::vector<std::string> methods = server.MethodsFor("/next");
        if (c.mayLoseHead && methods.size() == 3) {
            EXPECT_EQ(methods, (std::vector<std::string>{"HEAD", "HEAD", "GET"}));
        } else {
            EXPECT_EQ(methods, (std::vector<std::string>{"HEAD", "GET"}));
        }
        EXPECT_EQ(server.ConnectionCount(), c.connections);
    }
}

// A request that a connection kept from an earlier fetch loses before any
// byte of its answer came (the server closed it meanwhile) goes out once more
// on a new connection, and no failure is counted. On a new connection the
// same loss is a request without response.
TEST_F(FetchSlotTest, RequestLostOnAKeptConnectionIsSentAgain) {
    const std::vector<std::pair<std::string, std::string>> imageType = {
        {"Content-Type", "image/png"}};
    for (const bool kept : {true, false}) {
        SCOPED_TRACE(kept ? "on a kept connection" : "on a new connection");
        HttpTestServer server({{"/first", 200, imageType, "1"},
                               {"/second", 200, imageType, "2", "", false, TestPageMode::kDrop, 1},
                               {"/second", 200, imageType, "22"}},
                              true);
        CFetchSlot slot;
        if (kept) Fetch(slot, server.Url("/first"));
        Fetch(slot, server.Url("/second"));
        // The lost request, then the one sent again.
        EXPECT_EQ(server.MethodsFor("/second").size(), kept ? 2u : 1u);
        EXPECT_EQ(slot.m_abort, !kept);
        EXPECT_EQ(slot.m_errorCount, kept ? 0 : 1);
        EXPECT_EQ(slot.m_statusCode, kept ? 200 : 0);
        EXPECT_EQ(slot.m_size, kept ? 2 : 0);
        EXPECT_EQ(server.ConnectionCount(), kept ? 2 : 1);
    }
}

}  // namespace
