#include "platform/timer_wake.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/milliseconds.h"

namespace {

using namespace std::chrono_literals;
using Clock = CTimerWake::Clock;

// A sleep ends at the time set, at once when woken or when its time is past,
// and what ended one sleep does not end the next.
TEST(TimerWakeTest, SleepEndsAtTheTimeSetOrWhenWoken) {
    CTimerWake wake;
    ASSERT_TRUE(wake.IsUsable());
    struct Case {
        const char* name;
        Clock::duration at;
        bool wakeNow;
        double minMs;
        double maxMs;
    } cases[] = {
        {"time set ahead", 40ms, false, 40, 1000},
        {"time already past", -5ms, false, 0, 30},
        {"woken before the sleep", 5s, true, 0, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto start = Clock::now();
        wake.WakeAt(start + c.at);
        if (c.wakeNow)
            wake.WakeNow();
        wake.Sleep();
        const double slept = Milliseconds(Clock::now() - start);
        EXPECT_GE(slept, c.minMs);
        EXPECT_LT(slept, c.maxMs);
    }
    // The last time set is 5 s ahead; a wake from another thread ends the sleep.
    const auto start = Clock::now();
    std::thread waker([&] {
        std::this_thread::sleep_for(30ms);
        wake.WakeNow();
    });
    wake.Sleep();
    waker.join();
    const double slept = Milliseconds(Clock::now() - start);
    EXPECT_GE(slept, 25);
    EXPECT_LT(slept, 1000);
}

// A time set again replaces the one before.
TEST(TimerWakeTest, LaterTimeReplacesTheEarlierOne) {
    CTimerWake wake;
    ASSERT_TRUE(wake.IsUsable());
    const auto start = Clock::now();
    wake.WakeAt(start + 20ms);
    wake.WakeAt(start + 80ms);
    while (Clock::now() < start + 80ms)
        wake.Sleep();
    EXPECT_GE(Milliseconds(Clock::now() - start), 80);
    wake.WakeAt(start + 10s);
    wake.WakeNow();
    wake.Sleep();
    EXPECT_LT(Milliseconds(Clock::now() - start), 1000);
}

}  // namespace
