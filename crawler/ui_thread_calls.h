#pragma once

#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

// Carries calls from other threads out on the UI thread and lets the caller
// wait for each. The UI thread runs the waiting calls when woken (the window
// posts RunPending with CallAfter) and whenever it waits for a thread itself,
// so a thread waiting here never deadlocks against a UI thread waiting for it.
class CUiThreadCalls {
public:
    // wake is called on the calling thread after each queued call; it must make
    // the UI thread call RunPending soon. Built on the UI thread.
    explicit CUiThreadCalls(std::function<void()> wake);

    // Runs the call on the UI thread and returns when it has run; on the UI
    // thread it runs at once. An exception of the call is thrown here.
    void Run(std::function<void()> call);
    // Runs every waiting call in order; UI thread only.
    void RunPending();
    bool IsUiThread() const { return std::this_thread::get_id() == m_uiThread; }

private:
    std::function<void()> m_wake;
    std::thread::id m_uiThread;
    std::mutex m_lock;
    std::deque<std::packaged_task<void()>> m_pending;
};
