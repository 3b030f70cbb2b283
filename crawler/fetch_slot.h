#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "html/encoding_labels.h"
#include "platform/http_client.h"
#include "platform/wake_signal.h"

class CAnchorTargets;
class CFetchLoop;
class CWrittenLinks;
class CWrittenLinksStore;

// One worker slot of the crawl: the URL handed to it, the flags through which
// the controller, the crawl window and the fetch loop coordinate, and every
// result of the fetch until the controller copies it into the URL record. The
// fetch loop (crawler/fetch_loop.h) runs the fetches of all slots.
class CFetchSlot {
public:
    CFetchSlot();
    ~CFetchSlot();
    CFetchSlot(const CFetchSlot&) = delete;
    CFetchSlot& operator=(const CFetchSlot&) = delete;

    // Claims the free slot for a URL and hands the fetch to the fetch loop,
    // which starts it once the pause before a fetch has passed; false, with the
    // slot free again, when the loop cannot run. Only the controller thread
    // calls it. It clears m_abort, so a stop raised while it runs could be
    // lost: the controller tests its stop flags after it returns and, when one is
    // set, raises m_abort again (a stop raises its own flag before the slots').
    bool StartFetch(const std::wstring& url, int failureCount, bool external, int recordDepth);
    // Waits until the slot's current fetch, if one runs, has ended.
    void WaitForFetchEnd();

    // The page readers (html/link_scan.h, html/page_facts.h) on the page text,
    // their results kept in the slot.
    // Fills m_links (and may set m_hasJsonLd and m_canonical) from the page text.
    void ExtractHtmlLinks();
    // Adds the url() values of the page text to m_links.
    void ExtractCssLinks();
    // Adds one link as found on the page to m_links by the found-link rules.
    void AddFoundLink(const std::wstring& link);
    // Reads the page's metadata; with newContent also the url() links of its head.
    void ParsePageMetadata(bool newContent);
    // Adds the links that another address's page of the same content was
    // found to hold, resolved against this page (and its base element).
    void AddWrittenLinks(const CWrittenLinks& written);
    // What relative links of the page are resolved against: the href of its
    // base element resolved against the URL, else the URL.
    const std::wstring& LinkBase() const { return m_linkBase.empty() ? m_uri : m_linkBase; }

    std::atomic<bool> m_busy{false};
    std::atomic<bool> m_finished{false};
    bool m_external = false;
    std::atomic<bool> m_abort{false};
    // Raises m_abort and has the loop end the pause or transfer under way at once.
    void Abort();
    std::wstring m_uri;
    std::wstring m_statusText;
    int m_statusCode = 0;
    int64_t m_size = 0;
    std::wstring m_contentType;
    std::wstring m_pageText;
    // The encoding the page text was read in; its links' queries are written in it.
    WebEncoding m_pageEncoding = WebEncoding::kUtf8;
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
    // Called after m_finished is set, on the fetch loop's thread or the slot's
    // own; wakes the controller.
    std::function<void()> m_onFinished;
    // The links of the crawl's page contents as written, shared by the slots;
    // without it every page is scanned.
    CWrittenLinksStore* m_writtenLinksStore = nullptr;
    // The links of the page being scanned, as written; none while none is.
    std::shared_ptr<CWrittenLinks> m_writtenLinks;

    // Closes the slot's connections, which are otherwise kept for later fetches.
    void CloseConnection();

    // Longest time one request may take; tests shorten it.
    int m_requestTimeLimitSeconds = kRequestTimeLimitSeconds;

private:
    friend class CFetchLoop;

    // What a fetch needs next from the loop that drives it.
    enum class FetchStep {
        kTransfer,     // its request is prepared on TransferHandle()
        kWaitForRoom,  // the body's room is not free yet: Step again later
        kProcess,      // the page is to be processed: ProcessHere or ProcessOnOwnThread
        kEnded,        // EndFetch publishes the results
    };
    enum class FetchState { kPause, kHead, kBodyRoom, kGet, kRefreshGet, kDone };

    // The fetch's next step: after the pause, after a transfer ended (EndTransfer
    // called) or when room for the body may have come. An exception (out of
    // memory and the like) ends the fetch as a failed request. Every fetch
    // that ends passes EndFetch, which marks it done.
    FetchStep NextStep();
    FetchStep Step();
    FetchStep StartRequest(FetchState state, bool freshConnection = false);
    // Makes the easy handle anew when there is none or the project's settings changed.
    void MakeEasyHandleIfNeeded();
    CURL* TransferHandle() const { return m_easy ? m_easy->Get() : nullptr; }
    // Takes the answer of the transfer that ended with the code, or marks a
    // request lost on a kept connection to be sent again; its handle is
    // already out of the loop's multi handle.
    void EndTransfer(CURLcode result);
    // Processes a page small enough for the loop's thread when room for its
    // parsing is free now; false, with nothing done, otherwise.
    bool ProcessHere();
    // Hands the page's processing to the slot's own thread, started when first
    // needed, which then ends the fetch; false when no thread could be had.
    bool ProcessOnOwnThread();
    // Processes the page once room for its parsing is free.
    void ProcessWaitingForRoom();
    // Runs fn; an exception (out of memory and the like) makes the fetch a
    // failed request.
    template <typename Fn>
    void Guarded(Fn&& fn);
    void FinishPage();
    // Publishes the results; the slot is not touched by the ending thread after it.
    void EndFetch();
    // Takes content type, size, status code and status line from a response;
    // its Location goes to location.
    void ReadResponse(const CHttpResponse& response, std::wstring& location);
    // Whether the HEAD answer read calls for a GET.
    bool IsGetWanted() const;
    // Whether the answer's page text is kept: an internal page or style sheet
    // answered 200 whose body was kept.
    bool WantsPageText(const CHttpResponse& response) const;
    // Keeps the page text and has it parsed; called with room for the body
    // taken among the bodies in parsing.
    void TakePageText(CHttpResponse& response);
    void CountFailedRequest();
    void RunOwnThread();
    // Takes the page's links: from the scans, or as another page of the same
    // content wrote them.
    void TakeLinks(bool isHtml, bool isCss);

    std::wstring m_linkBase;

    // The slot's easy handle, kept from fetch to fetch so that connections are
    // reused; made anew when the user agent or a time limit changed, or after a
    // transfer that did not run to its end.
    std::unique_ptr<CCurlEasy> m_easy;
    std::wstring m_easyUserAgentCode;
    int m_easyTimeout = 0;
    int m_easyTimeLimit = 0;
    std::function<bool()> m_isAborted;

    // The fetch under way, on the loop's thread.
    FetchState m_state = FetchState::kDone;
    std::chrono::steady_clock::time_point m_pauseEnd;
    std::string m_url;
    std::wstring m_location;
    // The request of m_state goes out once more, on a new connection.
    bool m_resendOnNewConnection = false;
    CHttpRequest m_request;
    std::optional<CHttpResponse> m_answer;
    // The body's room among all bodies in flight, from the GET until the page is parsed.
    std::unique_ptr<CMemoryHold> m_body;

    // Between the controller, the loop and the slot's own thread: the fetch
    // under way; the page handed to the own thread; the own thread asked to
    // end. The controller waits for the end of a fetch on m_endSignal.
    CWakeSignal m_endSignal;
    std::atomic<bool> m_fetchRunning{false};
    // Threads still touching the slot after the fetch may have ended: the one
    // that published its results, the loop handing a page to the own thread.
    std::atomic<int> m_publishing{0};
    std::thread m_ownThread;
    CWakeSignal m_ownSignal;
    std::atomic<bool> m_processWanted{false};
    std::atomic<bool> m_ownThreadEnding{false};
};

// Response bodies all workers may hold at once (a fetch past it waits before
// its GET), and bodies that may be in decoding and parsing at once. A single
// body larger than either still goes ahead when it is alone.
constexpr size_t kBodiesInFlightBytes = size_t{512} << 20;
constexpr size_t kBodiesInParsingBytes = size_t{16} << 20;

// MD5 of the text's UTF-16LE code units, base64-encoded (24 characters);
// empty for an empty text.
std::wstring ComputePageChecksum(const std::wstring& text);

// Connect and read time-out in seconds for the project's TIMEOUT value.
int FetchTimeoutSeconds(int timeout);

// A Content-Type value as the slot keeps it: one blank after each ";", lower
// case, trimmed; "undefined" when nothing is left.
std::wstring NormalizeContentType(std::wstring_view contentType);
