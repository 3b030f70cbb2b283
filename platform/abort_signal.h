#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

// Lets a wait sleep through instead of waking every 20 ms to ask whether it
// was aborted: whoever raises the abort flag calls Notify after it.
class CAbortSignal {
public:
    void Notify();
    // Waits until end, or until isAborted gives true (asked after each Notify).
    void WaitUntil(std::chrono::steady_clock::time_point end,
                   const std::function<bool()>& isAborted);

private:
    std::mutex m_mutex;
    std::condition_variable m_signal;
};
