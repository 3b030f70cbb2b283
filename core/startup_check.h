#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "core/update_info.h"

// The start-up's version download and first-start notice, made on a thread of
// their own so that the main window opens at once, also on a machine without
// a network; the downloaded version is handed to the UI thread.
class CStartupCheck {
public:
    // Runs a task on the UI thread; safe to call from any thread.
    using UiPoster = std::function<void(std::function<void()>)>;
    using TakeOver = std::function<void(const CUpdateInfo& info)>;

    CStartupCheck() = default;
    ~CStartupCheck() { Stop(); }
    CStartupCheck(const CStartupCheck&) = delete;
    CStartupCheck& operator=(const CStartupCheck&) = delete;

    // Starts the download (and the notice when asked); when it ends, post runs
    // takeOver with the downloaded values on the UI thread.
    void Start(bool sendInstallPing, UiPoster post, TakeOver takeOver);
    // A manual check has been made: a start-up result arriving later is dropped.
    void Supersede() { m_superseded->store(true); }
    bool IsSuperseded() const { return m_superseded->load(); }
    // Ends the requests under way and waits for the thread; nothing is posted after.
    void Stop();

private:
    std::thread m_thread;
    std::shared_ptr<std::atomic<bool>> m_stopping = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> m_superseded = std::make_shared<std::atomic<bool>>(false);
};
