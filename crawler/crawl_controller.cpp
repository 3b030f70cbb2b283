#include "crawler/crawl_controller.h"

#include <time.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <initializer_list>

#include "core/text_functions.h"
#include "core/ui_text.h"
#include "platform/unicode.h"
#include "platform/url.h"

bool CCrawlController::UrlOrder::operator()(const CUrlRecord* a, const CUrlRecord* b) const {
    const int order = CompareUtf16(a->m_uri, b->m_uri);
    return order != 0 ? order < 0 : a < b;
}

CCrawlController::CCrawlController(CAppState& state, ICrawlWindow& window)
    : m_state(state), m_window(window) {
    for (auto& slot : m_slots) {
        slot.m_onFinished = [this] { Wake(); };
        slot.m_writtenLinksStore = &m_writtenLinks;
    }
}

CCrawlController::~CCrawlController() {
    RequestReset();
    WaitForController();
    for (auto& slot : m_slots) {
        slot.WaitForFetchEnd();
    }
    // The records may be freed after the window closes; keep no pointers to them.
    m_pending.clear();
    m_dispatched.clear();
}

void CCrawlController::SetThreadCount(int threads) {
    m_threadCount = threads > kSlotCount ? kSlotCount : threads;
}

void CCrawlController::AddRecord(CUrlRecord* record) {
    m_state.InsertRecord(record);
    ++m_recordCount;
    m_statistics.Add(*record);
    if (record->m_done) {
        ++m_doneCount;
    } else {
        m_pending.insert(record);
    }
}

void CCrawlController::MarkDone(CUrlRecord* record) {
    if (record->m_done) return;
    record->m_done = true;
    ++m_doneCount;
    m_pending.erase(record);
}

void CCrawlController::ResetCrawl() {
    {
        std::lock_guard lock(m_state.m_recordsLock);
        m_state.FreeRecords();
        m_pending.clear();
        m_dispatched.clear();
        m_recordCount = 0;
        m_doneCount = 0;
        m_statistics.Clear();
        m_writtenLinks.Clear();
        auto* start = new CUrlRecord;
        // Scheme, host and port are written as the site's own links write them
        // (a project file may hold "http://Example.tld:80/"), so that those
        // links find the start page's record.
        start->m_uri = WithCanonicalSchemeAndHost(m_state.m_project.m_uri);
        AddRecord(start);
    }
    m_window.SetProgressRange(100);
    m_window.SetProgressPosition(0);
    m_window.EnableButton(ICrawlWindow::Button::Start, true);
    m_window.EnableButton(ICrawlWindow::Button::Pause, false);
    m_window.EnableButton(ICrawlWindow::Button::Reset, false);
    m_window.EnableButton(ICrawlWindow::Button::Ok, false);
}

bool CCrawlController::Start() {
    if (m_controllerRunning) return false;
    // A project whose file could not be read has no start address: a crawl of
    // nothing would replace the last crawl's result file and reports.
    if (m_state.m_project.m_uri.empty()) return false;
    if (m_controllerThread.joinable()) m_controllerThread.join();
    m_window.EnableButton(ICrawlWindow::Button::Start, false);
    m_window.EnableButton(ICrawlWindow::Button::Ok, false);
    m_window.EnableButton(ICrawlWindow::Button::Pause, true);
    m_window.EnableButton(ICrawlWindow::Button::Reset, true);
    m_pauseRequested = false;
    m_resetRequested = false;
    m_controllerRunning = true;
    try {
        m_controllerThread = std::thread(CrawlThreadProc, this);
    } catch (const std::exception&) {
        m_controllerRunning = false;
        m_window.EnableButton(ICrawlWindow::Button::Start, true);
        m_window.EnableButton(ICrawlWindow::Button::Pause, false);
        return false;
    }
    return true;
}

void CCrawlController::StopUsedSlots() {
    for (int i = 0; i < m_threadCount; ++i) m_slots[i].Abort();
    Wake();
}

void CCrawlController::Pause() {
    // The flag goes up before the abort flags: a fetch the controller starts
    // meanwhile either sees the flag or has its abort flag raised after it.
    m_pauseRequested = true;
    StopUsedSlots();
    std::lock_guard lock(m_state.m_recordsLock);
    ReturnDispatchedRecords();
}

void CCrawlController::ReturnDispatchedRecords() {
    for (CUrlRecord* record : m_dispatched) {
        record->m_dispatched = false;
        if (!record->m_done) m_pending.insert(record);
    }
    m_dispatched.clear();
}

void CCrawlController::RequestReset() {
    m_resetRequested = true;
    StopUsedSlots();
}

void CCrawlController::WaitForController() {
    if (m_controllerThread.joinable()) m_controllerThread.join();
}

void CCrawlController::Wake() { m_wakeSignal.Notify(); }

// Sleeps until a worker finishes or a stop is requested: nothing else can give
// the loop new work.
void CCrawlController::WaitForWork() {
    // The time limit is only a safety net; workers and stop requests notify.
    m_wakeSignal.WaitUntil(CWakeSignal::Clock::now() + std::chrono::milliseconds(200), [this] {
        if (IsStopRequested()) return true;
        for (int i = 0; i < m_threadCount; ++i) {
            if (m_slots[i].m_busy && m_slots[i].m_finished && !m_orphaned[i]) return true;
        }
        return false;
    });
}

bool CCrawlController::DispatchNextUrl() {
    std::lock_guard lock(m_state.m_recordsLock);
    if (IsStopRequested() || m_threadCount < 1) return false;
    const int maxRetries = m_state.m_project.m_maxRetries;
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
        CUrlRecord* record = *it;
        if (record->m_errorCount > maxRetries + 1) continue;
        bool anyFree = false;
        for (int i = 0; i < m_threadCount; ++i) {
            CFetchSlot& slot = m_slots[i];
            if (slot.m_busy) continue;
            anyFree = true;
            if (IsStopRequested()) return false;
            slot.WaitForFetchEnd();
            if (!slot.StartFetch(record->m_uri, record->m_errorCount, record->m_external,
                                 record->m_depth)) {
                continue;
            }
            if (IsStopRequested()) {
                slot.Abort();  // a Pause that came meanwhile must not be lost
            } else {
                record->m_dispatched = true;
                m_dispatched.push_back(record);
                m_pending.erase(it);
            }
            return true;
        }
        if (!anyFree) return false;
    }
    return false;
}

void CCrawlController::TakeOverSuccess(CFetchSlot& slot, CUrlRecord& r) {
    // The slot's texts are moved: its next fetch starts them afresh.
    r.m_contentType = std::move(slot.m_contentType);
    m_state.SetRecordChecksum(r, slot.m_checksum);
    r.m_size = slot.m_size;
    r.m_statusCode = slot.m_statusCode;
    r.m_statusText = std::move(slot.m_statusText);
    r.m_title = std::move(slot.m_title);
    r.m_charset = std::move(slot.m_charset);
    r.m_description = std::move(slot.m_description);
    r.m_keywords = std::move(slot.m_keywords);
    r.m_hasJsonLd = slot.m_hasJsonLd;
    r.m_metaRefresh = std::move(slot.m_metaRefresh);
    r.m_metaRobots = std::move(slot.m_metaRobots);
    r.m_canonical = std::move(slot.m_canonical);
    r.m_pageLanguage = std::move(slot.m_pageLanguage);
    // Texts from a page or a header keep the record on one line of the result
    // file (a lone CR survives the page normalisation; "&#10;" decodes to LF).
    for (std::wstring* text :
         {&r.m_contentType, &r.m_statusText, &r.m_title, &r.m_charset, &r.m_description,
          &r.m_keywords, &r.m_metaRefresh, &r.m_metaRobots, &r.m_canonical, &r.m_pageLanguage}) {
        BlankOutLineBreaks(*text);
    }
    r.m_dispatched = false;
    r.m_errorCount = 0;
    MarkDone(&r);
    MergeFoundLinks(slot.m_links, &r, slot.m_linkDepth, &m_linkTargets);
    // The found links wait for the post-crawl pass as records where they name one.
    r.m_linkRecords.clear();
    r.m_unresolvedLinks.clear();
    r.m_linkRecords.reserve(slot.m_links.size());
    for (size_t i = 0; i < slot.m_links.size(); ++i) {
        std::wstring& link = slot.m_links[i];
        const LinkTarget& known = m_linkTargets[i];
        CUrlRecord* target = known.known ? known.record : m_state.m_recordIndex.FindUrl(link);
        // Records made later never hold a "#" (the merge cuts the fragment off),
        // so such a link that names no record now never will: it adds no id.
        if (!target && link.find(L'#') != std::wstring::npos) continue;
        r.m_linkRecords.push_back(target);
        if (!target) r.m_unresolvedLinks.push_back(std::move(link));
    }
    // The page text served the worker; the post-crawl pass needs only the targets.
    r.m_anchorTargets = std::move(slot.m_anchorTargets);
    std::wstring().swap(slot.m_pageText);
}

void CCrawlController::TakeOverFailure(CFetchSlot& slot, CUrlRecord& r) {
    r.m_size = 0;
    r.m_statusCode = 0;
    r.m_statusText.clear();
    m_state.SetRecordChecksum(r, L"");
    r.m_contentType.clear();
    r.m_charset.clear();
    r.m_description.clear();
    r.m_keywords.clear();
    r.m_metaRefresh.clear();
    r.m_metaRobots.clear();
    r.m_canonical.clear();
    r.m_hasJsonLd = false;
    r.m_dispatched = false;
    // An interrupted fetch does not count as a failed attempt.
    r.m_errorCount = IsStopRequested() ? 0 : slot.m_errorCount;
    if (r.m_errorCount > m_state.m_project.m_maxRetries) {
        MarkDone(&r);
    } else {
        m_pending.insert(&r);
    }
}

size_t CCrawlController::CollectFinishedSlots() {
    std::lock_guard lock(m_state.m_recordsLock);
    size_t collected = 0;
    for (int i = 0; i < m_threadCount; ++i) {
        CFetchSlot& slot = m_slots[i];
        if (!slot.m_busy || !slot.m_finished) continue;
        CUrlRecord* record = m_state.m_recordIndex.FindUrl(slot.m_uri);
        if (!record) {
            m_orphaned[i] = true;  // freed when the loop ends; nothing to wait for
            continue;
        }
        std::erase(m_dispatched, record);
        m_statistics.Remove(*record);
        if (!slot.m_abort) {
            TakeOverSuccess(slot, *record);
        } else {
            TakeOverFailure(slot, *record);
        }
        m_statistics.Add(*record);
        slot.WaitForFetchEnd();
        slot.m_busy = false;
        slot.m_finished = false;
        ++collected;
    }
    return collected;
}

bool CCrawlController::AllRecordsDone() const { return m_doneCount == m_recordCount; }

void CCrawlController::FreeSlotsAfterLoop() {
    for (int i = 0; i < m_threadCount; ++i) {
        m_slots[i].WaitForFetchEnd();
        // Connections live from fetch to fetch within a run of the loop only.
        m_slots[i].CloseConnection();
    }
    {
        // However the loop ended, the records still in flight are fetched by the next run.
        std::lock_guard lock(m_state.m_recordsLock);
        ReturnDispatchedRecords();
    }
    m_window.SetThreadListRedraw(false);
    for (int i = 0; i < m_threadCount; ++i) {
        m_window.SetLocation(i, UiText(304));
        m_slots[i].m_busy = false;
        m_slots[i].m_finished = false;
        m_orphaned[i] = false;
    }
    m_window.SetThreadListRedraw(true);
}

void CCrawlController::FinishCrawl() {
    m_window.EnableButton(ICrawlWindow::Button::Start, false);
    m_window.SetProgressPosition(0);
    for (int i = 0; i < m_threadCount; ++i) m_window.SetLocation(i, L"");
    m_window.EnableWindow(false);
    // No page is fetched any more.
    m_writtenLinks.Clear();
    m_state.PostProcessCrawl(m_window);
    m_window.SetLocation(0, UiText(330));
    // Results that could not be saved make no completed crawl: no reports from
    // them, and no Ok; Reset or closing remain.
    const bool saved = m_state.SaveResults();
    if (saved) {
        m_window.SetLocation(0, UiText(331));
        m_state.BuildReports();
    } else {
        m_window.ReportFileError(m_state.m_project.m_filePath + L".root");
    }
    m_window.EnableWindow(true);
    for (int i = 0; i < m_threadCount; ++i) m_window.SetLocation(i, UiText(304));
    m_window.SetProgressPosition(0);
    if (saved) m_window.EnableButton(ICrawlWindow::Button::Ok, true);
}

void CCrawlController::RecoverFromFailure() {
    // Stop the workers, free the slots and give the window back.
    StopUsedSlots();
    try {
        FreeSlotsAfterLoop();
        m_window.EnableWindow(true);
    } catch (const std::exception&) {
    }
}

void CCrawlController::RunCrawlLoop() {
    bool allDone = false;
    while (!IsStopRequested() && !allDone) {
        const bool dispatched = DispatchNextUrl();
        m_window.RefreshThreadList();
        if (m_recordCount != 0) {
            m_window.SetProgressPosition(static_cast<int>(m_doneCount * 100 / m_recordCount));
        }
        const size_t collected = CollectFinishedSlots();
        m_window.UpdateStatistics();
        allDone = AllRecordsDone();
        if (!allDone && !dispatched && collected == 0) WaitForWork();
    }
    FreeSlotsAfterLoop();
    m_window.UpdateStatistics();
    if (allDone) FinishCrawl();
}

int CrawlThreadProc(CCrawlController* controller) {
    // No exception may leave the thread; after one the crawl can still be reset.
    try {
        controller->RunCrawlLoop();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillmere: crawl stopped: %s\n", e.what());
        controller->RecoverFromFailure();
    }
    if (controller->RecordCount() != 0 && !controller->AllRecordsDone()) {
        controller->m_window.EnableButton(ICrawlWindow::Button::Start, true);
    }
    controller->m_window.EnableButton(ICrawlWindow::Button::Pause, false);
    if (!controller->m_resetRequested) {
        controller->m_window.EnableButton(ICrawlWindow::Button::Reset, true);
    }
    timespec cpu{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    controller->m_controllerCpuSeconds = static_cast<double>(cpu.tv_sec) + cpu.tv_nsec / 1e9;
    controller->m_controllerRunning = false;
    return 0;
}
