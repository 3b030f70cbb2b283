#pragma once

#include <chrono>

// Lets one thread sleep until a time that another thread sets, or until it is
// woken at once. The kernel's timer ends the sleep, so setting the time wakes
// nobody: a worker handed a task that is to start later sleeps once, not once
// for the hand-over and again for the wait.
class CTimerWake {
public:
    using Clock = std::chrono::steady_clock;

    CTimerWake();
    ~CTimerWake();
    CTimerWake(const CTimerWake&) = delete;
    CTimerWake& operator=(const CTimerWake&) = delete;

    // False when the kernel gave no timer or no event counter.
    bool IsUsable() const { return m_timer >= 0 && m_event >= 0; }
    // The sleeper wakes at when (replacing a time set before).
    void WakeAt(Clock::time_point when);
    // The sleeper wakes now, or returns at once from its next sleep.
    void WakeNow();
    // Sleeps until the time set passes or WakeNow is called; returns at once
    // when either happened since the last sleep, and may return early: the
    // caller tests what it waits for and sleeps again.
    void Sleep();

private:
    int m_timer = -1;
    int m_event = -1;
};
