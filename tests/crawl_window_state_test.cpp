/*
 * Tests the crawl window's change tracking, its UI-thread call queue, and its layout and
 * column-width helpers. CCrawlWindowState collects cell texts, statistics and progress, and it
 * hands over only what changed since the previous TakeChanges. CUiThreadCalls lets a worker thread
 * pass calls to the UI thread, which runs them in RunPending. The layout function is checked with
 * fixed sizes, and the width helpers read and write an INI file in a temporary folder.
 */
#include "crawler/crawl_window_state.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "crawler/crawl_window_layout.h"
#include "crawler/ui_thread_calls.h"
#include "platform/ini.h"
#include "tests/test_folder.h"

namespace {

using Cells = std::vector<std::pair<int, std::wstring>>;

TEST(CrawlWindowStateTest, OnlyChangedCellsWithTheirNewestText) {
    CCrawlWindowState state;
    state.SetRowCount(3, L"Idle");
    // Setting the rows with their starting text is not reported as a change.
    EXPECT_TRUE(state.TakeChanges().IsEmpty());
    state.SetLocation(1, L"http://a/");
    state.SetLocation(1, L"http://b/");
    state.SetLocation(2, L"Idle");  // as shown already
    state.SetLocation(7, L"no such row");
    std::array<std::wstring, CCrawlStatistics::kRowCount> stats;
    stats.fill(L"0");
    state.SetStatistics(stats);
    // Row 1 reports only its last text, row 2 is dropped because it already shows Idle, and row 7
    // lies past the three rows and is ignored; statistics were never sent before, so all 17 cells
    // come through.
    auto changes = state.TakeChanges();
    EXPECT_EQ(changes.m_locations, (Cells{{1, L"http://b/"}}));
    EXPECT_EQ(changes.m_statistics.size(), 17u);
    EXPECT_FALSE(changes.m_progressPosition);

    stats[4] = L"1,234";
    state.SetStatistics(stats);
    state.SetLocation(1, L"http://b/");
    state.SetProgressPosition(40);
    changes = state.TakeChanges();
    EXPECT_TRUE(changes.m_locations.empty());
    EXPECT_EQ(changes.m_statistics, (Cells{{4, L"1,234"}}));
    EXPECT_EQ(changes.m_progressPosition, 40);
    EXPECT_TRUE(state.TakeChanges().IsEmpty());
}

TEST(CrawlWindowStateTest, ProgressStepsWithinItsRange) {
    CCrawlWindowState state;
    state.SetProgressRange(2);
    state.StepProgress();
    auto changes = state.TakeChanges();
    EXPECT_EQ(changes.m_progressRange, 2);
    EXPECT_EQ(changes.m_progressPosition, 1);
    state.StepProgress();
    EXPECT_EQ(state.TakeChanges().m_progressPosition, 2);
    state.StepProgress();  // past the end starts over
    EXPECT_EQ(state.TakeChanges().m_progressPosition, 0);
}

TEST(UiThreadCallsTest, CallsRunOnTheUiThreadInOrderWhileItWaits) {
    std::atomic<int> wakes{0};
    CUiThreadCalls calls([&wakes] { ++wakes; });
    const auto ui = std::this_thread::get_id();
    std::vector<int> order;
    bool allOnUi = true;
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        for (int i = 0; i < 200; ++i) {
            calls.Run([&, i] {
                order.push_back(i);
                allOnUi = allOnUi && std::this_thread::get_id() == ui;
            });
        }
        // The throw happens on the UI thread yet surfaces in the worker's Run, so Run waits for
        // its call to finish there.
        EXPECT_THROW(calls.Run([] { throw std::runtime_error("x"); }), std::runtime_error);
        finished = true;
    });
    // The UI thread waits for the worker by running its calls.
    while (!finished) {
        calls.RunPending();
        std::this_thread::yield();
    }
    worker.join();
    ASSERT_EQ(order.size(), 200u);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(order[i], i);
    EXPECT_TRUE(allOnUi);
    // One wake for each call handed over: the 200 numbered ones plus the throwing one.
    EXPECT_EQ(wakes, 201);
    // On the UI thread a call runs at once.
    bool ran = false;
    calls.Run([&ran] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST(CrawlWindowLayoutTest, RectanglesFollowTheButtons) {
    struct Case {
        const char* name;
        int width;
        int height;
    } cases[] = {{"minimum client", 1234, 531}, {"large", 1900, 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = ComputeWorkWindowRects({c.width, c.height, 290, 67, 20, 290, 67, 49});
        // For the 1234 by 531 client, the button row spans 444 to 511 and the bottom 20 pixels
        // hold the progress bar. The two lists share the band from 49 to 444 and split at 580, the
        // width of two buttons.
        const int row = c.height - 20 - 67;
        EXPECT_EQ(r[kWorkRectLabel], (CRect32{0, 0, c.width, 49}));
        EXPECT_EQ(r[kWorkRectProgress], (CRect32{0, c.height - 20, c.width, c.height}));
        EXPECT_EQ(r[kWorkRectStart], (CRect32{0, row, 290, c.height - 20}));
        EXPECT_EQ(r[kWorkRectPause], (CRect32{290, row, 580, c.height - 20}));
        EXPECT_EQ(r[kWorkRectReset], (CRect32{580, row, 870, c.height - 20}));
        EXPECT_EQ(r[kWorkRectOk], (CRect32{c.width - 290, row, c.width, c.height - 20}));
        EXPECT_EQ(r[kWorkRectStatsList], (CRect32{0, 49, 580, row}));
        EXPECT_EQ(r[kWorkRectThreadList], (CRect32{580, 49, c.width, row}));
    }
}

TEST(CrawlWindowLayoutTest, ColumnWidthsAbove50AreTakenFromSectionWork) {
    TestFolder folder;
    const std::wstring config = folder.Path() + L"config.ini";
    EXPECT_EQ(InitialWorkColumnWidths(290), (CWorkColumnWidths{115, 435, 290, 145}));
    CWorkColumnWidths widths = InitialWorkColumnWidths(290);
    RestoreWorkColumnWidths(widths, config);  // no file: first widths stay
    EXPECT_EQ(widths, InitialWorkColumnWidths(290));
    IniWriteStrings(L"WORK", {{L"C1", L"50"}, {L"C2", L"51"}, {L"C3", L"-9"}, {L"C4", L"x"}},
                    config);
    RestoreWorkColumnWidths(widths, config);
    // Only values above 50 replace a width. C1 at exactly 50, the negative C3 and the unparsable
    // C4 keep their widths, so only C2 changes, to 51.
    EXPECT_EQ(widths, (CWorkColumnWidths{115, 51, 290, 145}));
    SaveWorkColumnWidths({60, 70, 80, 90}, config);
    EXPECT_EQ(IniReadString(L"WORK", L"C1", L"", config), L"60");
    EXPECT_EQ(IniReadString(L"WORK", L"C4", L"", config), L"90");
}

}  // namespace
