#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

// How the server treats a request for a page.
enum class TestPageMode {
    kAnswer,   // the whole response at once
    kHang,     // reads the request and never answers
    kStall,    // sends the head, then nothing more
    kDribble,  // sends the head, then the body a piece at a time
    kLateTail,  // sends all but the last dribbleBytes bytes, the rest after dribblePause
    kEndless,   // sends a chunked head, then a chunk of dribbleBytes every dribblePause for ever
    kDrop,      // reads the request and closes the connection unanswered
};

// One entry of a test site. The first entry whose path (and method, when one is
// given) matches a request answers it; "{{port}}" and "{{base}}" in the body and
// in header values become the server's port and "http://127.0.0.1:port".
struct TestPage {
    std::string path{};
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers{};
    std::string body{};
    // Only requests with this method match; empty: any method.
    std::string method{};
    // Sent gzip-encoded when the request accepts gzip.
    bool gzip = false;
    TestPageMode mode = TestPageMode::kAnswer;
    // The entry answers only its first this many requests; 0: every request.
    int uses = 0;
    // kDribble sends this many body bytes at a time, with this pause before each piece.
    size_t dribbleBytes = 1;
    std::chrono::milliseconds dribblePause{100};
    // A HEAD request gets the body too.
    bool bodyOnHead = false;
    // On a kept connection, afterAnswerPause after a whole answer of kAnswer:
    // these bytes go out, or with closeAfterAnswer the connection is closed
    // without a word, whatever the client sent meanwhile.
    std::string tailAfterAnswer{};
    bool closeAfterAnswer = false;
    std::chrono::milliseconds afterAnswerPause{10};
    // The text after the status code in the status line; none: the usual phrase.
    std::optional<std::string> reason{};
};

// One request as the server received it.
struct TestRequest {
    std::string method;
    std::string path;
    std::string version;
    std::vector<std::pair<std::string, std::string>> headers;
    std::chrono::steady_clock::time_point time;

    // Value of the first header of that name, any letter case; empty when absent.
    std::string Header(std::string_view name) const;
    bool HasHeader(std::string_view name) const;
};

// A small HTTP/1.1 server on 127.0.0.1 (a free port) serving a site declared as
// a table of pages; paths not in the table get a 404. Every response carries
// Content-Length (unless the page declares its own, or Transfer-Encoding) and
// "Connection: close", and the connection is closed after it; with keepAlive
// the response says nothing of the connection, which then serves the next
// request (after kAnswer and kLateTail). HEAD gets the head without the body.
// Each connection runs on its own thread; every request is logged.
class HttpTestServer {
public:
    explicit HttpTestServer(std::vector<TestPage> site, bool keepAlive = false);
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    int Port() const { return m_port; }
    // "http://127.0.0.1:port"
    std::string Base() const;
    // The full address of a path on this server, as the crawler's wide text.
    std::wstring Url(std::string_view path) const;

    // Every request so far, in the order they arrived.
    std::vector<TestRequest> Requests() const;
    // The requests for one path.
    std::vector<TestRequest> RequestsFor(std::string_view path) const;
    // The methods of the requests for one path, in order.
    std::vector<std::string> MethodsFor(std::string_view path) const;
    // Connections accepted so far.
    int ConnectionCount() const { return m_connections; }
    // Waits until at least count requests have arrived; false on time-out.
    bool WaitForRequests(size_t count, std::chrono::milliseconds timeout) const;

private:
    void AcceptLoop();
    void Serve(int socket);
    const TestPage* FindPage(const TestRequest& request);
    // Sleeps, ending early when the server stops; false when it stops.
    bool SleepUnlessStopping(std::chrono::milliseconds duration);

    // Answers one request read from the connection; false when the connection ends.
    bool Answer(int socket, const TestRequest& request);

    std::vector<TestPage> m_site;
    bool m_keepAlive = false;
    std::vector<std::string> m_gzipBodies;
    std::vector<int> m_usesLeft;
    int m_listenSocket = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_connections{0};
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<TestRequest> m_requests;
    std::vector<std::thread> m_connectionThreads;
    std::thread m_acceptThread;
};

// A socket listening on 127.0.0.1 at a free port, which goes to port (0 when
// listening failed).
int ListenOnLoopback(int backlog, int& port);

// A port on 127.0.0.1 on which nothing listens.
int ClosedPort();

// The bytes gzip-compressed.
std::string GzipCompress(std::string_view bytes);

// The text followed by fillBytes copies of fill, gzip-compressed without ever
// holding the whole text: a small body that decodes to hundreds of megabytes.
std::string GzipCompressFilled(std::string_view text, char fill, size_t fillBytes);
