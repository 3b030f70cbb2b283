/*
 * Tests for CGridFillTask, which runs on its own thread: it can load the project's result file
 * into a CAppState first, then builds the grid rows for a filter and passes them to a callback.
 * The fixture saves a result file with a page that links to an image and then frees the records,
 * so a task started with loadFirst has to read them back. Run() starts a task, blocks on a promise
 * that the callback fulfils, then joins the thread before returning the rows.
 */
#include "explorer/grid_fill_task.h"

#include <gtest/gtest.h>

#include <future>

#include "grid_test_support.h"
#include "test_folder.h"

namespace {

using Rows = std::optional<std::vector<const CUrlRecord*>>;

class GridFillTaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_state.m_project.m_filePath = m_folder.Path() + L"site.vynq";
        // The project file holds only a UTF-16LE byte-order mark; the results come from
        // SaveResults below.
        WriteBytes(m_state.m_project.m_filePath, "\xFF\xFE");
        CUrlRecord page = MakeGridRecord(L"https://s.test/");
        page.m_linksOut = {1};
        CUrlRecord image = MakeGridRecord(L"https://s.test/i.png");
        image.m_contentType = L"image/png";
        image.m_linksIn = {0};
        FillRecords(m_state, {page, image});
        ASSERT_TRUE(m_state.SaveResults());
        // Freed so the first task has to load the records from the file.
        m_state.FreeRecords();
    }
    // Runs one task and waits for its result.
    Rows Run(const CGridFilter& filter, bool loadFirst) {
        std::promise<Rows> result;
        // Start must succeed here, since no other task is running.
        EXPECT_TRUE(m_task.Start(m_state, filter, loadFirst,
                                 [&result](Rows rows) { result.set_value(std::move(rows)); }));
        Rows rows = result.get_future().get();
        // Joined after the result arrives so that the next Run can start a task.
        m_task.Join();
        return rows;
    }

    TestFolder m_folder;
    CAppState m_state;
    CGridFillTask m_task;
};

TEST_F(GridFillTaskTest, LoadsTheResultFileThenFillsOnItsThread) {
    const Rows rows = Run(CGridFilter{}, true);
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(RowUris(*rows),
              (std::vector<std::wstring>{L"https://s.test/", L"https://s.test/i.png"}));
    // The loaded records stay in the state after the task ends.
    EXPECT_NE(m_state.m_records, nullptr);
    // Later tasks work on the records loaded.
    CGridFilter htmlOnly;
    htmlOnly.m_htmlOnly = true;
    EXPECT_EQ(RowUris(*Run(htmlOnly, false)), (std::vector<std::wstring>{L"https://s.test/"}));
    CGridFilter linkOut;
    linkOut.m_linkOutUri = L"https://s.test/";
    EXPECT_EQ(RowUris(*Run(linkOut, false)), (std::vector<std::wstring>{L"https://s.test/i.png"}));
    linkOut.m_linkOutUri = L"https://s.test/missing";
    // A link URL that no record has gives no value at all, not an empty row list.
    EXPECT_FALSE(Run(linkOut, false).has_value());
}

TEST_F(GridFillTaskTest, AMissingResultFileGivesAnEmptyView) {
    m_state.m_project.m_filePath = m_folder.Path() + L"other.vynq";
    const Rows rows = Run(CGridFilter{}, true);
    ASSERT_TRUE(rows.has_value());
    // A missing result file gives a value holding no rows.
    EXPECT_TRUE(rows->empty());
}

TEST_F(GridFillTaskTest, OnlyOneTaskAtATime) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<Rows> first;
    // The callback waits on released, which keeps the first task running while a second Start is
    // tried.
    ASSERT_TRUE(m_task.Start(m_state, CGridFilter{}, true, [&first, released](Rows rows) {
        released.wait();
        first.set_value(std::move(rows));
    }));
    // A second task is refused while the first runs.
    EXPECT_FALSE(m_task.Start(m_state, CGridFilter{}, false, [](Rows) {}));
    release.set_value();
    EXPECT_EQ(first.get_future().get()->size(), 2u);
    m_task.Join();
    // After the join a new task can start, this time on the records already loaded.
    EXPECT_EQ(Run(CGridFilter{}, false)->size(), 2u);
}

}  // namespace
