/*
 * Tests the HTTP layer built on libcurl. The unit tests cover how a curl result maps to a response
 * or to none, how a charset is read from Content-Type and bytes are decoded, and how headers and
 * the declared length are looked up. The client tests run CHttpClient against local test servers
 * and inspect what each server received. They cover request headers and version, reuse of one
 * client across requests and after an abort, resending on a lost kept connection, gzip, redirects
 * that are not followed, escaping of the request target, and cookies that pass only through a
 * shared CHttpShare. They also cover refusal of non-HTTP schemes, certificate checks, idle and
 * overall time limits, the body size limit, abort latency, the receive rate limit and waiting for
 * room in a CMemoryHold. Timing tests use a steady clock with wide margins.
 */
#include "platform/http_client.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "platform/unicode.h"
#include "tests/http_test_server.h"
#include "tests/milliseconds.h"
#include "tests/test_folder.h"
#include "tests/tls_test_server.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Gives every test a fixed user agent that the server-side checks compare with, a 5-second idle
// limit and an optional abort callback. An empty std::function is the default for tests that never
// abort.
CHttpOptions Options(std::function<bool()> isAborted = {}) {
    CHttpOptions options;
    options.m_userAgent = "QuillmereTest/1.0";
    options.m_timeoutSeconds = 5;
    options.m_isAborted = std::move(isAborted);
    return options;
}

// A transfer is a response when curl completed, or when the client's own body limit or time limit
// cut it after the status line, which bodyLimitReached marks. The same codes without that mark,
// and every other error, mean no response.
TEST(HttpOutcomeTest, OnlyACompletedTransferOrOneOurLimitsCutIsAResponse) {
    struct Case {
        const char* name;
        CURLcode code;
        bool bodyLimitReached;
        HttpOutcome expected;
    };
    const Case cases[] = {
        {"completed", CURLE_OK, false, HttpOutcome::kResponse},
        {"stopped at the body limit", CURLE_WRITE_ERROR, true, HttpOutcome::kResponse},
        {"stopped by the time limit after the status line", CURLE_OPERATION_TIMEDOUT, true,
         HttpOutcome::kResponse},
        {"write error of its own", CURLE_WRITE_ERROR, false, HttpOutcome::kNoResponse},
        {"name not resolved", CURLE_COULDNT_RESOLVE_HOST, false, HttpOutcome::kNoResponse},
        {"connection refused", CURLE_COULDNT_CONNECT, false, HttpOutcome::kNoResponse},
        {"time-out", CURLE_OPERATION_TIMEDOUT, false, HttpOutcome::kNoResponse},
        {"certificate not trusted", CURLE_PEER_FAILED_VERIFICATION, false,
         HttpOutcome::kNoResponse},
        {"scheme not allowed", CURLE_UNSUPPORTED_PROTOCOL, false, HttpOutcome::kNoResponse},
        {"aborted", CURLE_ABORTED_BY_CALLBACK, false, HttpOutcome::kNoResponse},
        {"connection dropped mid-body", CURLE_PARTIAL_FILE, false, HttpOutcome::kNoResponse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OutcomeOfTransfer(c.code, c.bodyLimitReached), c.expected);
    }
}

// The parameter name matches in any case, quotes around the value are removed and trailing blanks
// dropped. It must follow a ";": "text/charset=utf-8" has no parameter and gives "".
TEST(HttpCharsetTest, CharsetParameterOfContentType) {
    struct Case {
        const char* name;
        const char* contentType;
        const char* expected;
    };
    const Case cases[] = {
        {"plain", "text/html; charset=UTF-8", "UTF-8"},
        {"no blank, any case", "text/html;CharSet=iso-8859-1", "iso-8859-1"},
        {"quoted", "text/html; charset=\"windows-1252\"", "windows-1252"},
        {"after another parameter", "text/css; q=1; charset=utf-8 ", "utf-8"},
        {"none", "text/html", ""},
        {"not a parameter", "text/charset=utf-8", ""},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CharsetOfContentType(c.contentType), c.expected);
    }
}

// A known declared charset wins even over bytes that are valid UTF-8, so "\xC3\xA9" under
// iso-8859-1 gives two characters. An unknown or odd name counts as no declaration. Then comes a
// byte-order mark, then valid UTF-8, and finally windows-1252: "caf\xE9" is not UTF-8, so it is
// read as windows-1252.
TEST(HttpCharsetTest, DecodesByDeclaredCharsetElseByteOrderMarkElseUtf8ElseWindows1252) {
    struct Case {
        const char* name;
        std::string charset;
        std::string bytes;
        std::wstring expected;
    };
    const Case cases[] = {
        {"declared iso-8859-1", "iso-8859-1", "caf\xE9", L"caf\u00E9"},
        {"declared windows-1252", "windows-1252", "\x93hi\x94 \x80", L"\u201Chi\u201D \u20AC"},
        {"declared utf-8", "UTF-8", "caf\xC3\xA9", L"caf\u00E9"},
        {"declared utf-8 drops its byte-order mark", "utf-8", "\xEF\xBB\xBFok", L"ok"},
        {"declared utf-8, bad byte", "utf-8", "a\xFF-b", L"a\uFFFD-b"},
        {"declared wins over a valid utf-8 look", "iso-8859-1", "\xC3\xA9", L"\u00C3\u00A9"},
        {"declared shift_jis", "shift_jis", "\x93\xFA\x96\x7B", L"\u65E5\u672C"},
        {"unknown charset falls back", "x-no-such-charset", "caf\xC3\xA9", L"caf\u00E9"},
        {"odd charset name falls back", "../../etc", "caf\xE9", L"caf\u00E9"},
        {"none, utf-8 byte-order mark", "", "\xEF\xBB\xBF-caf\xC3\xA9", L"-caf\u00E9"},
        {"none, utf-16le byte-order mark", "", std::string("\xFF\xFEh\0i\0", 6), L"hi"},
        {"none, utf-16be byte-order mark", "", std::string("\xFE\xFF\0h\0i", 6), L"hi"},
        {"none, valid utf-8", "", "\xF0\x9F\x98\x80 caf\xC3\xA9", L"\U0001F600 caf\u00E9"},
        {"none, not utf-8: windows-1252", "", "caf\xE9 \x80", L"caf\u00E9 \u20AC"},
        // Five bytes have no character in windows-1252.
        {"none, byte undefined in windows-1252", "", "a\x81", L"a\uFFFD"},
        {"empty", "", "", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeText(c.bytes, c.charset), c.expected);
    }
}

// Names match in any case, and with repeated names the first entry wins ("a=1" before "b=2"). A
// missing header gives "".
TEST(HttpResponseTest, HeaderLookupAndDeclaredLength) {
    CHttpResponse response;
    response.m_headers = {{"content-length", "42"}, {"Set-Cookie", "a=1"}, {"set-cookie", "b=2"}};
    EXPECT_EQ(response.Header("Content-Length"), "42");
    EXPECT_EQ(response.Header("SET-COOKIE"), "a=1");
    EXPECT_EQ(response.Header("Location"), "");
    EXPECT_EQ(response.DeclaredLength(), 42);
    struct Case {
        const char* name;
        const char* value;
        int64_t expected;
    };
    // The length is read as a 64-bit value, so 5000000000 passes intact. A negative, non-numeric
    // or partly numeric value gives 0, as does a missing header.
    const Case cases[] = {
        {"large", "5000000000", 5000000000LL},
        {"negative", "-1", 0},
        {"not a number", "abc", 0},
        {"trailing junk", "12x", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        response.m_headers = {{"Content-Length", c.value}};
        EXPECT_EQ(response.DeclaredLength(), c.expected);
    }
    response.m_headers.clear();
    EXPECT_EQ(response.DeclaredLength(), 0);
}

// One client sends a HEAD and then a GET for the same page. Header values come back trimmed, "
// spaced " as "spaced". Each request must be HTTP/1.1 with the test user agent, offer gzip, name
// the host with its port and carry no Connection header.
TEST(HttpClientTest, HeadAndGetOverHttp11WithoutConnectionHeader) {
    HttpTestServer server(
        {{"/page", 200, {{"Content-Type", "text/html"}, {"X-Extra", " spaced "}}, "<p>hi</p>"}});
    CHttpClient client(Options());

    const auto head = client.Head(server.Base() + "/page");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->m_statusCode, 200);
    EXPECT_EQ(head->m_statusLine, "HTTP/1.1 200 OK");
    EXPECT_EQ(head->Header("content-type"), "text/html");
    EXPECT_EQ(head->Header("X-Extra"), "spaced");
    // The HEAD answer still declares the length of the nine-byte body "<p>hi</p>", while m_body
    // stays empty.
    EXPECT_EQ(head->DeclaredLength(), 9);
    EXPECT_EQ(head->m_body, "");

    const auto get = client.Get(server.Base() + "/page");
    ASSERT_TRUE(get);
    EXPECT_EQ(get->m_statusCode, 200);
    EXPECT_EQ(get->m_body, "<p>hi</p>");
    EXPECT_FALSE(get->m_bodyLimitReached);

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "HEAD");
    EXPECT_EQ(requests[1].method, "GET");
    for (const TestRequest& request : requests) {
        EXPECT_EQ(request.version, "HTTP/1.1");
        EXPECT_EQ(request.Header("User-Agent"), "QuillmereTest/1.0");
        EXPECT_FALSE(request.HasHeader("Connection"));
        EXPECT_NE(request.Header("Accept-Encoding").find("gzip"), std::string::npos);
        EXPECT_EQ(request.Header("Host"), "127.0.0.1:" + std::to_string(server.Port()));
    }
}

// A client keeps its connection settings from request to request: whatever
// came before, each request goes out as a first one would.
TEST(HttpClientTest, EachRequestOfAClientGoesOutAsTheFirstWould) {
    HttpTestServer server(
        {{"/page", 200, {{"Content-Type", "text/html"}}, "<p>hi</p>"},
         {"/hang", 200, {}, "", "", false, TestPageMode::kHang}});
    std::atomic<bool> abort{false};
    CHttpClient client(Options([&] { return abort.load(); }));

    ASSERT_TRUE(client.Get(server.Base() + "/page"));
    const auto head = client.Head(server.Base() + "/page");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->m_body, "");
    // The aborter waits until the server has seen the third request, the GET of /hang, and only
    // then raises the flag, so that Get returns no response. The flag is lowered before the last
    // GET, which must then succeed normally.
    std::thread aborter([&] {
        ASSERT_TRUE(server.WaitForRequests(3, 5s));
        abort = true;
    });
    EXPECT_FALSE(client.Get(server.Base() + "/hang"));
    aborter.join();
    abort = false;
    const auto get = client.Get(server.Base() + "/page");
    ASSERT_TRUE(get);
    EXPECT_EQ(get->m_statusCode, 200);
    EXPECT_EQ(get->m_body, "<p>hi</p>");

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 4u);
    const std::vector<std::string> methods = {"GET", "HEAD", "GET", "GET"};
    auto headerNames = [](const TestRequest& request) {
        std::vector<std::string> names;
        for (const auto& [name, value] : request.headers) names.push_back(name);
        return names;
    };
    for (size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(requests[i].method, methods[i]);
        // Each request must carry the same header names, in the same order, as the first GET. So
        // neither the HEAD nor the aborted transfer may leave settings behind on the client.
        EXPECT_EQ(headerNames(requests[i]), headerNames(requests[0]));
        EXPECT_EQ(requests[i].Header("User-Agent"), "QuillmereTest/1.0");
        EXPECT_FALSE(requests[i].HasHeader("Connection"));
    }
}

// A request lost on a kept connection before its answer began goes out once
// more on a new connection, however often that happened before on the client;
// lost on a new connection, it got no response.
TEST(HttpClientTest, RequestLostOnAKeptConnectionIsSentAgainEveryTime) {
    TestPage page{"/page", 200, {{"Content-Type", "text/html"}}, "<p>hi</p>"};
    page.closeAfterAnswer = true;
    page.afterAnswerPause = 1ms;
    // The server closes each connection 1 ms after answering, so a request sent right after on the
    // same connection finds it closing.
    HttpTestServer server({page}, true);
    CHttpClient client(Options());
    // Twelve rounds check that the resend happens each time on the same client, not just on the
    // first loss.
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(client.Head(server.Base() + "/page"));
        // Sent at once: the server closes the connection without reading it.
        const auto get = client.Get(server.Base() + "/page");
        ASSERT_TRUE(get);
        EXPECT_EQ(get->m_body, "<p>hi</p>");
    }

    // Here the connection is new and the server drops it, so the client must give up without
    // retrying: exactly one request reaches the server.
    HttpTestServer dropping({{"/drop", 200, {}, "", "", false, TestPageMode::kDrop}}, true);
    EXPECT_FALSE(client.Get(dropping.Base() + "/drop"));
    EXPECT_EQ(dropping.Requests().size(), 1u);
}

TEST(HttpClientTest, ErrorStatusesAreResponses) {
    HttpTestServer server(
        {{"/gone", 404, {{"Content-Type", "text/html"}}, "gone"}, {"/broken", 500, {}, "oops"}});
    CHttpClient client(Options());
    const auto missing = client.Get(server.Base() + "/gone");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->m_statusCode, 404);
    EXPECT_EQ(missing->m_statusLine, "HTTP/1.1 404 Not Found");
    EXPECT_EQ(missing->m_body, "gone");
    const auto broken = client.Head(server.Base() + "/broken");
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->m_statusCode, 500);
}

TEST(HttpClientTest, GzipBodyIsDecoded) {
    const std::string body(5000, 'x');
    HttpTestServer server({{"/z", 200, {{"Content-Type", "text/plain"}}, body, "", true}});
    CHttpClient client(Options());
    const auto response = client.Get(server.Base() + "/z");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->Header("Content-Encoding"), "gzip");
    // DeclaredLength reports the compressed Content-Length, well under the 5000 bytes, while
    // m_body holds the decoded text.
    EXPECT_LT(response->DeclaredLength(), 1000) << "the server sent it compressed";
    EXPECT_EQ(response->m_body, body);
}

// The server fills {{base}} in the Location with its own address. The client returns the 302 as it
// came, and /new is never requested.
TEST(HttpClientTest, RedirectIsNotFollowed) {
    HttpTestServer server(
        {{"/old", 302, {{"Location", "{{base}}/new"}}, ""}, {"/new", 200, {}, "new"}});
    CHttpClient client(Options());
    const auto response = client.Get(server.Base() + "/old");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->m_statusCode, 302);
    EXPECT_EQ(response->Header("Location"), server.Base() + "/new");
    EXPECT_TRUE(server.RequestsFor("/new").empty());
}

// The request line carries what headless Chromium sends for the same address.
TEST(HttpClientTest, AddressGoesOutEscapedAsBrowsersSendIt) {
    struct Case {
        const char* name;
        std::string path;
        std::string sent;
    };
    const Case cases[] = {
        {"blank", "/my page.html", "/my%20page.html"},
        {"letters past ASCII in path and query", "/\xC3\xBC.html?\xC3\xBC=\xD1\x91",
         "/%C3%BC.html?%C3%BC=%D1%91"},
        {"form feed and DEL", "/f\fx\x7F.html?q\fr", "/f%0Cx%7F.html?q%0Cr"},
        {"escapes kept as written", "/a%2fb%C3%BC?%26", "/a%2fb%C3%BC?%26"},
    };
    // Each page is registered under the escaped path only, so an "ok" body proves the request line
    // carried exactly that form. Blanks, form feed, DEL and bytes past ASCII become upper-case
    // percent escapes, while existing escapes, even lower-case "%2f", stay as written.
    std::vector<TestPage> site;
    for (const Case& c : cases)
        site.push_back({c.sent, 200, {}, "ok"});
    HttpTestServer server(site);
    CHttpClient client(Options());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto response = client.Get(server.Base() + c.path);
        ASSERT_TRUE(response);
        EXPECT_EQ(response->m_body, "ok");
        EXPECT_EQ(server.MethodsFor(c.sent), std::vector<std::string>{"GET"});
    }
}

// Three clients: first and second share the jar, withoutJar has none.
TEST(HttpClientTest, CookiesGoBackThroughTheShareOnly) {
    HttpTestServer server(
        {{"/set", 200, {{"Set-Cookie", "session=abc; Path=/"}}, ""}, {"/check", 200, {}, ""}});
    CHttpShare jar;
    CHttpOptions withJar = Options();
    withJar.m_share = &jar;
    CHttpClient first(withJar);
    CHttpClient second(withJar);
    CHttpClient withoutJar(Options());

    // Order matters. second asks before any cookie exists, first sets it, second then sends it,
    // withoutJar sends none, and after ClearCookies second again sends none.
    ASSERT_TRUE(second.Get(server.Base() + "/check"));
    ASSERT_TRUE(first.Get(server.Base() + "/set"));
    ASSERT_TRUE(second.Get(server.Base() + "/check"));
    ASSERT_TRUE(withoutJar.Get(server.Base() + "/check"));
    jar.ClearCookies();
    ASSERT_TRUE(second.Get(server.Base() + "/check"));

    const auto checks = server.RequestsFor("/check");
    ASSERT_EQ(checks.size(), 4u);
    EXPECT_FALSE(checks[0].HasHeader("Cookie")) << "before the cookie was set";
    EXPECT_EQ(checks[1].Header("Cookie"), "session=abc") << "another client of the same jar";
    EXPECT_FALSE(checks[2].HasHeader("Cookie")) << "a client without the jar";
    EXPECT_FALSE(checks[3].HasHeader("Cookie")) << "after ClearCookies";
}

// Notes whether a file is opened while it is watched.
class FileOpenWatch {
public:
    // The inotify descriptor is non-blocking, so WasOpened never waits. The watch reports any open
    // or read of the file from construction on.
    explicit FileOpenWatch(const std::string& path) : m_fd(inotify_init1(IN_NONBLOCK)) {
        inotify_add_watch(m_fd, path.c_str(), IN_OPEN | IN_ACCESS);
    }
    ~FileOpenWatch() { ::close(m_fd); }
    // True when at least one event is queued. The read consumes what it gets, so a later call sees
    // only newer events. With nothing queued the read fails and the result is false.
    bool WasOpened() const {
        char buffer[4096];
        return ::read(m_fd, buffer, sizeof buffer) > 0;
    }

private:
    // Owned by the watch and closed in the destructor.
    int m_fd;
};

// Each URL aims a non-HTTP scheme at a real file or at the listening server. Both Head and Get
// must fail, the file must stay unopened and the server must see no connection. The closing part
// proves the watch does see an open, so its silence above means something.
TEST(HttpClientTest, OnlyHttpAndHttpsAreRequested) {
    TestFolder folder;
    const std::string file = WideToUtf8(folder.Path()) + "secret.html";
    WriteBytes(Utf8ToWide(file), "<html>secret</html>");
    HttpTestServer server({{"/", 200, {}, "listening"}});
    const std::string port = std::to_string(server.Port());
    struct Case {
        const char* name;
        std::string url;
    };
    const Case cases[] = {
        {"file", "file://" + file},
        {"ftp", "ftp://127.0.0.1:" + port + "/"},
        {"gopher", "gopher://127.0.0.1:" + port + "/"},
        {"dict", "dict://127.0.0.1:" + port + "/word"},
        {"telnet", "telnet://127.0.0.1:" + port},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileOpenWatch watch(file);
        CHttpClient client(Options());
        EXPECT_FALSE(client.Head(c.url));
        EXPECT_FALSE(client.Get(c.url));
        EXPECT_FALSE(watch.WasOpened());
    }
    EXPECT_EQ(server.ConnectionCount(), 0);
    // The watch itself works: opening the file is seen.
    FileOpenWatch watch(file);
    EXPECT_EQ(ReadBytes(Utf8ToWide(file)), "<html>secret</html>");
    EXPECT_TRUE(watch.WasOpened());
}

TEST(HttpClientTest, UntrustedCertificateGivesNoResponse) {
    SelfSignedTlsServer server;
    CHttpClient client(Options());
    EXPECT_FALSE(client.Get("https://127.0.0.1:" + std::to_string(server.Port()) + "/"));
    // Finish is called before the server's state is read. The TCP connection is accepted, but the
    // TLS handshake fails because the client does not trust the self-signed certificate.
    server.Finish();
    EXPECT_TRUE(server.Accepted()) << "the connection itself was made";
    EXPECT_FALSE(server.HandshakeSucceeded()) << "the client refused the certificate";
}

// kStall never answers. With a 1-second idle limit, Get must fail after about a second; 950 to
// 3000 ms leaves room for scheduling.
TEST(HttpClientTest, SilentServerTimesOutAfterTheIdleTime) {
    HttpTestServer server({{"/stall",
                            200,
                            {{"Content-Type", "text/html"}},
                            "<html>never</html>",
                            "",
                            false,
                            TestPageMode::kStall}});
    CHttpOptions options = Options();
    options.m_timeoutSeconds = 1;
    CHttpClient client(options);
    const auto start = Clock::now();
    EXPECT_FALSE(client.Get(server.Base() + "/stall"));
    const double elapsed = Milliseconds(Clock::now() - start);
    EXPECT_GE(elapsed, 950);
    EXPECT_LT(elapsed, 3000);
}

// A driver busy with other transfers may take the first look at a new request
// long after its start. Until the request went out, that wait is no silence of
// the server, even on a handle whose earlier request did go out; once it went
// out, the same look ends it.
TEST(HttpClientTest, SilenceCountsOnlyFromWhenTheRequestWentOut) {
    HttpTestServer server({{"/page", 200, {{"Content-Type", "text/html"}}, "<html>p</html>"}});
    const std::unique_ptr<CCurlEasy> easy = MakeClientHandle(Options());
    ASSERT_TRUE(easy);
    CHttpRequest request;
    ASSERT_TRUE(request.Prepare(easy->Get(), server.Base() + "/page", true, nullptr, nullptr));
    ASSERT_EQ(curl_easy_perform(easy->Get()), CURLE_OK);

    // The handle has already completed one full request and is now prepared for a second on the
    // same handle.
    ASSERT_TRUE(request.Prepare(easy->Get(), server.Base() + "/page", false, nullptr, nullptr));
    const auto lateLook = CHttpRequest::Clock::now() + 5s;
    CURLcode result = CURLE_OK;
    // Looks 5 s from now, far past the 1-second idle limit, must not end the request while it has
    // not gone out. Asking twice shows that an early look does not start the silence count.
    for (int ask = 0; ask < 2; ++ask) {
        SCOPED_TRACE(ask);
        EXPECT_FALSE(request.MustEnd(1s, lateLook, result)) << "ended before it went out";
    }
    ASSERT_EQ(curl_easy_perform(easy->Get()), CURLE_OK);
    // Once the request has gone out, a look 10 s from now ends it and writes
    // CURLE_OPERATION_TIMEDOUT to result.
    EXPECT_TRUE(request.MustEnd(1s, lateLook + 5s, result));
    EXPECT_EQ(result, CURLE_OPERATION_TIMEDOUT);
}

TEST(HttpClientTest, TricklingAnswerIsCutByTheOverallLimit) {
    // One byte every 100 ms never leaves the connection idle for a second.
    HttpTestServer server({{"/drip",
                            200,
                            {{"Content-Type", "text/html"}},
                            std::string(200, 'x'),
                            "",
                            false,
                            TestPageMode::kDribble}});
    CHttpOptions options = Options();
    options.m_timeoutSeconds = 1;
    // The 1-second idle limit never trips while a byte arrives every 100 ms. The 2-second overall
    // limit cuts the transfer instead, hence the lower bound of 1900 ms.
    options.m_overallTimeoutSeconds = 2;
    CHttpClient client(options);
    const auto start = Clock::now();
    const auto drip = client.Get(server.Base() + "/drip");
    const double elapsed = Milliseconds(Clock::now() - start);
    EXPECT_GE(elapsed, 1900);
    EXPECT_LT(elapsed, 4000);
    // Its status line came: the answer with its body cut, as at the size limit.
    ASSERT_TRUE(drip);
    EXPECT_EQ(drip->m_statusCode, 200);
    EXPECT_TRUE(drip->m_bodyLimitReached);
    EXPECT_EQ(drip->m_body, "");
    EXPECT_EQ(drip->DeclaredLength(), 200);
}

TEST(HttpClientTest, BodyPastTheLimitIsAnsweredButNotKept) {
    // Compressed it is small, so the 64 KiB/s limit does not slow the test.
    const std::string body(CHttpClient::kBodyLimit + 1, ' ');
    HttpTestServer server(
        {{"/big", 200, {{"Content-Type", "text/html"}}, body, "", true},
         {"/exact", 200, {{"Content-Type", "text/html"}}, body.substr(1), "", true}});
    CHttpClient client(Options());

    const auto big = client.Get(server.Base() + "/big");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->m_statusCode, 200);
    EXPECT_TRUE(big->m_bodyLimitReached);
    EXPECT_EQ(big->m_body, "");
    EXPECT_EQ(big->DeclaredLength(), int64_t(GzipCompress(body).size()));

    const auto exact = client.Get(server.Base() + "/exact");
    ASSERT_TRUE(exact);
    EXPECT_FALSE(exact->m_bodyLimitReached);
    EXPECT_EQ(exact->m_body.size(), CHttpClient::kBodyLimit);
}

TEST(HttpClientTest, AbortEndsAWaitingRequestWithin100Milliseconds) {
    HttpTestServer server({{"/hang", 200, {}, "", "", false, TestPageMode::kHang}});
    std::atomic<bool> abort{false};
    Clock::time_point raised;
    // The aborter waits until the request arrives, then 50 ms more so that the client is idle and
    // waiting. It records the time and raises the flag. raised is written on this thread and read
    // only after join.
    std::thread aborter([&] {
        ASSERT_TRUE(server.WaitForRequests(1, 5s));
        std::this_thread::sleep_for(50ms);
        raised = Clock::now();
        abort = true;
    });
    CHttpClient client(Options([&] { return abort.load(); }));
    EXPECT_FALSE(client.Get(server.Base() + "/hang"));
    const auto ended = Clock::now();
    aborter.join();
    const double latency = Milliseconds(ended - raised);
    // The time from raising the flag to Get returning must stay under 100 ms.
    EXPECT_LT(latency, 100);
    std::printf("abort latency of a waiting request: %.1f ms\n", latency);
}

TEST(HttpClientTest, ReceiveIsLimitedTo64KiBPerSecond) {
    struct Case {
        const char* name;
        bool gzip;
        size_t bytes;
        double atLeastMilliseconds;
    };
    const Case cases[] = {
        // 96 KiB, after a first buffer of 16 KiB, take 1.25 s; unlimited a few ms.
        {"plain body", false, 96 * 1024, 1150},
        // The limit counts bytes on the wire: this compresses to a few KiB.
        {"gzip body", true, 1024 * 1024, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string body(c.bytes, 'r');
        // Every seventh byte becomes one of 13 letters, so the body is not a single repeated byte.
        // The gzip body still compresses to a few KiB.
        for (size_t i = 0; i < body.size(); i += 7) body[i] = char('a' + i % 13);
        HttpTestServer server({{"/bulk", 200, {{"Content-Type", "text/plain"}}, body, "", c.gzip}});
        CHttpClient client(Options());
        const auto start = Clock::now();
        const auto response = client.Get(server.Base() + "/bulk");
        const double elapsed = Milliseconds(Clock::now() - start);
        ASSERT_TRUE(response);
        EXPECT_EQ(response->m_body, body);
        EXPECT_GE(elapsed, c.atLeastMilliseconds);
        // Under a second for 1 MiB of text proves the limit counts compressed wire bytes, not
        // decoded ones.
        if (c.gzip) {
            EXPECT_LT(elapsed, 1000);
        }
        std::printf("%s of %zu bytes received in %.0f ms\n", c.name, c.bytes, elapsed);
    }
}

TEST(HttpClientTest, BodyWaitsForRoomInItsHoldAndComesWhole) {
    const std::string body(200000, 'b');
    HttpTestServer server({{"/big", 200, {}, body, "", true}});
    // The budget is 1000 bytes and other, the older hold, takes all of it. The client's hold can
    // get no room until other is released after 150 ms.
    CMemoryBudget budget(1000);
    CMemoryHold other(budget);
    ASSERT_TRUE(other.TryGrowTo(1000));  // older, and the budget is full
    std::thread release([&] {
        std::this_thread::sleep_for(150ms);
        other.Release();
    });
    CMemoryHold hold(budget);
    CHttpClient client(Options());
    const auto start = Clock::now();
    // Get must wait for that room rather than fail or cut the body, so it takes at least 140 ms.
    // Afterwards the test expects the hold to count all 200000 bytes, more than the 1000-byte
    // budget, once the older hold is gone.
    const auto response = client.Get(server.Base() + "/big", &hold);
    release.join();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->m_body, body);
    EXPECT_GE(Milliseconds(Clock::now() - start), 140) << "it waited for the room";
    EXPECT_EQ(hold.Bytes(), body.size());
}

}  // namespace
