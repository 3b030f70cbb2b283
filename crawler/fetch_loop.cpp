/*
 * Runs one shared background thread that drives libcurl's multi interface through epoll, with an
 * eventfd for wake-ups. Other threads hand slots to Submit under the mutex; the loop moves them to
 * a pause queue, then Advance walks each slot through its steps: transfer on the multi handle,
 * wait for room, process, end. libcurl's socket callback keeps epoll's set of sockets in step, and
 * its timer callback sets a deadline that Run honours alongside pause ends and the periodic check.
 * CheckSlots ends silent or stopped transfers and retries slots that wait for room.
 */
#include "crawler/fetch_loop.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "crawler/crawl_http_share.h"
#include "crawler/fetch_slot.h"
#include "platform/http_client.h"

namespace {

// A wait that fills all 64 entries may have left events unreported, so it does not count as a full
// look.
constexpr int kEventsPerWait = 64;

// Swaps the slot with the last entry and pops it, so the vector's order is not kept; a slot not in
// it is ignored.
void RemoveFrom(std::vector<CFetchSlot*>& slots, CFetchSlot* slot) {
    const auto at = std::find(slots.begin(), slots.end(), slot);
    if (at == slots.end()) return;
    *at = slots.back();
    slots.pop_back();
}

}  // namespace

// Made on first call and destroyed at program exit.
CFetchLoop& CFetchLoop::Shared() {
    static CFetchLoop loop;
    return loop;
}

CFetchLoop::CFetchLoop() {
    // Made first, so that the share outlives the loop's connections.
    CrawlHttpShare();
    InitializeHttp();
    m_epoll = epoll_create1(EPOLL_CLOEXEC);
    m_event = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = m_event;
    // On any failure both descriptors are closed and set to -1, so Submit refuses every slot and
    // Wake does nothing.
    if (m_epoll < 0 || m_event < 0 || epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_event, &event) != 0) {
        if (m_epoll >= 0) close(m_epoll);
        if (m_event >= 0) close(m_event);
        m_epoll = m_event = -1;
    }
}

CFetchLoop::~CFetchLoop() {
    // The flag is set before the wake so that the woken thread sees it; the thread is joined
    // before the multi handle it uses is cleaned up.
    m_ending = true;
    Wake();
    if (m_thread.joinable()) m_thread.join();
    if (m_multi) curl_multi_cleanup(m_multi);
    if (m_epoll >= 0) close(m_epoll);
    if (m_event >= 0) close(m_event);
}

bool CFetchLoop::Submit(CFetchSlot& slot) {
    if (m_epoll < 0) return false;
    std::lock_guard lock(m_mutex);
    // The thread starts with the first submission, under the mutex so only one is made; if it
    // cannot start, the slot is not queued.
    if (!m_thread.joinable()) {
        try {
            m_thread = std::thread(&CFetchLoop::Run, this);
        } catch (const std::system_error&) {
            return false;
        }
    }
    m_submitted.push_back(&slot);
    // A loop with work looks at its submissions every 20 ms, long before the
    // pause ends; only an idle loop sleeps without end and must be woken.
    if (m_sleepingIdle) {
        m_sleepingIdle = false;
        Wake();
    }
    return true;
}

void CFetchLoop::Wake() {
    if (m_event < 0) return;
    const uint64_t one = 1;
    // A full counter already wakes the loop.
    [[maybe_unused]] const ssize_t written = write(m_event, &one, sizeof one);
}

// Only asks; Run drops the connections once no transfer is running.
void CFetchLoop::CloseConnections() {
    m_closeWanted = true;
    Wake();
}

// The multi handle is made on demand, and made again after DropConnectionsIfWanted frees it.
bool CFetchLoop::EnsureMulti() {
    if (m_multi) return true;
    m_multi = curl_multi_init();
    if (!m_multi) return false;
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, OnSocket);
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, OnTimer);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
    curl_multi_setopt(m_multi, CURLMOPT_MAXCONNECTS, kIdleConnections);
    return true;
}

int CFetchLoop::OnSocket(CURL*, curl_socket_t socket, int what, void* data, void* known) {
    auto* loop = static_cast<CFetchLoop*>(data);
    if (what == CURL_POLL_REMOVE) {
        // A transfer held back, ended, or about to close its connection.
        epoll_ctl(loop->m_epoll, EPOLL_CTL_DEL, socket, nullptr);
        return 0;
    }
    epoll_event event{};
    event.data.fd = socket;
    event.events =
        ((what & CURL_POLL_IN) ? EPOLLIN : 0u) | ((what & CURL_POLL_OUT) ? EPOLLOUT : 0u);
    // known is the pointer given to curl_multi_assign, so a non-null value means epoll already has
    // the socket; EEXIST means epoll holds that descriptor already, so it is modified instead.
    if (known) {
        epoll_ctl(loop->m_epoll, EPOLL_CTL_MOD, socket, &event);
    } else if (epoll_ctl(loop->m_epoll, EPOLL_CTL_ADD, socket, &event) == 0 ||
               (errno == EEXIST && epoll_ctl(loop->m_epoll, EPOLL_CTL_MOD, socket, &event) == 0)) {
        // Marks the socket as registered, so that later changes modify it.
        curl_multi_assign(loop->m_multi, socket, loop);
    }
    return 0;
}

int CFetchLoop::OnTimer(CURLM*, long milliseconds, void* data) {
    auto* loop = static_cast<CFetchLoop*>(data);
    // libcurl passes -1 to remove its timer; 0 asks for action at once, giving a deadline of now.
    loop->m_curlTimeoutSet = milliseconds >= 0;
    loop->m_curlDeadline = Clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0L));
    return 0;
}

void CFetchLoop::Run() {
    m_nextCheck = m_lastLook = Clock::now();
    bool woken = false;
    while (!m_ending) {
        TakeSubmitted();
        Clock::time_point now = Clock::now();
        StartDuePauses(now);
        // The socket action may take time, so later checks use a fresh time.
        if (RunCurlTimeout(now)) now = Clock::now();
        CollectEndedTransfers();
        // woken comes from an eventfd read in the previous pass.
        if (woken || now >= m_nextCheck) CheckSlots(now);
        woken = false;
        DropConnectionsIfWanted();
        // New transfers want libcurl at once.
        if (m_curlTimeoutSet && m_curlDeadline <= Clock::now()) continue;

        const int timeout = WaitMilliseconds(Clock::now());
        // Submissions are checked under the same mutex that Submit uses: either the slot is seen
        // here, or Submit finds the loop marked idle and wakes it.
        if (timeout < 0) {
            std::lock_guard lock(m_mutex);
            if (!m_submitted.empty()) continue;
            m_sleepingIdle = true;
        }
        epoll_event events[kEventsPerWait];
        const Clock::time_point look = Clock::now();
        const int count = epoll_wait(m_epoll, events, kEventsPerWait, timeout);
        // Every socket that had data at the look is among the events and read
        // below, so a transfer still without data had a silent server until
        // then, however long the work on the others takes. A wait cut short
        // by a signal, or with more events than fit, reported not all of them.
        if (count >= 0 && count < kEventsPerWait)
            m_lastLook = look;
        for (int i = 0; i < count; ++i) {
            const int fd = events[i].data.fd;
            if (fd < 0) continue;
            if (fd == m_event) {
                uint64_t value = 0;
                [[maybe_unused]] const ssize_t read = ::read(m_event, &value, sizeof value);
                woken = true;
                continue;
            }
            // Events for sockets of a freed multi handle are dropped.
            if (!m_multi) continue;
            const uint32_t what = events[i].events;
            const int mask = ((what & EPOLLIN) ? CURL_CSELECT_IN : 0) |
                             ((what & EPOLLOUT) ? CURL_CSELECT_OUT : 0) |
                             ((what & (EPOLLERR | EPOLLHUP)) ? CURL_CSELECT_ERR : 0);
            int running = 0;
            curl_multi_socket_action(m_multi, fd, mask, &running);
        }
    }
}

// Slots are swapped out under the lock and queued after it is released; any pending submission
// also means the loop is not idle.
void CFetchLoop::TakeSubmitted() {
    std::vector<CFetchSlot*> submitted;
    {
        std::lock_guard lock(m_mutex);
        submitted.swap(m_submitted);
        m_sleepingIdle = false;
    }
    // StartDuePauses reads only the front, so slots leave the pause queue in submission order.
    for (CFetchSlot* slot : submitted) m_pausing.push_back(slot);
}

void CFetchLoop::StartDuePauses(Clock::time_point now) {
    while (!m_pausing.empty() && m_pausing.front()->m_pauseEnd <= now) {
        CFetchSlot* slot = m_pausing.front();
        m_pausing.pop_front();
        Advance(*slot);
    }
}

// Returns true when libcurl acted, telling Run to take a new time.
bool CFetchLoop::RunCurlTimeout(Clock::time_point now) {
    if (!m_multi || !m_curlTimeoutSet || m_curlDeadline > now) return false;
    m_curlTimeoutSet = false;
    int running = 0;
    curl_multi_socket_action(m_multi, CURL_SOCKET_TIMEOUT, 0, &running);
    return true;
}

void CFetchLoop::CollectEndedTransfers() {
    if (!m_multi) return;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;
        CFetchSlot* slot = nullptr;
        // The private pointer is the slot that Advance stored on the handle.
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &slot);
        if (slot) EndTransfer(*slot, result);
    }
}

void CFetchLoop::EndTransfer(CFetchSlot& slot, CURLcode result) {
    // Removing an unfinished transfer closes its connection.
    curl_multi_remove_handle(m_multi, slot.TransferHandle());
    // The handle leaves the multi handle and m_transferring before the slot sees its result, then
    // Advance takes the slot's next step.
    RemoveFrom(m_transferring, &slot);
    slot.EndTransfer(result);
    Advance(slot);
}

void CFetchLoop::CheckSlots(Clock::time_point now) {
    m_nextCheck = now + kCheckInterval;
    // A stop ends a pause at once.
    for (auto at = m_pausing.begin(); at != m_pausing.end();) {
        if ((*at)->m_abort) {
            CFetchSlot* slot = *at;
            at = m_pausing.erase(at);
            Advance(*slot);
        } else {
            ++at;
        }
    }
    // Ending transfers are collected first, since EndTransfer removes them from m_transferring
    // during the walk.
    std::vector<std::pair<CFetchSlot*, CURLcode>> ending;
    for (CFetchSlot* slot : m_transferring) {
        CHttpRequest& request = slot->m_request;
        // Silence is measured up to m_lastLook, not now, so time spent on other sockets does not
        // count against a transfer.
        const std::chrono::seconds idleLimit(slot->m_easyTimeout);
        CURLcode result = CURLE_OK;
        // Data handed over by a resume may end the transfer (its body cut).
        if (request.MustEnd(idleLimit, m_lastLook, result) ||
            (request.ResumeIfAllowed() && request.MustEnd(idleLimit, m_lastLook, result))) {
            ending.emplace_back(slot, result);
        }
    }
    for (const auto& [slot, result] : ending) EndTransfer(*slot, result);
    // Slots that must wait again are pushed to a fresh list, so this pass tries each only once.
    std::vector<CFetchSlot*> waiting;
    waiting.swap(m_waitingForRoom);
    for (CFetchSlot* slot : waiting) Advance(*slot);
}

void CFetchLoop::Advance(CFetchSlot& slot) {
    // The loop repeats only when adding to the multi handle failed: the slot takes
    // CURLE_FAILED_INIT and is asked for its next step.
    while (true) {
        switch (slot.NextStep()) {
            case CFetchSlot::FetchStep::kTransfer: {
                CURL* easy = slot.TransferHandle();
                curl_easy_setopt(easy, CURLOPT_PRIVATE, &slot);
                if (EnsureMulti() && curl_multi_add_handle(m_multi, easy) == CURLM_OK) {
                    m_transferring.push_back(&slot);
                    return;
                }
                slot.EndTransfer(CURLE_FAILED_INIT);
                continue;
            }
            case CFetchSlot::FetchStep::kWaitForRoom:
                m_waitingForRoom.push_back(&slot);
                return;
            case CFetchSlot::FetchStep::kProcess:
                // Processed on this thread, the slot ends here; handed to its own thread, the slot
                // leaves the loop's care.
                if (slot.ProcessHere()) break;
                if (slot.ProcessOnOwnThread()) return;
                // No thread to be had: processed here after all.
                slot.ProcessWaitingForRoom();
                break;
            case CFetchSlot::FetchStep::kEnded:
                break;
        }
        slot.EndFetch();
        return;
    }
}

// -1 makes epoll_wait wait without end, until a socket or the eventfd is ready.
int CFetchLoop::WaitMilliseconds(Clock::time_point now) const {
    if (m_pausing.empty() && m_transferring.empty() && m_waitingForRoom.empty()) {
        // libcurl's own time-outs matter only while it has transfers; a close
        // asked for meanwhile wakes the loop through the event counter.
        return -1;
    }
    Clock::time_point until = m_nextCheck;
    if (!m_pausing.empty()) until = std::min(until, m_pausing.front()->m_pauseEnd);
    if (m_curlTimeoutSet) until = std::min(until, m_curlDeadline);
    if (until <= now) return 0;
    // Rounded up so the wait never ends before until: 1.2 ms left gives 2.
    return int(std::chrono::ceil<std::chrono::milliseconds>(until - now).count());
}

void CFetchLoop::DropConnectionsIfWanted() {
    // Only when no transfer runs, so no running handle loses its connection.
    if (!m_closeWanted || !m_transferring.empty()) return;
    m_closeWanted = false;
    if (!m_multi) return;
    curl_multi_cleanup(m_multi);
    m_multi = nullptr;
    // The timer belonged to the freed handle, so its deadline no longer applies.
    m_curlTimeoutSet = false;
}
