#pragma once

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/app_state.h"
#include "crawler/crawl_statistics.h"
#include "crawler/crawl_window_ops.h"
#include "crawler/fetch_slot.h"
#include "crawler/written_links_store.h"
#include "platform/wake_signal.h"

// Drives one crawl of the current project: hands URLs to worker slots, takes
// over their results, merges the links they found, and at the end runs the
// post-crawl pass, saves the result file and builds the reports. It reaches
// its window only through ICrawlWindow, so it also crawls without one.
class CCrawlController {
public:
    static constexpr int kSlotCount = 50;

    CCrawlController(CAppState& state, ICrawlWindow& window);
    // Stops a running crawl and waits for its threads.
    ~CCrawlController();
    CCrawlController(const CCrawlController&) = delete;
    CCrawlController& operator=(const CCrawlController&) = delete;

    // Empties the URL-record list and seeds it with the project's start address.
    void ResetCrawl();
    // The number of slots used, from THREADS, limited to at most 50.
    void SetThreadCount(int threads);
    // Clears both stop flags and starts the controller thread; false when one
    // runs, or when the project has no start address (nothing changes then).
    bool Start();
    // Stops the crawl so that a later Start resumes it.
    void Pause();
    // Stops the crawl for good (Reset, closing the window).
    void RequestReset();
    // Waits until the controller thread has ended.
    void WaitForController();
    bool IsControllerRunning() const { return m_controllerRunning; }

    // The loop and the end-of-crawl sequence; runs on the controller thread.
    void RunCrawlLoop();
    // Gives at most one URL to a free slot; true when a fetch was started.
    bool DispatchNextUrl();
    // Takes over the results of every finished slot; returns how many.
    size_t CollectFinishedSlots();
    // What a merge learnt of the record named by a link exactly as written.
    struct LinkTarget {
        CUrlRecord* record = nullptr;
        // False when the merge looked up another URL (the link was trimmed or
        // cut) or none at all.
        bool known = false;
    };
    // Merges the links found on a page into the list; false (and nothing
    // merged) when the depth exceeds MAXDEPTH. With targets, fills one entry
    // per link.
    bool MergeFoundLinks(const std::vector<std::wstring>& links, CUrlRecord* page, int depth,
                         std::vector<LinkTarget>* targets = nullptr);
    // True when every record is done (also for an empty list).
    bool AllRecordsDone() const;

    // Progress counts kept as records change, so a pass need not walk the list.
    size_t RecordCount() const { return m_recordCount; }
    size_t DoneCount() const { return m_doneCount; }
    // The statistics rows' counts, kept as records change; read on the
    // controller thread, or on any thread while no controller runs.
    const CCrawlStatistics& Statistics() const { return m_statistics; }
    // Processor time the last controller thread used, in seconds (for benchmarks).
    double ControllerCpuSeconds() const { return m_controllerCpuSeconds; }

    // The links of the crawl's page contents as written; declared before the
    // slots, which use it until they are destroyed.
    CWrittenLinksStore m_writtenLinks;
    CFetchSlot m_slots[kSlotCount];
    int m_threadCount = 20;
    std::atomic<bool> m_pauseRequested{false};
    std::atomic<bool> m_resetRequested{false};

private:
    struct UrlOrder {
        bool operator()(const CUrlRecord* a, const CUrlRecord* b) const;
    };

    friend int CrawlThreadProc(CCrawlController* controller);

    bool IsStopRequested() const { return m_pauseRequested || m_resetRequested; }
    void AddRecord(CUrlRecord* record);
    void MarkDone(CUrlRecord* record);
    void TakeOverSuccess(CFetchSlot& slot, CUrlRecord& record);
    void TakeOverFailure(CFetchSlot& slot, CUrlRecord& record);
    void WaitForWork();
    void Wake();
    void StopUsedSlots();
    void FinishCrawl();
    void FreeSlotsAfterLoop();
    // Puts the records handed to slots back into the dispatch order; the
    // records lock is held.
    void ReturnDispatchedRecords();
    void RecoverFromFailure();

    CAppState& m_state;
    ICrawlWindow& m_window;
    // Records neither done nor dispatched, in list order: the dispatch order.
    std::set<CUrlRecord*, UrlOrder> m_pending;
    std::vector<CUrlRecord*> m_dispatched;
    // The merge's findings for the page being taken over, kept for their room.
    std::vector<LinkTarget> m_linkTargets;
    // Finished slots whose URL has no record: left alone until the loop ends.
    bool m_orphaned[kSlotCount] = {};
    size_t m_recordCount = 0;
    size_t m_doneCount = 0;
    CCrawlStatistics m_statistics;
    std::thread m_controllerThread;
    std::atomic<bool> m_controllerRunning{false};
    std::atomic<double> m_controllerCpuSeconds{0};
    CWakeSignal m_wakeSignal;
};

// The controller thread's procedure: runs the loop, then sets the buttons.
int CrawlThreadProc(CCrawlController* controller);
