#include "platform/abort_signal.h"

void CAbortSignal::Notify() {
    // Taken and released, so that a waiter between its check and its sleep
    // is asleep before the notification.
    { std::lock_guard lock(m_mutex); }
    m_signal.notify_all();
}

void CAbortSignal::WaitUntil(std::chrono::steady_clock::time_point end,
                             const std::function<bool()>& isAborted) {
    std::unique_lock lock(m_mutex);
    m_signal.wait_until(lock, end, [&] { return isAborted && isAborted(); });
}
