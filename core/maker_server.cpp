#include "core/maker_server.h"

#include <mutex>

#include "core/text_functions.h"
#include "platform/unicode.h"

namespace {

constexpr int kMaxRedirects = 5;
// The start-up runs these off the UI thread; a manual check waits for them, so
// they stay short.
constexpr int kTimeoutSeconds = 8;
constexpr int kOverallTimeoutSeconds = 20;

std::mutex g_baseLock;
std::string g_base = "https://www.torvix.example";

bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

std::string MakerServerBase() {
    std::lock_guard lock(g_baseLock);
    return g_base;
}

void SetMakerServerBase(std::string base) {
    std::lock_guard lock(g_baseLock);
    g_base = std::move(base);
}

std::optional<CHttpResponse> DownloadFromMaker(const std::string& path,
                                               std::function<bool()> isAborted) {
    CHttpOptions options;
    options.m_timeoutSeconds = kTimeoutSeconds;
    options.m_overallTimeoutSeconds = kOverallTimeoutSeconds;
    options.m_isAborted = std::move(isAborted);
    // The maker's server is reached the way the system reaches the web.
    options.m_useSystemProxy = true;
    CHttpClient client(std::move(options));
    std::string url = MakerServerBase() + path;
    for (int redirects = 0;; ++redirects) {
        std::optional<CHttpResponse> response = client.Get(url);
        if (!response || !IsRedirect(response->m_statusCode))
            return response;
        const std::string location = response->Header("Location");
        if (location.empty() || redirects == kMaxRedirects)
            return response;
        const std::string next = WideToUtf8(CombineUrl(Utf8ToWide(url), Utf8ToWide(location)));
        const bool secure = StartsWith(url, "https://");
        // A secure download must not be handed to a plain connection.
        if (!(StartsWith(next, "https://") || (!secure && StartsWith(next, "http://")))) {
            return std::nullopt;
        }
        url = next;
    }
}
