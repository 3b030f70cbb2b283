#include "platform/http_client.h"

#include <openssl/ssl.h>

#include <algorithm>
#include <cerrno>
#include <charconv>

#include "platform/text_decode.h"
#include "platform/unicode.h"
#include "platform/url_escape.h"

namespace {

using Clock = std::chrono::steady_clock;

// The abort check must run at least this often while a request waits.
constexpr int kAbortCheckMilliseconds = 20;

// Puts the shared store into a connection's TLS context, in place of the empty
// one libcurl made: the store was loaded once, not for this connection. The
// system's store is loaded by the first TLS connection, so plain HTTP never does.
CURLcode UseTrustStore(CURL*, void* sslContext, void* trustStore) {
    const CTrustStore& trust =
        trustStore ? *static_cast<const CTrustStore*>(trustStore) : SystemTrustStore();
    if (trust.Get()) SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(sslContext), trust.Get());
    return CURLE_OK;
}

template <typename T>
bool SetOption(CURL* handle, CURLoption option, T value) {
    return curl_easy_setopt(handle, option, value) == CURLE_OK;
}

// A response that brought more than it announced leaves its connection in
// doubt. libcurl closes it itself when a body overran its Content-Length in
// the same read, but it only reports, in its verbose text, a HEAD answered
// with a body and bytes after the last chunk, drops what it read of them and
// keeps the connection. Asked from that report, the transfer closes its
// connection when it ends instead. The report is turned on only for the
// answers it may concern (see OnHeaderLine): formatting it costs time.
int CloseConnectionOnExcess(CURL* handle, curl_infotype type, char* text, size_t size, void*) {
    if (type != CURLINFO_TEXT) return 0;
    const std::string_view line(text, size);
    if (line.starts_with("Excess found") || line.starts_with("Leftovers after chunking"))
        curl_easy_setopt(handle, CURLOPT_FORBID_REUSE, 1L);
    return 0;
}

// Every option that is the same for all requests of a client, in one place;
// false when one cannot be set.
bool ConfigureClient(CCurlEasy& easy, const CHttpOptions& options) {
    CURL* h = easy.Get();
    // Removes curl's own Connection header, should it add one: the program sends none.
    if (!easy.AddHeader("Connection:")) return false;
    bool ok = true;
    // Whatever a start address or a link names, only these two are ever requested.
    ok &= SetOption(h, CURLOPT_PROTOCOLS_STR, "http,https");
    ok &= SetOption(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    ok &= SetOption(h, CURLOPT_FOLLOWLOCATION, 0L);
    // Forced so that the status line kept is an HTTP/1.1 one.
    ok &= SetOption(h, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    ok &= SetOption(h, CURLOPT_NOSIGNAL, 1L);
    // Unless asked, requests go straight to the site; an empty proxy stops
    // libcurl from taking one from the environment.
    if (!options.m_useSystemProxy) ok &= SetOption(h, CURLOPT_PROXY, "");
    ok &= SetOption(h, CURLOPT_HTTPHEADER, easy.Headers());
    ok &= SetOption(h, CURLOPT_USERAGENT, options.m_userAgent.c_str());
    // Only gzip is offered; libcurl decodes it.
    ok &= SetOption(h, CURLOPT_ACCEPT_ENCODING, "gzip");
    ok &= SetOption(h, CURLOPT_SSL_VERIFYPEER, 1L);
    ok &= SetOption(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // libcurl would load its CA bundle for every connection; it loads none, and
    // the connection gets the shared store instead. Without one nothing is trusted.
    ok &= SetOption(h, CURLOPT_CAINFO, static_cast<const char*>(nullptr));
    ok &= SetOption(h, CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    ok &= SetOption(h, CURLOPT_SSL_CTX_FUNCTION, UseTrustStore);
    ok &= SetOption(h, CURLOPT_SSL_CTX_DATA,
                    const_cast<void*>(static_cast<const void*>(options.m_trustStore)));
    // Name resolution puts IPv6 addresses first when the host can reach IPv6, and
    // libcurl's happy eyeballs tries that family first, IPv4 200 ms later.
    ok &= SetOption(h, CURLOPT_IPRESOLVE, long(CURL_IPRESOLVE_WHATEVER));
    ok &= SetOption(h, CURLOPT_CONNECTTIMEOUT, long(options.m_timeoutSeconds));
    ok &= SetOption(h, CURLOPT_TIMEOUT, long(options.m_overallTimeoutSeconds));
    ok &= SetOption(h, CURLOPT_MAX_SEND_SPEED_LARGE, CHttpClient::kBytesPerSecond);
    if (options.m_share) {
        // The share first: the cookie engine then works on the shared cookies.
        ok &= SetOption(h, CURLOPT_SHARE, options.m_share->Get());
        ok &= SetOption(h, CURLOPT_COOKIEFILE, "");
    }
    ok &= SetOption(h, CURLOPT_NOPROGRESS, 0L);
    ok &= SetOption(h, CURLOPT_DEBUGFUNCTION, CloseConnectionOnExcess);
    return ok;
}

// The code of a status line such as "HTTP/1.1 200 OK"; 0 when it has none.
int StatusCodeOfLine(std::string_view line) {
    const size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return 0;
    const std::string_view digits = line.substr(blank + 1, 3);
    int code = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
    if (error != std::errc() || end != digits.data() + digits.size()) return 0;
    return code;
}

// The address as a browser puts it in the request line: after the host, a
// blank, a control character and each byte past ASCII escaped as "%XX" with
// capital digits (libcurl would send a query's bytes raw, and write a path's
// escapes in small letters). The host stays for libcurl to map.
std::string EscapeForRequest(const std::string& url) {
    const size_t scheme = url.find("://");
    const size_t pathStart = scheme == std::string::npos
                                 ? 0
                                 : std::min(url.find_first_of("/?#", scheme + 3), url.size());
    std::string escaped(url, 0, pathStart);
    escaped.reserve(url.size());
    for (size_t i = pathStart; i < url.size(); ++i) {
        const auto byte = static_cast<unsigned char>(url[i]);
        if (byte <= 0x20 || byte >= 0x7F) {
            AppendPercentEscape(escaped, byte);
        } else {
            escaped += url[i];
        }
    }
    return escaped;
}

// Drives a transfer that is in the multi handle to its end and gives its result.
// Our own loop rather than curl_easy_perform: libcurl calls the progress function
// only about once a second while a server is silent, and an abort must be seen
// within 20 ms.
CURLcode RunTransfer(CURLM* multi, CHttpRequest& request, std::chrono::seconds idleLimit) {
    while (true) {
        int running = 0;
        const Clock::time_point look = Clock::now();
        if (curl_multi_perform(multi, &running) != CURLM_OK) return CURLE_FAILED_INIT;
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == request.Handle()) {
                return message->data.result;
            }
        }
        CURLcode result = CURLE_OK;
        if (request.MustEnd(idleLimit, look, result))
            return result;
        if (request.ResumeIfAllowed()) continue;
        if (curl_multi_poll(multi, nullptr, 0, kAbortCheckMilliseconds, nullptr) != CURLM_OK) {
            return CURLE_FAILED_INIT;
        }
    }
}

}  // namespace

bool InitializeHttp() {
    static const bool initialized = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return initialized;
}

HttpOutcome OutcomeOfTransfer(CURLcode code, bool bodyCut) {
    if (code == CURLE_OK) return HttpOutcome::kResponse;
    // Ended by the body's size limit, or by the time limit once the status line had come.
    if (bodyCut && (code == CURLE_WRITE_ERROR || code == CURLE_OPERATION_TIMEDOUT))
        return HttpOutcome::kResponse;
    // Name resolution, connection, TLS, time-out, abort, an unsupported scheme:
    // the request got no response.
    return HttpOutcome::kNoResponse;
}

std::string CHttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : m_headers) {
        if (EqualsNoCaseAscii(key, name)) return value;
    }
    return {};
}

int64_t CHttpResponse::DeclaredLength() const {
    const std::string text = Header("Content-Length");
    int64_t length = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    if (error != std::errc() || end != text.data() + text.size() || length < 0) return 0;
    return length;
}

std::unique_ptr<CCurlEasy> MakeClientHandle(const CHttpOptions& options) {
    InitializeHttp();
    auto easy = std::make_unique<CCurlEasy>();
    if (!easy->Get() || !ConfigureClient(*easy, options)) return nullptr;
    return easy;
}

bool CHttpRequest::Prepare(CURL* handle, const std::string& url, bool head,
                           CMemoryHold* bodyHold, const std::function<bool()>* isAborted,
                           bool freshConnection) {
    // Nothing of the request before on the same object carries over.
    m_response = CHttpResponse();
    m_requestSent = false;
    m_statusSeen = false;
    m_answerBegun = false;
    m_freshConnection = freshConnection;
    m_silent = false;
    m_paused = false;
    m_roomWanted = 0;
    m_resumeResult = CURLE_OK;
    m_handle = handle;
    m_bodyHold = bodyHold;
    m_isAborted = isAborted;
    m_start = m_lastActivity = Clock::now();
    bool ok = true;
    ok &= SetOption(handle, CURLOPT_URL, EscapeForRequest(url).c_str());
    // HTTPGET also ends the HEAD of an earlier request on the handle.
    ok &= SetOption(handle, head ? CURLOPT_NOBODY : CURLOPT_HTTPGET, 1L);
    ok &= SetOption(handle, CURLOPT_HEADERFUNCTION, OnHeaderLine);
    ok &= SetOption(handle, CURLOPT_HEADERDATA, this);
    ok &= SetOption(handle, CURLOPT_WRITEFUNCTION, OnBodyData);
    ok &= SetOption(handle, CURLOPT_WRITEDATA, this);
    ok &= SetOption(handle, CURLOPT_XFERINFOFUNCTION, OnProgress);
    ok &= SetOption(handle, CURLOPT_XFERINFODATA, this);
    ok &= SetOption(handle, CURLOPT_PREREQFUNCTION, OnRequestGoingOut);
    ok &= SetOption(handle, CURLOPT_PREREQDATA, this);
    // A connection the request before closed for its excess does not make this one close.
    ok &= SetOption(handle, CURLOPT_FORBID_REUSE, 0L);
    ok &= SetOption(handle, CURLOPT_FRESH_CONNECT, freshConnection ? 1L : 0L);
    ok &= SetOption(handle, CURLOPT_VERBOSE, 0L);
    m_head = head;
    m_excessReportOn = false;
    return ok;
}

// The receive limit is kept here, not by libcurl's own option: that one only
// waits between reads and one read takes all that is buffered, and beside a
// body held back here it could leave a transfer driven by socket events
// without its socket for seconds. So the body is held back whenever more bytes
// have come over the wire than the limit allows so far, with one buffer's start.
bool CHttpRequest::IsAheadOfReceiveLimit() const {
    constexpr double kAllowance = CURL_MAX_WRITE_SIZE;
    curl_off_t received = 0;
    curl_easy_getinfo(m_handle, CURLINFO_SIZE_DOWNLOAD_T, &received);
    const double seconds = std::chrono::duration<double>(Clock::now() - m_start).count();
    return double(received) > kAllowance + seconds * double(CHttpClient::kBytesPerSecond);
}

bool CHttpRequest::MustEnd(std::chrono::seconds idleLimit, Clock::time_point lastLook,
                           CURLcode& result) {
    if (m_resumeResult != CURLE_OK) {
        result = m_resumeResult;
        return true;
    }
    if (IsAborted()) {
        result = CURLE_ABORTED_BY_CALLBACK;
        return true;
    }
    if (m_paused) {
        // Our own hold is no silence of the server.
        m_lastActivity = Clock::now();
    } else if (m_requestSent && lastLook - m_lastActivity > idleLimit) {
        m_silent = true;
        result = CURLE_OPERATION_TIMEDOUT;
        return true;
    }
    return false;
}

bool CHttpRequest::ResumeIfAllowed() {
    if (!m_paused || IsAheadOfReceiveLimit()) return false;
    if (m_roomWanted != 0) {
        if (!m_bodyHold->TryGrowTo(m_roomWanted)) return false;
        m_roomWanted = 0;
    }
    m_paused = false;
    // The held-back data is handed over inside this call. When that ends the
    // transfer (the body cut at its limit), libcurl only returns the code: the
    // transfer stays as it is, and may never be driven again.
    m_resumeResult = curl_easy_pause(m_handle, CURLPAUSE_CONT);
    return true;
}

std::optional<CHttpResponse> CHttpRequest::Finish(CURLcode result,
                                                  std::unique_ptr<CCurlEasy>& easy) {
    std::optional<CHttpResponse> response;
    // libcurl's own time-out is the limit on the whole request; ours is silence.
    if (result == CURLE_OPERATION_TIMEDOUT && m_statusSeen && !m_silent) {
        m_response.m_bodyLimitReached = true;
        std::string().swap(m_response.m_body);
    }
    if (OutcomeOfTransfer(result, m_response.m_bodyLimitReached) == HttpOutcome::kResponse) {
        long status = 0;
        curl_easy_getinfo(m_handle, CURLINFO_RESPONSE_CODE, &status);
        if (status != 0) m_response.m_statusCode = int(status);
        response = std::move(m_response);
    }
    if (result != CURLE_OK) easy.reset();
    return response;
}

bool CHttpRequest::IsLostOnKeptConnection(CURLcode result) const {
    switch (result) {
        // Ended by us or by a limit of ours: a stop, the server's silence, the
        // time of one request, the body's size, no memory.
        case CURLE_OK:
        case CURLE_ABORTED_BY_CALLBACK:
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_WRITE_ERROR:
        case CURLE_OUT_OF_MEMORY:
        case CURLE_FAILED_INIT:
            return false;
        default:
            break;
    }
    if (m_freshConnection || m_answerBegun) return false;
    // No new connection: the request went out on a kept one (and libcurl did
    // not send it again on a new one, which would have been counted).
    long connects = 0;
    return curl_easy_getinfo(m_handle, CURLINFO_NUM_CONNECTS, &connects) == CURLE_OK &&
           connects == 0;
}

// libcurl's sizes of the request keep the request before on the same handle
// until this one starts, so only this call tells when the request goes out.
int CHttpRequest::OnRequestGoingOut(void* user, char*, char*, int, int) {
    auto* request = static_cast<CHttpRequest*>(user);
    request->m_requestSent = true;
    request->m_lastActivity = Clock::now();
    return CURL_PREREQFUNC_OK;
}

size_t CHttpRequest::OnHeaderLine(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<CHttpRequest*>(user);
    CHttpResponse& response = request->m_response;
    request->m_lastActivity = Clock::now();
    // libcurl hands over header lines only after a status line.
    request->m_answerBegun = true;
    const std::string_view line(data, size * count);
    // Each status line starts a new head: an interim 1xx answer is replaced by the final one.
    if (line.starts_with("HTTP/")) {
        response.m_statusLine = std::string(line.substr(0, line.find_first_of("\r\n")));
        response.m_headers.clear();
        response.m_statusCode = StatusCodeOfLine(response.m_statusLine);
        request->m_statusSeen = response.m_statusCode >= 200;
    } else if ((line.starts_with(" ") || line.starts_with("\t")) && !response.m_headers.empty()) {
        std::string& value = response.m_headers.back().second;
        value += ' ';
        value += TrimAscii(line);
    } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
        response.m_headers.emplace_back(std::string(TrimAscii(line.substr(0, colon))),
                                        std::string(TrimAscii(line.substr(colon + 1))));
    }
    // Bytes past the end that libcurl drops without closing can follow only
    // the head of a HEAD answer or a chunked body: libcurl's report of them
    // is turned on for those alone, before it reads on.
    if (!request->m_excessReportOn &&
        (request->m_head ||
         (!response.m_headers.empty() &&
          EqualsNoCaseAscii(response.m_headers.back().first, "Transfer-Encoding")))) {
        request->m_excessReportOn = true;
        curl_easy_setopt(request->m_handle, CURLOPT_VERBOSE, 1L);
    }
    return size * count;
}

size_t CHttpRequest::OnBodyData(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<CHttpRequest*>(user);
    CHttpResponse& response = request->m_response;
    request->m_lastActivity = Clock::now();
    const size_t bytes = size * count;
    // Nothing more is kept once the body was cut, whatever libcurl still hands over.
    if (response.m_bodyLimitReached)
        return 0;
    if (request->IsAheadOfReceiveLimit()) {
        // libcurl keeps the data, reads nothing more and hands it over again on resume.
        request->m_paused = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    if (request->m_bodyHold &&
        !request->m_bodyHold->TryGrowTo(response.m_body.size() + bytes)) {
        // No room for more of the body yet; libcurl hands the data over again.
        request->m_roomWanted = response.m_body.size() + bytes;
        request->m_paused = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    if (response.m_body.empty() && response.m_body.capacity() < bytes) {
        // Room for the announced length at once: growing by doubling would hold
        // up to three times a large body for a moment.
        const auto announced = static_cast<size_t>(std::min<int64_t>(
            response.DeclaredLength(), static_cast<int64_t>(CHttpClient::kBodyLimit)));
        response.m_body.reserve(std::max(announced, bytes));
    }
    if (response.m_body.size() + bytes > CHttpClient::kBodyLimit) {
        response.m_bodyLimitReached = true;
        std::string().swap(response.m_body);
        return 0;  // stops the transfer
    }
    response.m_body.append(data, bytes);
    return bytes;
}

int CHttpRequest::OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const CHttpRequest*>(user)->IsAborted() ? 1 : 0;
}

CCurlEasy::CCurlEasy() : m_handle(curl_easy_init()) {}

CCurlEasy::~CCurlEasy() {
    if (m_handle) curl_easy_cleanup(m_handle);
    curl_slist_free_all(m_headers);
}

bool CCurlEasy::AddHeader(const char* line) {
    curl_slist* list = curl_slist_append(m_headers, line);
    if (!list) return false;
    m_headers = list;
    return true;
}

CCurlMulti::CCurlMulti() {
    InitializeHttp();
    m_handle = curl_multi_init();
    if (!m_handle) return;
    curl_multi_setopt(m_handle, CURLMOPT_MAX_TOTAL_CONNECTIONS, 1L);
    curl_multi_setopt(m_handle, CURLMOPT_MAXCONNECTS, 1L);
}

CCurlMulti::~CCurlMulti() {
    if (m_handle) curl_multi_cleanup(m_handle);
}

CHttpClient::CHttpClient(CHttpOptions options) : m_options(std::move(options)) {}

std::optional<CHttpResponse> CHttpClient::Head(const std::string& url) {
    return Perform(url, true);
}

std::optional<CHttpResponse> CHttpClient::Get(const std::string& url, CMemoryHold* bodyHold) {
    return Perform(url, false, bodyHold);
}

CCurlEasy* CHttpClient::ReadyEasyHandle() {
    if (!m_easy) m_easy = MakeClientHandle(m_options);
    return m_easy.get();
}

std::optional<CHttpResponse> CHttpClient::Perform(const std::string& url, bool head,
                                                  CMemoryHold* bodyHold) {
    for (const bool freshConnection : {false, true}) {
        CCurlEasy* easy = ReadyEasyHandle();
        CHttpRequest request;
        if (!m_multi.Get() || !easy ||
            !request.Prepare(easy->Get(), url, head, bodyHold, &m_options.m_isAborted,
                             freshConnection) ||
            curl_multi_add_handle(m_multi.Get(), easy->Get()) != CURLM_OK) {
            m_easy.reset();
            return std::nullopt;
        }
        const CURLcode result =
            RunTransfer(m_multi.Get(), request, std::chrono::seconds(m_options.m_timeoutSeconds));
        // Removing an unfinished transfer closes its connection.
        curl_multi_remove_handle(m_multi.Get(), easy->Get());
        const bool lost = !freshConnection && request.IsLostOnKeptConnection(result);
        std::optional<CHttpResponse> response = request.Finish(result, m_easy);
        if (!lost) return response;
    }
    return std::nullopt;
}
