#include "core/update_offer.h"

#include <mutex>

#include "core/app_state.h"
#include "core/link_target.h"
#include "core/program_version.h"
#include "core/text_functions.h"
#include "core/ui_text.h"

namespace {

// Only the UI thread asks; the lock keeps a test's installation orderly.
std::mutex g_questionLock;
QuestionHandler g_questionHandler;

// The updates page of the UI text table, only when it is a web address: a
// damaged table must not send the user somewhere else.
void OpenUpdatesPage() {
    const std::wstring& address = UiText(23);
    if (StartsWithNoCase(address, L"https://") || StartsWithNoCase(address, L"http://")) {
        OpenInDefaultBrowser(address);
    }
}

}  // namespace

void SetQuestionHandler(QuestionHandler handler) {
    std::lock_guard lock(g_questionLock);
    g_questionHandler = std::move(handler);
}

bool AskQuestion(void* ownerWindow, const std::wstring& text, const std::wstring& caption) {
    QuestionHandler handler;
    {
        std::lock_guard lock(g_questionLock);
        handler = g_questionHandler;
    }
    return handler && handler(ownerWindow, text, caption);
}

bool CAppState::OfferUpdate(void* ownerWindow) {
    if (!m_updateInfo.IsNewerThanProgram())
        return false;
    // The address is always our own page, never one from the downloaded file.
    if (AskQuestion(ownerWindow, UiText(42), UiText(kUpdateCheckCaption)))
        OpenUpdatesPage();
    return true;
}

void CAppState::TakeOverStartupCheck(const CUpdateInfo& info) {
    // A manual check made meanwhile knows better.
    if (m_startupCheck.IsSuperseded()) return;
    m_updateInfo = info;
    if (m_autoUpdate) OfferUpdate(nullptr);
}

int CheckForUpdateNow(void* ownerWindow) {
    const VersionDownload download = g_appState.m_updateInfo.Download(kProductCode);
    // A start-up result arriving after this answer would be older than it.
    if (download != VersionDownload::kFailed) g_appState.m_startupCheck.Supersede();
    if (g_appState.OfferUpdate(ownerWindow))
        return 0;
    return download == VersionDownload::kFailed ? kUpdateCheckFailedText : kLatestVersionText;
}
