#pragma once

#include <curl/curl.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/http_share.h"
#include "platform/memory_budget.h"
#include "platform/text_decode.h"

// Prepares libcurl for the whole process. Start-up calls it before any thread
// runs; every client and cookie jar calls it too, so it is safe from any thread.
// False when libcurl cannot be set up.
bool InitializeHttp();

// Whether a request got a response. Any status code, 4xx and 5xx included, is one.
enum class HttpOutcome { kResponse, kNoResponse };

// The outcome of a finished transfer. bodyCut: one of our own limits (the
// body's size, the time one request may take) ended it after the status line
// of its response had come, so it had its response already.
HttpOutcome OutcomeOfTransfer(CURLcode code, bool bodyCut);

// Longest time one request may take, so that a trickling server cannot hold a worker.
constexpr int kRequestTimeLimitSeconds = 300;

// One response as received.
struct CHttpResponse {
    int m_statusCode = 0;
    // The status line without its line end, e.g. "HTTP/1.1 200 OK".
    std::string m_statusLine;
    // Header fields in the order received, values trimmed.
    std::vector<std::pair<std::string, std::string>> m_headers;
    // The body after content decoding (gzip); empty when the limit was reached.
    std::string m_body;
    // The body was cut: it outgrew the size limit, or the request outlasted its time limit.
    bool m_bodyLimitReached = false;

    // Value of the first header field of that name, any letter case; empty when absent.
    std::string Header(std::string_view name) const;
    // Content length the response declares; 0 when it declares none.
    int64_t DeclaredLength() const;
};

// The settings of one client.
struct CHttpOptions {
    std::string m_userAgent;
    // Connect time-out and the longest silence while waiting for data.
    int m_timeoutSeconds = 5;
    // Longest time one request may take; an answer it cuts short keeps its status.
    int m_overallTimeoutSeconds = kRequestTimeLimitSeconds;
    // Asked at least every 20 ms while a request is under way; true ends it without response.
    std::function<bool()> m_isAborted;
    // Where cookies are kept and taken from and TLS sessions resumed; none:
    // cookies are neither kept nor sent, and every connection starts afresh.
    CHttpShare* m_share = nullptr;
    // The certificates trusted; none: the system's trust store.
    const CTrustStore* m_trustStore = nullptr;
    // Takes the proxy the environment names (http_proxy, https_proxy, no_proxy);
    // otherwise requests go straight to the server.
    bool m_useSystemProxy = false;
};

// Owns one libcurl multi handle: the connection of one client.
class CCurlMulti {
public:
    CCurlMulti();
    ~CCurlMulti();
    CCurlMulti(const CCurlMulti&) = delete;
    CCurlMulti& operator=(const CCurlMulti&) = delete;
    CURLM* Get() const { return m_handle; }

private:
    CURLM* m_handle = nullptr;
};

// Owns one libcurl easy handle and its request header list.
class CCurlEasy {
public:
    CCurlEasy();
    ~CCurlEasy();
    CCurlEasy(const CCurlEasy&) = delete;
    CCurlEasy& operator=(const CCurlEasy&) = delete;

    CURL* Get() const { return m_handle; }
    // Adds a request header line; the list lives as long as the handle.
    bool AddHeader(const char* line);
    curl_slist* Headers() const { return m_headers; }

private:
    CURL* m_handle = nullptr;
    curl_slist* m_headers = nullptr;
};

// An easy handle with every setting the options give and that is the same for
// all requests of a client; none when libcurl gives no handle or refuses one.
std::unique_ptr<CCurlEasy> MakeClientHandle(const CHttpOptions& options);

// One request on an easy handle: its callbacks fill the response, hold the body
// back while it is ahead of the receive limit or waits for room, and note when
// the server last sent something. Whoever drives the transfer (the client's
// own wait, or a loop that drives many) asks it between turns, at least every
// 20 ms, whether it must end and whether held-back data may go on.
class CHttpRequest {
public:
    using Clock = std::chrono::steady_clock;

    CHttpRequest() = default;
    CHttpRequest(const CHttpRequest&) = delete;
    CHttpRequest& operator=(const CHttpRequest&) = delete;

    // Sets the URL and the method on the handle and points its callbacks here.
    // With a hold, the body takes room in it as it comes and waits while there
    // is none. With freshConnection the request goes out on a new connection.
    bool Prepare(CURL* handle, const std::string& url, bool head, CMemoryHold* bodyHold,
                 const std::function<bool()>* isAborted, bool freshConnection = false);
    // True when the transfer must end now, with its code in result: aborted,
    // ended by the data a resume handed over, or the server silent for longer
    // than idleLimit after the request went out (until then the connect
    // time-out applies). lastLook is when the driver last read every socket
    // that had data: the server was silent only until then, since the driver
    // may have been busy with other transfers after it.
    bool MustEnd(std::chrono::seconds idleLimit, Clock::time_point lastLook, CURLcode& result);
    // Lets held-back data go on when it may; true when it did. The data is
    // handed over at once and may end the transfer: MustEnd then says so.
    bool ResumeIfAllowed();
    // The response of the transfer that ended with result (its handle already
    // out of the multi handle); nothing when no response came. A transfer that
    // the time limit ended after its status line is that response with its body
    // cut, as one cut at the size limit; one ended by the server's silence got
    // no response. The easy handle serves the next request only after a
    // transfer that ran to its end: one that was stopped may leave state behind
    // (held-back data), so it is dropped.
    std::optional<CHttpResponse> Finish(CURLcode result, std::unique_ptr<CCurlEasy>& easy);
    // Whether the transfer that ended with result was lost on a connection
    // kept from an earlier request before its answer began: the server had
    // closed the connection, or bytes it sent after an earlier answer stood
    // where this answer should begin. Such a request is sent once more on a
    // new connection (Prepare with freshConnection), as browsers do, and is no
    // failure. libcurl resends such requests itself only a few times in the
    // life of a handle; this holds for every request. Asked before Finish.
    bool IsLostOnKeptConnection(CURLcode result) const;
    CURL* Handle() const { return m_handle; }

private:
    static size_t OnHeaderLine(char* data, size_t size, size_t count, void* user);
    static size_t OnBodyData(char* data, size_t size, size_t count, void* user);
    static int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
    static int OnRequestGoingOut(void* user, char*, char*, int, int);
    bool IsAheadOfReceiveLimit() const;
    bool IsAborted() const { return m_isAborted && *m_isAborted && (*m_isAborted)(); }

    CHttpResponse m_response;
    CURL* m_handle = nullptr;
    Clock::time_point m_start;
    Clock::time_point m_lastActivity;
    bool m_requestSent = false;
    // The status line of a final (not 1xx) response has come.
    bool m_statusSeen = false;
    // libcurl took something the server sent as the start of an answer.
    bool m_answerBegun = false;
    bool m_freshConnection = false;
    // The server was silent for longer than the idle limit.
    bool m_silent = false;
    bool m_head = false;
    // libcurl's report of bytes past the answer's end is on (see OnHeaderLine).
    bool m_excessReportOn = false;
    // Delivery is held back while the transfer is ahead of the receive limit,
    // or while the body waits for room in its hold (m_roomWanted bytes).
    bool m_paused = false;
    CMemoryHold* m_bodyHold = nullptr;
    size_t m_roomWanted = 0;
    // What handing over the held-back data gave; not CURLE_OK ends the transfer.
    CURLcode m_resumeResult = CURLE_OK;
    const std::function<bool()>* m_isAborted = nullptr;
};

// HTTP/1.1 client over libcurl for http and https URLs only: redirects are not
// followed, certificates are verified against the trust store, gzip bodies are
// decoded, 64 KiB per second each way, at most one connection, closed when the
// client is destroyed.
class CHttpClient {
public:
    explicit CHttpClient(CHttpOptions options);

    // A HEAD request; nothing when no response came.
    std::optional<CHttpResponse> Head(const std::string& url);
    // A GET request, body read in full; nothing when no response came. With a
    // hold, the body takes room in it as it comes and waits while there is none.
    std::optional<CHttpResponse> Get(const std::string& url, CMemoryHold* bodyHold = nullptr);

    // Bodies beyond this size are not kept.
    static constexpr size_t kBodyLimit = 32 * 1024 * 1024;
    static constexpr curl_off_t kBytesPerSecond = 65536;

private:
    std::optional<CHttpResponse> Perform(const std::string& url, bool head,
                                         CMemoryHold* bodyHold = nullptr);

    // The easy handle with the client's settings, made by its first request and
    // kept for the next ones; none until then.
    CCurlEasy* ReadyEasyHandle();

    CHttpOptions m_options;
    CCurlMulti m_multi;
    std::unique_ptr<CCurlEasy> m_easy;
};
