#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "core/update_info.h"

// The start-up's version download and first-start notice, made on threads of
// their own so that the main window opens at once, also on a machine without
// a network; the downloaded version is handed to the UI thread.
class CStartupCheck {
public:
    // Runs a task on the UI thread; safe to call from any thread.
    using UiPoster = std::function<void(std::function<void()>)>;
    using TakeOver = std::function<void(const CUpdateInfo& info)>;

    // How long Stop waits for a notice that is still under way.
    static constexpr std::chrono::milliseconds kNoticeGrace{3000};

    CStartupCheck() = default;
    ~CStartupCheck() { Stop(); }
    CStartupCheck(const CStartupCheck&) = delete;
    CStartupCheck& operator=(const CStartupCheck&) = delete;

    // Starts the download and, when asked, the notice beside it; when the
    // download ends, post runs takeOver with the downloaded values on the UI thread.
    void Start(bool sendInstallPing, UiPoster post, TakeOver takeOver);
    // A manual check has been made: a start-up result arriving later is dropped.
    void Supersede() { m_superseded->store(true); }
    bool IsSuperseded() const { return m_superseded->load(); }
    // Ends the download under way and waits for its thread; nothing is posted
    // after. A notice under way is given up to noticeGrace to go out first.
    void Stop(std::chrono::milliseconds noticeGrace = kNoticeGrace);

private:
    // The notice's thread reports here when it has ended.
    struct CNoticeState {
        std::atomic<bool> m_abort{false};
        std::mutex m_mutex;
        std::condition_variable m_ended;
        bool m_hasEnded = false;
    };

    void StartNotice();

    std::thread m_thread;
    std::thread m_noticeThread;
    std::shared_ptr<CNoticeState> m_notice;
    std::shared_ptr<std::atomic<bool>> m_stopping = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> m_superseded = std::make_shared<std::atomic<bool>>(false);
};
