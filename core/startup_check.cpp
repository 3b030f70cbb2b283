#include "core/startup_check.h"

#include "core/install_ping.h"
#include "core/program_version.h"

void CStartupCheck::Start(bool sendInstallPing, UiPoster post, TakeOver takeOver) {
    Stop();
    m_stopping->store(false);
    // The notice does not wait for the download: closing the window stops the
    // download, and a notice that never went out would not be sent again once
    // the window has saved its placement.
    if (sendInstallPing)
        StartNotice();
    auto stopping = m_stopping;
    m_thread = std::thread([post = std::move(post), takeOver = std::move(takeOver), stopping] {
        const auto isAborted = [stopping] { return stopping->load(); };
        try {
            CUpdateInfo info;
            // A failed download leaves info at -1, which the state holds before the
            // first download anyway.
            info.Download(kProductCode, isAborted);
            if (!stopping->load())
                post([takeOver, info] { takeOver(info); });
        } catch (...) {
            // Background failures are silent: the check is simply not made.
        }
    });
}

void CStartupCheck::StartNotice() {
    m_notice = std::make_shared<CNoticeState>();
    m_noticeThread = std::thread([notice = m_notice] {
        try {
            SendInstallPing(kProductCode, [notice] { return notice->m_abort.load(); });
        } catch (...) {
            // A notice that fails is simply not sent.
        }
        std::lock_guard lock(notice->m_mutex);
        notice->m_hasEnded = true;
        notice->m_ended.notify_all();
    });
}

void CStartupCheck::Stop(std::chrono::milliseconds noticeGrace) {
    m_stopping->store(true);
    if (m_thread.joinable())
        m_thread.join();
    if (!m_noticeThread.joinable())
        return;
    {
        std::unique_lock lock(m_notice->m_mutex);
        m_notice->m_ended.wait_for(lock, noticeGrace, [this] { return m_notice->m_hasEnded; });
    }
    m_notice->m_abort.store(true);
    m_noticeThread.join();
}
