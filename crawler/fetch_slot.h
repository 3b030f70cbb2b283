#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/timer_wake.h"
#include "platform/wake_signal.h"

struct CHttpResponse;
class CAnchorTargets;
class CHttpClient;

// One worker slot of the crawl: the URL handed to it, the flags through which
// the controller, the crawl window and the worker coordinate, and every result
// of the fetch until the controller copies it into the URL record.
class CFetchSlot {
public:
    CFetchSlot();
    ~CFetchSlot();
    CFetchSlot(const CFetchSlot&) = delete;
    CFetchSlot& operator=(const CFetchSlot&) = delete;

    // Claims the free slot for a URL and hands the fetch to the slot's worker
    // thread (started with the first fetch, kept for the next ones), which
    // starts it once the pause before a fetch has passed; false, with the slot
    // free again, when no thread or timer could be had. Only the controller
    // thread calls it. It clears m_abort, so a stop raised while it runs could be
    // lost: the controller tests its stop flags after it returns and, when one is
    // set, raises m_abort again (a stop raises its own flag before the slots').
    bool StartFetch(const std::wstring& url, int failureCount, bool external, int recordDepth);
    // The fetch itself; runs on the worker thread.
    void FetchUrl();
    // Waits until the worker has ended the slot's current fetch, if one runs.
    void WaitForFetchEnd();

    // Fills m_links (and may set m_hasJsonLd and m_canonical) from the page text.
    void ExtractHtmlLinks();
    // Adds the url() values of the page text to m_links.
    void ExtractCssLinks();
    // Adds one link as found on the page to m_links by the found-link rules.
    void AddFoundLink(const std::wstring& link);
    // Reads the page's metadata; with newContent also the url() links of its head.
    void ParsePageMetadata(bool newContent);

    std::atomic<bool> m_busy{false};
    std::atomic<bool> m_finished{false};
    bool m_external = false;
    std::atomic<bool> m_abort{false};
    // Raises m_abort and ends the pause before the fetch at once.
    void Abort();
    // The slot's worker: it waits for a fetch, runs FetchThreadProc, waits again.
    std::thread m_thread;
    std::wstring m_uri;
    std::wstring m_statusText;
    int m_statusCode = 0;
    int64_t m_size = 0;
    std::wstring m_contentType;
    std::wstring m_pageText;
    std::wstring m_checksum;
    std::wstring m_charset;
    std::wstring m_description;
    std::wstring m_keywords;
    bool m_hasJsonLd = false;
    std::wstring m_metaRefresh;
    std::wstring m_metaRobots;
    std::wstring m_canonical;
    std::wstring m_pageLanguage;
    std::vector<std::wstring> m_links;
    int m_errorCount = 0;
    std::wstring m_title;
    int m_linkDepth = 0;
    // What the page text offers to fragment references; none without page text.
    std::shared_ptr<const CAnchorTargets> m_anchorTargets;
    // Called on the worker thread after m_finished is set; wakes the controller.
    std::function<void()> m_onFinished;

    // Closes the slot's connection, which is otherwise kept for its next fetch.
    void CloseConnection();

private:
    // The slot's HTTP client, kept from fetch to fetch so that its connection
    // is reused; made anew when the user agent or time-out changed.
    CHttpClient& Client();
    // Takes content type, size, status code and status line from a response;
    // its Location goes to location.
    void ReadResponse(const CHttpResponse& response, std::wstring& location);
    // Whether the HEAD answer read calls for a GET.
    bool IsGetWanted() const;
    // Keeps the text of an internal page answered 200 and has it parsed.
    void TakePageText(CHttpResponse& response);
    void CountFailedRequest();
    void RunWorker();

    CWakeSignal m_abortSignal;
    std::unique_ptr<CHttpClient> m_client;
    std::wstring m_clientUserAgentCode;
    int m_clientTimeout = 0;

    // Between the controller and the worker: a fetch handed over, the fetch
    // under way, the worker asked to end. The worker waits for a fetch and the
    // end of its pause in one sleep, which the timer armed at the hand-over
    // ends; a stop or the end wake it at once. The controller waits for the
    // end of a fetch on the signal.
    CTimerWake m_handOver;
    std::chrono::steady_clock::time_point m_pauseEnd;
    CWakeSignal m_workerSignal;
    std::atomic<bool> m_fetchWanted{false};
    std::atomic<bool> m_fetchRunning{false};
    std::atomic<bool> m_workerEnding{false};
};

// Response bodies all workers may hold at once (a fetch past it waits before
// its GET), and bodies that may be in decoding and parsing at once. A single
// body larger than either still goes ahead when it is alone.
constexpr size_t kBodiesInFlightBytes = size_t{512} << 20;
constexpr size_t kBodiesInParsingBytes = size_t{16} << 20;

// The worker thread's procedure: runs the slot's fetch; returns 0.
int FetchThreadProc(CFetchSlot* slot);

// MD5 of the text's UTF-16LE code units, base64-encoded (24 characters);
// empty for an empty text.
std::wstring ComputePageChecksum(const std::wstring& text);

// Connect and read time-out in seconds for the project's TIMEOUT value.
int FetchTimeoutSeconds(int timeout);

// A Content-Type value as the slot keeps it: one blank after each ";", lower
// case, trimmed; "undefined" when nothing is left.
std::wstring NormalizeContentType(std::wstring_view contentType);
