/*
 * Tests the update check run at start-up against a local HTTP server that serves the version file
 * and receives install notices. Without m_runOnUiThread set, the check finishes inside
 * InitializeFrom. With it set, the result is posted to a TaskQueue that the test runs by hand, so
 * the test can stop or supersede the check, including while a request hangs. The fixture answers
 * every question with no and counts the questions. It writes config.ini into the data folder to
 * choose between a first start and a saved window placement.
 */
#include "core/startup_check.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "core/app_state.h"
#include "core/update_offer.h"
#include "platform/unicode.h"
#include "tests/http_test_server.h"
#include "tests/maker_server_test_support.h"
#include "tests/scoped_environment.h"
#include "tests/test_folder.h"

namespace {

using namespace std::chrono_literals;

// Path of the version file on the server; kNewer is the body served there, which the tests expect
// to be read as build 1.
constexpr char kVersionPath[] = "/download/online-update-VYNQ.txt";
constexpr char kNewer[] = "<V>3</V><M>2</M><B>1</B><R>5</R><Y>2024</Y>";

// Tasks handed to the "UI thread", run by the test when it chooses.
class TaskQueue {
public:
    // Post can be called from the check's own thread, so it locks the mutex and wakes any WaitFor.
    void Post(std::function<void()> task) {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
        m_changed.notify_all();
    }
    bool WaitFor(size_t count) {
        std::unique_lock lock(m_mutex);
        // Waits at most ten seconds for at least count tasks; false on time-out lets the test fail
        // instead of hanging.
        return m_changed.wait_for(lock, 10s, [&] { return m_tasks.size() >= count; });
    }
    void RunAll() {
        std::vector<std::function<void()>> tasks;
        {
            std::lock_guard lock(m_mutex);
            // Tasks are swapped out under the lock and run after it is released, so a task that
            // posts again does not block on the mutex.
            tasks.swap(m_tasks);
        }
        for (auto& task : tasks)
            task();
    }
    size_t Size() {
        std::lock_guard lock(m_mutex);
        return m_tasks.size();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::function<void()>> m_tasks;
};

class StartupCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each update offer counts as a question and is answered no; TearDown clears the handler
        // so it does not outlive the fixture it captures.
        SetQuestionHandler([this](void*, const std::wstring&, const std::wstring&) {
            ++m_questions;
            return false;
        });
    }
    void TearDown() override { SetQuestionHandler(nullptr); }
    void WriteConfig(const std::string& text) {
        const std::wstring data = m_documents.Path() + L"Torvix Quillmere/";
        std::filesystem::create_directories(WideToUtf8(data));
        WriteBytes(data + L"config.ini", text);
    }
    bool Run(CAppState& state) {
        return state.InitializeFrom(L"/opt/app/quillmere", m_documents.Path());
    }
    // A start in the German region (its notice goes to "/install/VYNQ-DE") with
    // the check in the background.
    bool StartInGermany(CAppState& state, ScopedEnvironment& environment) {
        environment.Set("TZ", "Europe/Berlin");
        environment.Set("LC_ALL", "de_DE.UTF-8");
        UseQueue(state);
        return Run(state);
    }
    void UseQueue(CAppState& state) {
        // Posting the task instead of running it is what puts the check in the background; nothing
        // it hands over runs until RunAll.
        state.m_ui.m_runOnUiThread = [this](std::function<void()> task) {
            m_queue.Post(std::move(task));
        };
    }

    TestFolder m_documents;
    TaskQueue m_queue;
    int m_questions = 0;
};

TEST_F(StartupCheckTest, WithoutAUiThreadEverythingIsDoneAtOnce) {
    struct Case {
        const char* name;
        std::string config;
        size_t pings;
        int questions;
    };
    // pings counts requests to the notice path. A first start sends one whether or not the offer
    // is on, while a saved placement sends none. The offer question is asked unless AUTOUPDATE=0.
    const Case cases[] = {
        {"first start, offer on", "", 1, 1},
        {"first start, offer off", "[CONFIG]\nAUTOUPDATE=0\n", 1, 0},
        {"placement saved", "[WINDOW]\nTOP=80\n", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpTestServer server({{kVersionPath, 200, {}, kNewer}, {"/install/", 200, {}, "OK"}});
        ScopedMakerServer maker(server.Base());
        WriteConfig(c.config);
        m_questions = 0;
        CAppState state;
        ASSERT_TRUE(Run(state));
        EXPECT_EQ(state.m_updateInfo.m_build, 1);  // downloaded at every start
        EXPECT_EQ(m_questions, c.questions);
        size_t pings = 0;
        for (const TestRequest& request : server.Requests()) {
            // rfind at position 0 is a prefix test, so only paths that begin with the notice
            // prefix count.
            pings += request.path.rfind("/install/VYNQ-", 0) == 0 ? 1 : 0;
        }
        EXPECT_EQ(pings, c.pings);
    }
}

TEST_F(StartupCheckTest, InTheBackgroundTheResultComesThroughTheUiThread) {
    HttpTestServer server({{kVersionPath, 200, {}, kNewer}, {"/install/", 200, {}, "OK"}});
    ScopedMakerServer maker(server.Base());
    CAppState state;
    UseQueue(state);
    ASSERT_TRUE(Run(state));
    ASSERT_TRUE(m_queue.WaitFor(1));
    ASSERT_TRUE(server.WaitForRequests(2, 10s));  // the notice goes out as well
    // Stop comes before RunAll, so any update info seen afterwards can only have come through the
    // queued task.
    state.m_startupCheck.Stop();
    // m_major still reads -1 here and changes only once the queued task has run.
    EXPECT_EQ(state.m_updateInfo.m_major, -1);  // nothing is taken over off the UI thread
    m_queue.RunAll();
    EXPECT_EQ(state.m_updateInfo.m_build, 1);
    EXPECT_EQ(m_questions, 1);
}

TEST_F(StartupCheckTest, AHangingServerDoesNotHoldUpTheStart) {
    HttpTestServer server({{kVersionPath, 200, {}, kNewer, "", false, TestPageMode::kHang}});
    ScopedMakerServer maker(server.Base());
    CAppState state;
    UseQueue(state);
    ASSERT_TRUE(Run(state));
    // The start-up has returned while the request is still unanswered.
    ASSERT_TRUE(server.WaitForRequests(1, 10s));
    state.m_startupCheck.Stop();
    EXPECT_EQ(m_queue.Size(), 0u);
    // Start-up still finished its other work while the request hung: the 193 language codes are
    // loaded.
    EXPECT_EQ(state.m_languageCodes.size(), 193u);
}

size_t NoticeCount(const HttpTestServer& server) {
    return server.RequestsFor("/install/VYNQ-DE").size();
}

// Closing the main window stops the check while the version file is still
// coming; the notice goes out all the same, as the saved placement would keep
// any later start from sending it.
TEST_F(StartupCheckTest, ClosingDuringTheDownloadStillSendsTheNotice) {
    HttpTestServer server({{kVersionPath, 200, {}, kNewer, "", false, TestPageMode::kHang},
                           {"/install/VYNQ-DE", 200, {}, "OK"}});
    ScopedMakerServer maker(server.Base());
    ScopedEnvironment environment;
    CAppState state;
    ASSERT_TRUE(StartInGermany(state, environment));
    // Stop returns while the version download still hangs, and the test expects one notice at the
    // server by then.
    state.m_startupCheck.Stop();
    EXPECT_EQ(NoticeCount(server), 1u);
    EXPECT_EQ(m_queue.Size(), 0u);  // the unanswered download hands nothing over
}

// A notice the server leaves unanswered holds up the end only for the grace
// given, far less than the request's own time-out.
TEST_F(StartupCheckTest, AnUnansweredNoticeIsGivenUpAfterItsGrace) {
    HttpTestServer server({{kVersionPath, 200, {}, kNewer},
                           {"/install/VYNQ-DE", 200, {}, "", "", false, TestPageMode::kHang}});
    ScopedMakerServer maker(server.Base());
    ScopedEnvironment environment;
    CAppState state;
    ASSERT_TRUE(StartInGermany(state, environment));
    ASSERT_TRUE(server.WaitForRequests(2, 10s));
    const auto start = std::chrono::steady_clock::now();
    // Stop is given 100 ms; finishing within five seconds shows it did not wait out the hanging
    // notice's own time-out.
    state.m_startupCheck.Stop(100ms);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_EQ(NoticeCount(server), 1u);
}

TEST_F(StartupCheckTest, AManualCheckSupersedesALateStartupResult) {
    HttpTestServer server({{kVersionPath, 200, {}, kNewer}});
    ScopedMakerServer maker(server.Base());
    WriteConfig("[WINDOW]\nTOP=80\n");
    CAppState state;
    UseQueue(state);
    ASSERT_TRUE(Run(state));
    ASSERT_TRUE(m_queue.WaitFor(1));
    // Supersede is called after the result is queued but before it runs, so the late task must
    // leave the update info unset and ask nothing.
    state.m_startupCheck.Supersede();
    m_queue.RunAll();
    EXPECT_EQ(state.m_updateInfo.m_major, -1);
    EXPECT_EQ(m_questions, 0);
}

}  // namespace
