#include "platform/wake_signal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "tests/milliseconds.h"

namespace {

using namespace std::chrono_literals;
using Clock = CWakeSignal::Clock;

TEST(WakeSignalTest, WaitUntilEndsAtItsLimitOrAtOnceWhenReady) {
    CWakeSignal signal;
    struct Case {
        const char* name;
        bool ready;
        Clock::duration limit;
        bool result;
        double minMs;
        double maxMs;
    } cases[] = {
        {"nobody notifies", false, 40ms, false, 40, 1000},
        {"ready before the wait", true, 5s, true, 0, 1000},
        {"limit already past", false, -1ms, false, 0, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto start = Clock::now();
        EXPECT_EQ(signal.WaitUntil(start + c.limit, [&] { return c.ready; }), c.result);
        const double waited = Milliseconds(Clock::now() - start);
        EXPECT_GE(waited, c.minMs);
        EXPECT_LT(waited, c.maxMs);
    }
}

// Every waiter that sleeps when the condition is made true wakes, however
// the notify falls between its test and its sleep.
TEST(WakeSignalTest, NotifyWakesEveryWaiter) {
    CWakeSignal signal;
    std::atomic<bool> go{false};
    std::atomic<int> woken{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 4; ++i) {
        waiters.emplace_back([&] {
            signal.Wait([&] { return go.load(); });
            ++woken;
        });
    }
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(woken, 0);
    go = true;
    signal.Notify();
    for (auto& t : waiters)
        t.join();
    EXPECT_EQ(woken, 4);
}

// Two threads hand a turn back and forth many times; a lost wake-up would
// leave one asleep until the limit, which the whole exchange stays far below.
TEST(WakeSignalTest, HandOverLosesNoWakeUp) {
    CWakeSignal signal;
    std::atomic<int> turn{0};
    constexpr int kRounds = 20000;
    const auto limit = Clock::now() + 60s;
    std::atomic<bool> late{false};
    std::thread other([&] {
        for (int i = 1; i < 2 * kRounds; i += 2) {
            if (!signal.WaitUntil(limit, [&] { return turn.load() == i; }))
                late = true;
            turn = i + 1;
            signal.Notify();
        }
    });
    const auto start = Clock::now();
    for (int i = 0; i < 2 * kRounds; i += 2) {
        if (!signal.WaitUntil(limit, [&] { return turn.load() == i; }))
            late = true;
        turn = i + 1;
        signal.Notify();
    }
    other.join();
    EXPECT_FALSE(late);
    EXPECT_EQ(turn, 2 * kRounds);
    EXPECT_LT(Milliseconds(Clock::now() - start), 30000);
}

}  // namespace
