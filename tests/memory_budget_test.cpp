/*
 * Exercises CMemoryBudget, a byte count shared by threads, and CMemoryHold, which takes from a
 * budget and gives back what it holds when it ends. Take waits until the bytes fit, unless nothing
 * is held, or until its abort test returns true. Holds can grow without waiting, or try to grow,
 * and the oldest holder may always grow.
 */
#include "platform/memory_budget.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using namespace std::chrono_literals;

TEST(MemoryBudgetTest, TakesWhatFitsAndWaitsForTheRest) {
    CMemoryBudget budget(100);
    ASSERT_TRUE(budget.Take(60, {}));
    ASSERT_TRUE(budget.Take(40, {}));
    EXPECT_EQ(budget.Held(), 100u);
    std::atomic<bool> taken{false};
    std::thread waiter([&] {
        budget.Take(30, {});
        taken = true;
    });
    // The pause gives the waiter time to reach its wait; the full budget of 100 must keep it
    // there.
    std::this_thread::sleep_for(60ms);
    EXPECT_FALSE(taken) << "no room yet";
    // Giving 40 leaves 60 held, so the 30 fits and the total becomes 90.
    budget.Give(40);
    waiter.join();
    EXPECT_TRUE(taken);
    EXPECT_EQ(budget.Held(), 90u);
}

TEST(MemoryBudgetTest, ALoneTakerLargerThanTheBudgetGoesAhead) {
    CMemoryBudget budget(100);
    ASSERT_TRUE(budget.Take(500, {}));
    EXPECT_EQ(budget.Held(), 500u);
    budget.Give(500);
    EXPECT_EQ(budget.Held(), 0u);
}

TEST(MemoryBudgetTest, AbortEndsTheWaitWithNothingTaken) {
    CMemoryBudget budget(100);
    ASSERT_TRUE(budget.Take(100, {}));
    std::atomic<bool> abort{false};
    std::atomic<bool> result{true};
    // The abort test is polled during the wait; once it returns true, Take gives up with false and
    // takes nothing, so 100 stays held.
    std::thread waiter([&] { result = budget.Take(10, [&] { return abort.load(); }); });
    std::this_thread::sleep_for(30ms);
    abort = true;
    waiter.join();
    EXPECT_FALSE(result);
    EXPECT_EQ(budget.Held(), 100u);
}

TEST(MemoryBudgetTest, HoldGrowsWithoutWaitingAndGivesBackAtItsEnd) {
    CMemoryBudget budget(100);
    {
        CMemoryHold hold(budget);
        ASSERT_TRUE(hold.WaitFor(50, {}));
        hold.GrowTo(30);  // less than held: unchanged
        EXPECT_EQ(hold.Bytes(), 50u);
        hold.GrowTo(150);  // the body has come already; it is counted, not refused
        EXPECT_EQ(budget.Held(), 150u);
        CMemoryHold other(budget);
        std::atomic<bool> abort{true};
        // The abort test is true from the start and the budget is already past full, so this wait
        // fails at once.
        EXPECT_FALSE(other.WaitFor(10, [&] { return abort.load(); }));
    }
    // Both holds end here and give back all they held, 150 from one and nothing from the other.
    EXPECT_EQ(budget.Held(), 0u);
}

TEST(MemoryBudgetTest, TheOldestHolderMayAlwaysGrow) {
    CMemoryBudget budget(100);
    CMemoryHold older(budget);
    CMemoryHold younger(budget);
    ASSERT_TRUE(older.TryGrowTo(60));
    ASSERT_TRUE(younger.TryGrowTo(40));
    EXPECT_FALSE(younger.TryGrowTo(50)) << "full, and not the oldest";
    // Here the older hold grows from 60 to 90 next to the younger's 40, which makes 130.
    EXPECT_TRUE(older.TryGrowTo(90)) << "the oldest grows past the budget";
    EXPECT_EQ(budget.Held(), 130u);
    older.Release();
    // After the release only 40 is held and the younger hold is the oldest, so it may reach 100.
    EXPECT_TRUE(younger.TryGrowTo(100)) << "now the oldest";
    EXPECT_EQ(budget.Held(), 100u);
}

}  // namespace
