/*
 * Runs a loopback HTTP/1.1 test server. When listening succeeds, the constructor fills "{{base}}"
 * and "{{port}}" into every page, compresses gzip bodies ahead of time and starts an accept thread
 * that gives each connection its own thread. Each connection thread reads a request head, parses
 * it and answers it, and repeats until the read or the answer returns false, then closes. Request
 * logging, page lookup and per-page use counters share m_mutex. m_changed wakes WaitForRequests
 * after each logged request and cuts pauses short once the destructor sets m_stopping.
 */
#include "tests/http_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/unicode.h"

namespace {

// Every socket wait polls for this long and then loops, so m_stopping is noticed within about 20
// ms.
constexpr int kPollMilliseconds = 20;

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // The size check comes first because three-iterator std::equal reads a.size() characters of b,
    // which would run past the end of a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string Trim(std::string_view text) {
    // Only spaces and tabs are stripped: "  x \t" gives "x", and an all-blank string gives an
    // empty one.
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The next search starts after the inserted text, so a replacement that itself contains from
    // is not replaced again.
    for (size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Any code not listed gets the generic "Status"; a page's reason field overrides the phrase.
const char* ReasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 204:
            return "No Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 304:
            return "Not Modified";
        case 400:
            return "Bad Request";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

bool SendAll(int socket, std::string_view bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL makes a send to a peer that already closed fail with an error rather than
        // raise SIGPIPE. A partial send drops what went out and sends the rest.
        const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes.remove_prefix(size_t(sent));
    }
    return true;
}

// Reads one request head (GET and HEAD carry no body) into head; what came
// after it stays in received. False when the client closed first or the server stops.
bool ReadRequestHead(int socket, const std::atomic<bool>& stopping, std::string& received,
                     std::string& head) {
    char buffer[4096];
    size_t end = 0;
    while ((end = received.find("\r\n\r\n")) == std::string::npos) {
        // A head over 65536 bytes with no blank line gives up. The stop flag is rechecked after
        // every poll period.
        if (stopping || received.size() > 65536) return false;
        pollfd entry{socket, POLLIN, 0};
        // A time-out or poll error just loops back to recheck the stop flag and the size.
        if (::poll(&entry, 1, kPollMilliseconds) <= 0) continue;
        const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
        if (got <= 0) return false;
        received.append(buffer, size_t(got));
    }
    // end + 4 includes the blank line. For "GET / HTTP/1.1\r\n\r\nGET /b", end is 14, the head is
    // 18 bytes and "GET /b" stays in received for the next call.
    head = received.substr(0, end + 4);
    received.erase(0, end + 4);
    return true;
}

TestRequest ParseRequest(const std::string& head) {
    TestRequest request;
    // The time stamp marks when the head was parsed, not when its first byte arrived.
    request.time = std::chrono::steady_clock::now();
    size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const size_t space1 = requestLine.find(' ');
    // For "GET /a HTTP/1.1", space1 is 3 and space2 is 6, giving path "/a" and version "HTTP/1.1".
    // Without a second space, the path takes the rest of the line and the version is empty.
    const size_t space2 = requestLine.find(' ', space1 + 1);
    request.method = requestLine.substr(0, space1);
    request.path = requestLine.substr(space1 + 1, space2 - space1 - 1);
    request.version = space2 == std::string::npos ? std::string() : requestLine.substr(space2 + 1);
    // Header lines begin after the request line and stop at the empty line. Lines without a colon
    // are skipped, names keep their case, and duplicates are all kept in order.
    for (size_t start = lineEnd + 2; start < head.size(); start = lineEnd + 2) {
        lineEnd = head.find("\r\n", start);
        if (lineEnd == std::string::npos || lineEnd == start) break;
        const std::string line = head.substr(start, lineEnd - start);
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        request.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    return request;
}

// Closes after the response: the write side first, then waits briefly for the
// client to close, so the response is not cut off by a reset. A server that
// stops closes at once: a client may keep an idle connection open for long.
void CloseConnection(int socket, bool stopping) {
    ::shutdown(socket, SHUT_WR);
    char buffer[1024];
    // Up to 50 polls of 20 ms, about one second, discarding whatever arrives. The loop ends early
    // when recv reports the client's close or an error.
    for (int i = 0; i < 50 && !stopping; ++i) {
        pollfd entry{socket, POLLIN, 0};
        if (::poll(&entry, 1, kPollMilliseconds) > 0 &&
            ::recv(socket, buffer, sizeof buffer, 0) <= 0) {
            break;
        }
    }
    ::close(socket);
}

// Feeds the pieces to one gzip stream and gives the compressed bytes.
template <typename NextPiece>
std::string GzipStream(NextPiece nextPiece) {
    // Zero initialisation leaves zalloc, zfree and opaque null, so zlib uses its default
    // allocator.
    z_stream stream{};
    // 15 + 16: a gzip wrapper rather than a zlib one.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        // When initialisation fails, the result is an empty string, not a gzip stream.
        return {};
    }
    std::string out;
    char buffer[65536];
    int flush = Z_NO_FLUSH;
    while (flush != Z_FINISH) {
        const std::string_view piece = nextPiece();
        // An empty piece marks the end and is fed with Z_FINISH, which writes the trailer. An
        // empty piece mid-stream would therefore end the stream early.
        flush = piece.empty() ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
        stream.avail_in = uInt(piece.size());
        // A completely filled 64 KiB buffer means more output may be pending, so deflate runs
        // again until some output space is left unused.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            deflate(&stream, flush);
            out.append(buffer, sizeof buffer - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return out;
}

}  // namespace

std::string TestRequest::Header(std::string_view name) const {
    // Linear scan: with two headers of the same name, only the first one's value is returned.
    for (const auto& [key, value] : headers) {
        if (EqualsNoCase(key, name)) return value;
    }
    return {};
}

bool TestRequest::HasHeader(std::string_view name) const {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& header) { return EqualsNoCase(header.first, name); });
}

std::string GzipCompress(std::string_view bytes) {
    bool given = false;
    // The lambda yields the whole input once and then an empty view, which finishes the stream.
    return GzipStream([&] {
        const std::string_view piece = given ? std::string_view() : bytes;
        given = true;
        return piece;
    });
}

std::string GzipCompressFilled(std::string_view text, char fill, size_t fillBytes) {
    // One 1 MiB block of fill is reused for every piece, so memory stays at about a megabyte
    // whatever fillBytes is.
    const std::string block(size_t{1} << 20, fill);
    bool textGiven = false;
    return GzipStream([&]() -> std::string_view {
        if (!textGiven) {
            textGiven = true;
            // An empty text is skipped, since an empty piece would finish the stream before any
            // fill.
            if (!text.empty())
                return text;
        }
        // A fillBytes of 2.5 MiB yields pieces of 1 MiB, 1 MiB and 0.5 MiB, then an empty piece
        // that finishes the stream.
        const size_t piece = std::min(fillBytes, block.size());
        fillBytes -= piece;
        return std::string_view(block).substr(0, piece);
    });
}

int ListenOnLoopback(int backlog, int& port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port stays 0 in the bind address, so the kernel picks a free one, which getsockname then
    // reads back.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    port = 0;
    if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(socket, backlog) != 0 ||
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::fprintf(stderr, "test server: cannot listen: %s\n", std::strerror(errno));
        // The socket is returned even on failure; callers detect failure by port staying 0.
        return socket;
    }
    port = ntohs(address.sin_port);
    return socket;
}

int ClosedPort() {
    // The probe binds an ephemeral port, reads its number and closes, so no socket here listens on
    // the port it returns.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
}

HttpTestServer::HttpTestServer(std::vector<TestPage> site, bool keepAlive)
    : m_site(std::move(site)), m_keepAlive(keepAlive) {
    m_listenSocket = ListenOnLoopback(128, m_port);
    // When listening fails, no page is prepared and no thread starts.
    if (m_port == 0) return;

    for (TestPage& page : m_site) {
        // Base() depends on m_port, so substitution can only happen after listening has succeeded.
        ReplaceAll(page.body, "{{base}}", Base());
        ReplaceAll(page.body, "{{port}}", std::to_string(m_port));
        for (auto& header : page.headers) {
            ReplaceAll(header.second, "{{base}}", Base());
            ReplaceAll(header.second, "{{port}}", std::to_string(m_port));
        }
        // m_gzipBodies and m_usesLeft are indexed in step with m_site; an empty string stands in
        // for pages without gzip.
        m_gzipBodies.push_back(page.gzip ? GzipCompress(page.body) : std::string());
        m_usesLeft.push_back(page.uses);
    }
    m_acceptThread = std::thread(&HttpTestServer::AcceptLoop, this);
}

HttpTestServer::~HttpTestServer() {
    {
        // Setting the flag under the mutex means a waiter in SleepUnlessStopping cannot check the
        // flag and then miss the notify.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    // Joining the accept thread first stops m_connectionThreads from growing while it is iterated.
    // Each connection thread ends within a poll period or a pause, since its loops check
    // m_stopping.
    if (m_acceptThread.joinable()) m_acceptThread.join();
    for (std::thread& thread : m_connectionThreads) thread.join();
    if (m_listenSocket >= 0) ::close(m_listenSocket);
}

std::string HttpTestServer::Base() const {
    return "http://127.0.0.1:" + std::to_string(m_port);
}

std::wstring HttpTestServer::Url(std::string_view path) const {
    return Utf8ToWide(Base() + std::string(path));
}

std::vector<TestRequest> HttpTestServer::Requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<TestRequest> HttpTestServer::RequestsFor(std::string_view path) const {
    std::vector<TestRequest> found;
    // Requests() returns a copy made under the lock, so its entries can be moved out.
    for (TestRequest& request : Requests()) {
        if (request.path == path) found.push_back(std::move(request));
    }
    return found;
}

std::vector<std::string> HttpTestServer::MethodsFor(std::string_view path) const {
    std::vector<std::string> methods;
    for (const TestRequest& request : RequestsFor(path)) methods.push_back(request.method);
    return methods;
}

bool HttpTestServer::WaitForRequests(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_mutex);
    // The predicate is checked under the lock, so requests that arrived before the call count too.
    return m_changed.wait_for(lock, timeout, [&] { return m_requests.size() >= count; });
}

void HttpTestServer::AcceptLoop() {
    while (!m_stopping) {
        pollfd entry{m_listenSocket, POLLIN, 0};
        if (::poll(&entry, 1, kPollMilliseconds) <= 0) continue;
        const int socket = ::accept(m_listenSocket, nullptr, nullptr);
        if (socket < 0) continue;
        // The count rises at accept, so a connection that never sends a request still counts.
        ++m_connections;
        m_connectionThreads.emplace_back(&HttpTestServer::Serve, this, socket);
    }
}

// The caller must hold m_mutex, because the uses counters are decremented here. With uses 2, the
// first two matching requests get the page; the third falls through to a later entry for the same
// path, or to a 404.
const TestPage* HttpTestServer::FindPage(const TestRequest& request) {
    for (size_t i = 0; i < m_site.size(); ++i) {
        const TestPage& page = m_site[i];
        if (page.path != request.path) continue;
        if (!page.method.empty() && page.method != request.method) continue;
        if (page.uses > 0) {
            if (m_usesLeft[i] == 0) continue;
            --m_usesLeft[i];
        }
        return &page;
    }
    return nullptr;
}

bool HttpTestServer::SleepUnlessStopping(std::chrono::milliseconds duration) {
    std::unique_lock lock(m_mutex);
    // wait_for returns true once stopping, so the negation gives true only when the full duration
    // passed.
    return !m_changed.wait_for(lock, duration, [&] { return m_stopping.load(); });
}

void HttpTestServer::Serve(int socket) {
    std::string received;
    std::string head;
    // received carries bytes read past one head into the next iteration.
    while (ReadRequestHead(socket, m_stopping, received, head) &&
           Answer(socket, ParseRequest(head))) {
    }
    CloseConnection(socket, m_stopping);
}

bool HttpTestServer::Answer(int socket, const TestRequest& request) {
    // Built on every call and kept in scope, because page may point at it below.
    TestPage notFound{request.path, 404, {{"Content-Type", "text/html"}}, "<html>not found</html>"};
    const TestPage* page = nullptr;
    std::string body;
    bool gzip = false;
    {
        std::lock_guard lock(m_mutex);
        // Every request is logged before the lookup, including unmatched, hanging and dropped
        // ones.
        m_requests.push_back(request);
        page = FindPage(request);
        if (page) {
            gzip =
                page->gzip && request.Header("Accept-Encoding").find("gzip") != std::string::npos;
            // The page's offset from the start of m_site is its index in m_gzipBodies.
            body = gzip ? m_gzipBodies[size_t(page - m_site.data())] : page->body;
        }
    }
    m_changed.notify_all();
    if (!page) {
        page = &notFound;
        body = notFound.body;
    }
    if (page->mode == TestPageMode::kHang) {
        while (SleepUnlessStopping(std::chrono::milliseconds(1000))) {
        }
        return false;
    }
    if (page->mode == TestPageMode::kDrop) return false;

    std::string response =
        "HTTP/1.1 " + std::to_string(page->status) + " " +
        page->reason.value_or(ReasonPhrase(page->status)) + "\r\n";
    bool hasLength = false;
    for (const auto& [name, value] : page->headers) {
        response += name + ": " + value + "\r\n";
        // If the page declares either header, the server adds no Content-Length of its own.
        hasLength = hasLength || EqualsNoCase(name, "Content-Length") ||
                    EqualsNoCase(name, "Transfer-Encoding");
    }
    if (gzip) response += "Content-Encoding: gzip\r\n";
    if (page->mode == TestPageMode::kEndless) {
        response += "Transfer-Encoding: chunked\r\n";
    } else if (!hasLength) {
        response += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    }
    // Without keep-alive, each response announces the close, and the false return below makes
    // Serve close.
    response += m_keepAlive ? "\r\n" : "Connection: close\r\n\r\n";
    // The headers still give the full body's length, as a real HEAD response would.
    if (request.method == "HEAD" && !page->bodyOnHead) body.clear();

    switch (page->mode) {
        case TestPageMode::kAnswer:
            if (!SendAll(socket, response + body) || !m_keepAlive) return false;
            if (page->tailAfterAnswer.empty() && !page->closeAfterAnswer) return true;
            // After the pause, closeAfterAnswer returns false so Serve closes; otherwise the tail
            // goes out and the connection keeps serving.
            return SleepUnlessStopping(page->afterAnswerPause) && !page->closeAfterAnswer &&
                   SendAll(socket, page->tailAfterAnswer);
        case TestPageMode::kLateTail: {
            // early is the body size minus dribbleBytes, floored at 0. A 10-byte body with
            // dribbleBytes 4 sends 6 bytes, pauses, then sends the last 4.
            const size_t early = body.size() - std::min(body.size(), page->dribbleBytes);
            return SendAll(socket, response + body.substr(0, early)) &&
                   SleepUnlessStopping(page->dribblePause) &&
                   SendAll(socket, std::string_view(body).substr(early)) && m_keepAlive;
        }
        case TestPageMode::kStall:
            SendAll(socket, response);
            while (SleepUnlessStopping(std::chrono::milliseconds(1000))) {
            }
            return false;
        case TestPageMode::kDribble:
            if (!SendAll(socket, response)) return false;
            // A 5-byte body with dribbleBytes 2 goes out as 2, 2 and 1 bytes, each after a pause.
            // The connection is closed afterwards.
            for (size_t at = 0; at < body.size(); at += page->dribbleBytes) {
                if (!SleepUnlessStopping(page->dribblePause) ||
                    !SendAll(socket, std::string_view(body).substr(at, page->dribbleBytes))) {
                    break;
                }
            }
            return false;
        case TestPageMode::kEndless: {
            if (!SendAll(socket, response)) return false;
            char size[32];
            // The chunk size is written in hex, as chunked encoding requires: dribbleBytes 16
            // gives "10\r\n".
            std::snprintf(size, sizeof size, "%zx\r\n", page->dribbleBytes);
            const std::string chunk = size + std::string(page->dribbleBytes, 'x') + "\r\n";
            // Chunks keep going out until the server stops or a send fails.
            while (SleepUnlessStopping(page->dribblePause) && SendAll(socket, chunk)) {
            }
            return false;
        }
        case TestPageMode::kHang:
        case TestPageMode::kDrop:
            break;
    }
    return false;
}
