#include "crawler/fetch_slot.h"

#include <malloc.h>
#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "core/app_state.h"
#include "core/text_functions.h"
#include "html/anchor_targets.h"
#include "crawler/crawl_http_share.h"
#include "crawler/fetch_loop.h"
#include "crawler/written_links_store.h"
#include "html/page_encoding.h"
#include "platform/http_client.h"
#include "platform/memory_budget.h"
#include "platform/unicode.h"

namespace {

constexpr int kVersionMajor = 3;
constexpr int kVersionMinor = 2;
constexpr int kVersionBuild = 0;

constexpr wchar_t kUserAgentDesktopBrowser[] = L"N";
constexpr wchar_t kUserAgentMobileBrowser[] = L"M";
constexpr wchar_t kUserAgentGoogleBotDesktop[] = L"GB";
constexpr wchar_t kUserAgentGoogleBotMobile[] = L"GBM";

// The published strings of Googlebot 2.1 for desktop and for smartphones.
constexpr wchar_t kGoogleBotDesktopText[] =
    L"Mozilla/5.0 AppleWebKit/537.36 (KHTML, like Gecko; compatible; Googlebot/2.1; "
    L"+http://www.google.com/bot.html) Chrome/113.0.5672.127 Safari/537.36";
constexpr wchar_t kGoogleBotMobileText[] =
    L"Mozilla/5.0 (Linux; Android 6.0.1; Nexus 5X Build/MMB29P) AppleWebKit/537.36 "
    L"(KHTML, like Gecko) Chrome/114.0.5690.0 Mobile Safari/537.36 (compatible; "
    L"Googlebot/2.1; +http://www.google.com/bot.html)";

// Every fetch waits this long before it sends anything, to spare the site.
constexpr std::chrono::milliseconds kPauseBeforeFetch{75};

std::wstring ProgramVersion() {
    return std::to_wstring(kVersionMajor) + L"." + std::to_wstring(kVersionMinor) + L"." +
           std::to_wstring(kVersionBuild);
}

// The User-Agent text for the project's USERAGENT value; compared with regard to case.
std::wstring UserAgentText(const std::wstring& code) {
    if (code == kUserAgentDesktopBrowser || code.empty()) {
        return L"Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
               L"TorvixQuillmere/" +
               ProgramVersion();
    }
    if (code == kUserAgentMobileBrowser) {
        return L"Mozilla/5.0 (Android 13; Mobile; rv:109.0) Gecko/116.0 (compatible; "
               L"TorvixQuillmere/" +
               ProgramVersion() + L")";
    }
    if (code == kUserAgentGoogleBotDesktop) return kGoogleBotDesktopText;
    if (code == kUserAgentGoogleBotMobile) return kGoogleBotMobileText;
    return code;
}

// Header bytes as text: UTF-8 when they are, else one character per byte.
std::wstring HeaderText(std::string_view bytes) {
    if (IsValidUtf8(bytes)) return Utf8ToWide(bytes);
    std::wstring text;
    for (unsigned char c : bytes) text += static_cast<wchar_t>(c);
    return text;
}

bool Contains(const std::wstring& text, std::wstring_view part) {
    return text.find(part) != std::wstring::npos;
}

bool IsRedirectStatus(int statusCode) {
    return statusCode >= 300 && statusCode <= 399;
}

// Response bodies the workers of the whole process hold at once, from the GET
// until the page is parsed: fifty slots on pages near the body limit would
// otherwise ask for gigabytes.
CMemoryBudget& BodiesInFlight() {
    static CMemoryBudget budget(kBodiesInFlightBytes);
    return budget;
}

// Bodies being decoded and parsed at once: the text of a page in parsing, its
// normalised and lower-cased copies take many times the body for a short while.
CMemoryBudget& BodiesInParsing() {
    static CMemoryBudget budget(kBodiesInParsingBytes);
    return budget;
}

// Buffers of a large page go to the system and back. Left to itself, the C
// library raises its threshold for that after the first such buffer is freed,
// and then each thread's arena keeps the largest page it has parsed: fifty
// threads on 2 MB pages held 1.5 GB.
void ReturnLargeBuffersToTheSystem() {
    static std::once_flag once;
    std::call_once(once, [] { mallopt(M_MMAP_THRESHOLD, 1 << 20); });
}

}  // namespace

CFetchSlot::CFetchSlot() : m_isAborted([this] { return m_abort.load(); }) {}

CFetchSlot::~CFetchSlot() {
    Abort();
    WaitForFetchEnd();
    m_ownThreadEnding = true;
    m_ownSignal.Notify();
    if (m_ownThread.joinable()) m_ownThread.join();
}

void CFetchSlot::Abort() {
    m_abort = true;
    // The loop ends a pause or a transfer under way at once.
    if (m_fetchRunning) CFetchLoop::Shared().Wake();
}

void CFetchSlot::WaitForFetchEnd() {
    m_endSignal.Wait([this] { return !m_fetchRunning.load(); });
    // The threads that ended the fetch leave the slot alone a moment later.
    while (m_publishing != 0) std::this_thread::yield();
}

bool CFetchSlot::StartFetch(const std::wstring& url, int failureCount, bool external,
                            int recordDepth) {
    // A slot gets a new URL only after its previous fetch has ended.
    WaitForFetchEnd();
    m_external = external;
    m_finished = false;
    m_busy = true;
    m_abort = false;

    m_uri = url;
    m_statusText.clear();
    m_contentType.clear();
    m_pageText.clear();
    m_pageEncoding = WebEncoding::kUtf8;
    m_checksum.clear();
    m_title.clear();
    m_charset.clear();
    m_description.clear();
    m_keywords.clear();
    m_metaRefresh.clear();
    m_metaRobots.clear();
    m_canonical.clear();
    m_pageLanguage.clear();
    m_links.clear();
    m_linkBase.clear();
    m_writtenLinks.reset();
    m_anchorTargets.reset();
    m_statusCode = 0;
    m_size = 0;
    m_hasJsonLd = false;
    m_errorCount = failureCount;
    m_linkDepth = recordDepth + 1;

    ReturnLargeBuffersToTheSystem();
    m_location.clear();
    m_resendOnNewConnection = false;
    m_state = FetchState::kPause;
    m_pauseEnd = std::chrono::steady_clock::now() + kPauseBeforeFetch;
    m_fetchRunning = true;
    if (!CFetchLoop::Shared().Submit(*this)) {
        m_state = FetchState::kDone;
        m_fetchRunning = false;
        m_busy = false;
        return false;
    }
    return true;
}

void CFetchSlot::CloseConnection() {
    m_easy.reset();
    CFetchLoop::Shared().CloseConnections();
}

template <typename Fn>
void CFetchSlot::Guarded(Fn&& fn) {
    try {
        fn();
    } catch (...) {
        // Out of memory and the like: the fetch counts as a failed request.
        ++m_errorCount;
        m_abort = true;
    }
}

CFetchSlot::FetchStep CFetchSlot::NextStep() {
    FetchStep step = FetchStep::kEnded;
    Guarded([&] { step = Step(); });
    return step;
}

void CFetchSlot::MakeEasyHandleIfNeeded() {
    const std::wstring& userAgentCode = g_appState.m_project.m_userAgent;
    const int timeout = FetchTimeoutSeconds(g_appState.m_project.m_timeout);
    // The user agent text is built only when the project's code changed.
    if (!m_easy || userAgentCode != m_easyUserAgentCode || timeout != m_easyTimeout ||
        m_requestTimeLimitSeconds != m_easyTimeLimit) {
        CHttpOptions options;
        options.m_userAgent = WideToUtf8(UserAgentText(userAgentCode));
        options.m_timeoutSeconds = timeout;
        options.m_overallTimeoutSeconds = m_requestTimeLimitSeconds;
        options.m_share = &CrawlHttpShare();
        m_easy = MakeClientHandle(options);
        m_easyUserAgentCode = userAgentCode;
        m_easyTimeout = timeout;
        m_easyTimeLimit = m_requestTimeLimitSeconds;
    }
}

CFetchSlot::FetchStep CFetchSlot::Step() {
    if (m_resendOnNewConnection) {
        m_resendOnNewConnection = false;
        if (!m_abort) {
            MakeEasyHandleIfNeeded();
            return StartRequest(m_state, true);
        }
    }
    switch (m_state) {
        case FetchState::kPause: {
            if (m_abort) {
                CountFailedRequest();
                break;
            }
            MakeEasyHandleIfNeeded();
            m_url = WideToUtf8(m_uri);
            return StartRequest(FetchState::kHead);
        }
        case FetchState::kHead:
            if (!m_answer) {
                CountFailedRequest();
            } else if (!m_abort) {
                ReadResponse(*m_answer, m_location);
            }
            m_answer.reset();
            if (!IsGetWanted()) {
                FinishPage();
                break;
            }
            m_body = std::make_unique<CMemoryHold>(BodiesInFlight());
            m_state = FetchState::kBodyRoom;
            [[fallthrough]];
        case FetchState::kBodyRoom: {
            if (m_abort) {
                CountFailedRequest();
                break;
            }
            // Room for the body the HEAD answer announced; more of the body takes
            // its room as it comes.
            const auto announced = static_cast<size_t>(std::clamp<int64_t>(
                m_size, 0, static_cast<int64_t>(CHttpClient::kBodyLimit)));
            if (!m_body->TryGrowTo(announced)) return FetchStep::kWaitForRoom;
            return StartRequest(FetchState::kGet);
        }
        case FetchState::kGet:
            // "Refresh: 0" asks for the page again at once; once more is enough.
            if (m_answer && m_answer->Header("Refresh") == "0") {
                m_answer.reset();
                return StartRequest(FetchState::kRefreshGet);
            }
            [[fallthrough]];
        case FetchState::kRefreshGet:
            if (!m_answer) {
                CountFailedRequest();
                break;
            }
            m_body->GrowTo(m_answer->m_body.size());
            ReadResponse(*m_answer, m_location);
            if (WantsPageText(*m_answer)) return FetchStep::kProcess;
            FinishPage();
            break;
        case FetchState::kDone:
            break;
    }
    return FetchStep::kEnded;
}

CFetchSlot::FetchStep CFetchSlot::StartRequest(FetchState state, bool freshConnection) {
    m_state = state;
    if (!m_easy || !m_request.Prepare(m_easy->Get(), m_url, state == FetchState::kHead,
                                      m_body.get(), &m_isAborted, freshConnection)) {
        // Taken as a transfer that got no response.
        m_easy.reset();
        m_answer.reset();
        return Step();
    }
    return FetchStep::kTransfer;
}

void CFetchSlot::EndTransfer(CURLcode result) {
    m_resendOnNewConnection = m_request.IsLostOnKeptConnection(result);
    m_answer = m_request.Finish(result, m_easy);
}

bool CFetchSlot::ProcessHere() {
    const size_t bytes = m_answer->m_body.size();
    if (bytes > CFetchLoop::kProcessHereBytes) return false;
    CMemoryHold parsing(BodiesInParsing());
    if (!parsing.TryGrowTo(bytes)) return false;
    Guarded([&] {
        TakePageText(*m_answer);
        FinishPage();
    });
    return true;
}

bool CFetchSlot::ProcessOnOwnThread() {
    if (!m_ownThread.joinable()) {
        try {
            m_ownThread = std::thread(&CFetchSlot::RunOwnThread, this);
        } catch (const std::system_error&) {
            return false;
        }
    }
    // The own thread may end the fetch before Notify returns.
    ++m_publishing;
    m_processWanted = true;
    m_ownSignal.Notify();
    --m_publishing;
    return true;
}

void CFetchSlot::RunOwnThread() {
    while (true) {
        m_ownSignal.Wait([this] { return m_processWanted || m_ownThreadEnding; });
        if (!m_processWanted) return;
        m_processWanted = false;
        ProcessWaitingForRoom();
        EndFetch();
    }
}

void CFetchSlot::ProcessWaitingForRoom() {
    Guarded([&] {
        CMemoryHold parsing(BodiesInParsing());
        if (parsing.WaitFor(m_answer->m_body.size(), m_isAborted)) TakePageText(*m_answer);
        FinishPage();
    });
}

void CFetchSlot::FinishPage() {
    // A redirect's target is a link found on this URL.
    if (!m_abort && IsRedirectStatus(m_statusCode)) AddFoundLink(m_location);
}

void CFetchSlot::EndFetch() {
    m_state = FetchState::kDone;
    m_answer.reset();
    m_body.reset();
    ++m_publishing;
    // m_finished publishes the results; the fetch ends right after it, so
    // that a controller that saw it seldom has to wait for the end.
    m_finished = true;
    m_fetchRunning = false;
    m_endSignal.Notify();
    if (m_onFinished) m_onFinished();
    --m_publishing;
}

void CFetchSlot::CountFailedRequest() {
    ++m_errorCount;
    m_abort = true;
}

void CFetchSlot::ReadResponse(const CHttpResponse& response, std::wstring& location) {
    m_contentType = NormalizeContentType(HeaderText(response.Header("Content-Type")));
    m_size = response.DeclaredLength();
    m_statusCode = response.m_statusCode;
    // Trimmed as the result file reads it back: nginx ends a code it has no
    // reason phrase for with a blank.
    m_statusText = TrimCopy(HeaderText(response.m_statusLine));
    location = HeaderText(response.Header("Location"));
}

bool CFetchSlot::IsGetWanted() const {
    if (m_abort) return false;
    // A server that refuses HEAD is asked as a browser asks, whatever the type
    // of its refusal; the GET's answer is the one recorded.
    if (m_statusCode == 405 || m_statusCode == 501) return true;
    // An external URL is downloaded only when its HEAD answer was an error, since
    // some servers refuse HEAD.
    const bool typeWanted = Contains(m_contentType, L"text/html") ||
                            Contains(m_contentType, L"text/css") ||
                            Contains(m_contentType, L"undefined");
    return typeWanted && !IsRedirectStatus(m_statusCode) && (!m_external || m_statusCode >= 400);
}

bool CFetchSlot::WantsPageText(const CHttpResponse& response) const {
    const bool isHtml = Contains(m_contentType, L"text/html");
    const bool isCss = Contains(m_contentType, L"text/css");
    // A body cut by a limit (its size, the time of one request) was not kept;
    // the size stays the declared length.
    return m_statusCode == 200 && !m_external && (isHtml || isCss) &&
           !response.m_bodyLimitReached;
}

void CFetchSlot::TakePageText(CHttpResponse& response) {
    const bool isHtml = Contains(m_contentType, L"text/html");
    const bool isCss = Contains(m_contentType, L"text/css");
    // Read as a browser reads it; m_charset keeps what the page declares.
    CPageText page = DecodePage(response.m_body, response.Header("Content-Type"),
                                isHtml ? PageKind::kHtml : PageKind::kStyleSheet);
    m_pageText = std::move(page.text);
    m_pageEncoding = page.encoding;
    // The body is not needed once decoded; a large page is not held twice.
    std::string().swap(response.m_body);
    if (const size_t nul = m_pageText.find(L'\0'); nul != std::wstring::npos) {
        m_pageText.resize(nul);
        m_pageText.shrink_to_fit();
    }
    m_size = static_cast<int64_t>(Utf16Length(m_pageText));
    if (m_size == 0) return;
    m_checksum = ComputePageChecksum(m_pageText);
    TakeLinks(isHtml, isCss);
    // Here, right after the fetch, rather than for every page at the end of the crawl.
    if (!m_abort) m_anchorTargets = std::make_shared<const CAnchorTargets>(m_pageText);
}

void CFetchSlot::TakeLinks(bool isHtml, bool isCss) {
    // A content is scanned once per crawl; a copy at another address (a folder
    // served twice, versioned documentation) has the links it holds as written
    // resolved against its own address. Scanned or not, every page gives the
    // same links, whichever copy came first.
    std::shared_ptr<const CWrittenLinks> known =
        m_writtenLinksStore ? m_writtenLinksStore->Find(m_checksum, !isHtml) : nullptr;
    // A copy read in another encoding writes its queries otherwise: it is scanned itself.
    if (known && known->m_encoding != m_pageEncoding)
        known.reset();
    if (known) {
        if (!m_abort) AddWrittenLinks(*known);
        if (isHtml && !m_abort) ParsePageMetadata(false);
        return;
    }
    if (m_writtenLinksStore) m_writtenLinks = std::make_shared<CWrittenLinks>();
    if (isHtml && !m_abort) {
        ExtractHtmlLinks();
        if (m_writtenLinks) {
            m_writtenLinks->m_hasJsonLd = m_hasJsonLd;
            m_writtenLinks->m_canonical = m_canonical;
        }
        if (!m_abort) ParsePageMetadata(true);
    }
    if (isCss && !m_abort) ExtractCssLinks();
    if (m_writtenLinks && !m_abort) m_writtenLinksStore->Keep(m_checksum, !isHtml, m_writtenLinks);
    m_writtenLinks.reset();
}

std::wstring ComputePageChecksum(const std::wstring& text) {
    if (text.empty()) return {};
    // The digest is fetched from its provider once, not at every start, and
    // each thread keeps its context and buffer from page to page.
    static EVP_MD* const md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
    using CContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;
    thread_local CContext context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!md5 || !context || EVP_DigestInit_ex(context.get(), md5, nullptr) != 1) return {};
    // In pieces through one buffer, so that a large page is not copied whole as UTF-16.
    constexpr size_t kPiece = 8192;
    thread_local std::vector<char> units(kPiece * kMaxUtf16LeBytesPerChar);
    for (size_t at = 0; at < text.size(); at += kPiece) {
        const size_t bytes = WriteUtf16Le(std::wstring_view(text).substr(at, kPiece), units.data());
        if (EVP_DigestUpdate(context.get(), units.data(), bytes) != 1) return {};
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &digestLength) != 1) return {};
    unsigned char encoded[4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1];
    const int encodedLength = EVP_EncodeBlock(encoded, digest, int(digestLength));
    return std::wstring(encoded, encoded + encodedLength);
}

int FetchTimeoutSeconds(int timeout) {
    return (timeout >= 1 && timeout <= 120) ? timeout : 5;
}

std::wstring NormalizeContentType(std::wstring_view contentType) {
    std::wstring text(contentType);
    ReplaceAll(text, L"; ", L";");
    ReplaceAll(text, L";", L"; ");
    text = TrimCopy(ToLowerCopy(text));
    return text.empty() ? L"undefined" : text;
}
