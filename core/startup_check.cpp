#include "core/startup_check.h"

#include "core/install_ping.h"
#include "core/program_version.h"

void CStartupCheck::Start(bool sendInstallPing, UiPoster post, TakeOver takeOver) {
    Stop();
    m_stopping->store(false);
    auto stopping = m_stopping;
    m_thread = std::thread(
        [sendInstallPing, post = std::move(post), takeOver = std::move(takeOver), stopping] {
            const auto isAborted = [stopping] { return stopping->load(); };
            try {
                CUpdateInfo info;
                // A failed download leaves info at -1, which the state holds before the
                // first download anyway.
                info.Download(kProductCode, isAborted);
                if (!stopping->load())
                    post([takeOver, info] { takeOver(info); });
                if (sendInstallPing && !stopping->load())
                    SendInstallPing(kProductCode, isAborted);
            } catch (...) {
                // Background failures are silent: the check is simply not made.
            }
        });
}

void CStartupCheck::Stop() {
    m_stopping->store(true);
    if (m_thread.joinable())
        m_thread.join();
}
