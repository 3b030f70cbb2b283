/*
 * Queues calls from worker threads as packaged tasks under a mutex and wakes the UI thread. Each
 * caller then blocks on its task's future until RunPending, on the UI thread, has run the task.
 */
#include "crawler/ui_thread_calls.h"

CUiThreadCalls::CUiThreadCalls(std::function<void()> wake)
    : m_wake(std::move(wake)), m_uiThread(std::this_thread::get_id()) {}

void CUiThreadCalls::Run(std::function<void()> call) {
    // Running the call at once here avoids queuing a task that this same thread would then wait on
    // forever.
    if (IsUiThread()) {
        call();
        return;
    }
    std::packaged_task<void()> task(std::move(call));
    std::future<void> done = task.get_future();
    {
        std::lock_guard lock(m_lock);
        m_pending.push_back(std::move(task));
    }
    m_wake();
    done.get();
}

void CUiThreadCalls::RunPending() {
    while (true) {
        std::packaged_task<void()> task;
        {
            std::lock_guard lock(m_lock);
            if (m_pending.empty())
                return;
            task = std::move(m_pending.front());
            m_pending.pop_front();
        }
        // Run outside the lock: a call may queue further calls.
        task();
    }
}
