#pragma once

#include <curl/curl.h>
#include <sys/epoll.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

class CFetchSlot;

// Drives the fetches of every slot from one thread: the pause before each
// fetch, its HEAD and GET on one libcurl multi handle woken by epoll, and the
// processing of ordinary pages. Pages too large for it go to the slot's own
// thread, so that a long parse never holds up the other transfers. One thread
// whose caches stay warm costs far less than a thread per slot that sleeps
// and wakes for every request.
class CFetchLoop {
public:
    using Clock = std::chrono::steady_clock;

    // The loop all slots share; its thread starts with the first fetch.
    static CFetchLoop& Shared();

    CFetchLoop();
    ~CFetchLoop();
    CFetchLoop(const CFetchLoop&) = delete;
    CFetchLoop& operator=(const CFetchLoop&) = delete;

    // Takes the slot's fetch, which starts when its pause ends; false when the
    // loop cannot run (no thread, no epoll or event counter, no multi handle).
    bool Submit(CFetchSlot& slot);
    // Makes the loop look at its slots' stop flags now.
    void Wake();
    // Closes the idle connections once no transfer runs.
    void CloseConnections();

    // Idle connections kept for later requests: more than there are slots.
    static constexpr long kIdleConnections = 64;

    // Pages up to this size are processed on the loop's thread.
    static constexpr size_t kProcessHereBytes = size_t{256} << 10;
    // Stop flags, held-back bodies and silent servers are looked at this often.
    static constexpr std::chrono::milliseconds kCheckInterval{20};

private:
    void Run();
    // One turn: new fetches, ended pauses, ended transfers, checks.
    void TakeSubmitted();
    void StartDuePauses(Clock::time_point now);
    // Lets libcurl act on its time-out when it has passed; true when it did.
    bool RunCurlTimeout(Clock::time_point now);
    void CollectEndedTransfers();
    void CheckSlots(Clock::time_point now);
    // Runs the slot's next step and files the slot by its answer.
    void Advance(CFetchSlot& slot);
    void EndTransfer(CFetchSlot& slot, CURLcode result);
    // How long the next wait may last; -1 when the loop has nothing to do.
    int WaitMilliseconds(Clock::time_point now) const;
    void DropConnectionsIfWanted();
    bool EnsureMulti();

    static int OnSocket(CURL* easy, curl_socket_t socket, int what, void* loop, void*);
    static int OnTimer(CURLM* multi, long milliseconds, void* loop);

    // Between other threads and the loop's thread.
    std::mutex m_mutex;
    std::vector<CFetchSlot*> m_submitted;
    bool m_sleepingIdle = false;
    std::atomic<bool> m_closeWanted{false};
    std::atomic<bool> m_ending{false};
    std::thread m_thread;
    int m_epoll = -1;
    int m_event = -1;

    // The loop's thread only.
    CURLM* m_multi = nullptr;
    bool m_curlTimeoutSet = false;
    Clock::time_point m_curlDeadline;
    // Slots in their pause, in the order their pauses end (every pause is
    // equally long, so submission order is that order).
    std::deque<CFetchSlot*> m_pausing;
    std::vector<CFetchSlot*> m_transferring;
    std::vector<CFetchSlot*> m_waitingForRoom;
    Clock::time_point m_nextCheck;
    // When the loop last asked epoll for every socket with data: silence is
    // measured up to it, not up to the checks, which may come long after when
    // other transfers kept the loop busy.
    Clock::time_point m_lastLook;
};
