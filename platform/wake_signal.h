#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

// Lets threads sleep until a condition they test holds, and others wake them
// after making it hold. Unlike a condition variable it takes no lock: Notify
// costs a system call only when somebody sleeps, and a woken thread goes on
// without contending for a mutex. The condition must be made of atomics that
// the notifier sets before it calls Notify.
class CWakeSignal {
public:
    using Clock = std::chrono::steady_clock;

    // Wakes every thread waiting on the signal.
    void Notify();

    // Returns once ready() gives true, asked before each sleep and after each
    // wake; or when end has passed, with ready()'s answer then.
    template <typename Ready>
    bool WaitUntil(Clock::time_point end, Ready&& ready) {
        return WaitFor(&end, ready);
    }
    // Returns once ready() gives true.
    template <typename Ready>
    void Wait(Ready&& ready) {
        WaitFor(nullptr, ready);
    }

private:
    template <typename Ready>
    bool WaitFor(const Clock::time_point* end, Ready& ready) {
        while (true) {
            // Counted before the condition is read: a notifier that made it
            // true after this read sees the waiter and wakes it.
            m_waiters.fetch_add(1);
            const uint32_t epoch = m_epoch.load();
            if (ready()) {
                m_waiters.fetch_sub(1);
                return true;
            }
            const bool timedOut = !Sleep(epoch, end);
            m_waiters.fetch_sub(1);
            if (timedOut)
                return ready();
        }
    }
    // Sleeps while the epoch is unchanged, at most until end (none: no limit);
    // false when end passed.
    bool Sleep(uint32_t epoch, const Clock::time_point* end);

    std::atomic<uint32_t> m_epoch{0};
    std::atomic<uint32_t> m_waiters{0};
};
