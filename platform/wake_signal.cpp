/*
 * Puts CWakeSignal's waiters to sleep on its epoch word with the Linux futex call, and wakes them.
 * Notify bumps the epoch before it reads the waiter count, and a waiter counts itself before it
 * reads the epoch, so a waiter that read the old epoch is either seen by Notify or finds the epoch
 * changed when it sleeps.
 */
#include "platform/wake_signal.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace {

long Futex(std::atomic<uint32_t>& word, int operation, uint32_t value, const timespec* end) {
    static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t));
    return ::syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), operation | FUTEX_PRIVATE_FLAG,
                     value, end, nullptr, FUTEX_BITSET_MATCH_ANY);
}

}  // namespace

void CWakeSignal::Notify() {
    m_epoch.fetch_add(1);
    if (m_waiters.load() != 0)
        Futex(m_epoch, FUTEX_WAKE, INT_MAX, nullptr);
}

bool CWakeSignal::Sleep(uint32_t epoch, const Clock::time_point* end) {
    timespec limit{};
    if (end) {
        // The steady clock is CLOCK_MONOTONIC, which FUTEX_WAIT_BITSET takes as
        // an absolute limit; no clock is read here.
        const auto since =
            std::chrono::duration_cast<std::chrono::nanoseconds>(end->time_since_epoch()).count();
        if (since <= 0)
            return false;
        // Example: 2,500,000,000 ns since the clock's start give 2 s and 500,000,000 ns.
        limit.tv_sec = static_cast<time_t>(since / 1000000000);
        limit.tv_nsec = static_cast<long>(since % 1000000000);
    }
    // The kernel sleeps only while the word still equals epoch, so a Notify after the waiter read
    // it makes this return at once.
    const long result = Futex(m_epoch, FUTEX_WAIT_BITSET, epoch, end ? &limit : nullptr);
    // Only a timeout gives false; a wake, a changed epoch or an interruption give true, and
    // WaitFor then asks ready() again.
    return !(result == -1 && errno == ETIMEDOUT);
}
