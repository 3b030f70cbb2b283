#include "pages/navigation.h"

#include "core/command_url.h"
#include "core/link_target.h"
#include "platform/folders.h"
#include "platform/unicode.h"

std::wstring PageBaseUrl(const std::wstring& programFolder) {
    return FileUrlFromPath(programFolder) + L"res/";
}

bool IsOwnPageLoad(std::wstring_view url, std::wstring_view pageBaseUrl) {
    if (url == L"about:blank") return true;
    if (pageBaseUrl.empty() || !url.starts_with(pageBaseUrl)) return false;
    // Only the folder itself and the loader page in it: a crawled link that
    // merely names the loader page never loads in the program's window.
    const std::wstring_view rest = url.substr(pageBaseUrl.size());
    return rest.empty() || rest == L"vynqload.html";
}

CNavigation ClassifyNavigation(std::wstring_view url, std::wstring_view pageBaseUrl,
                               size_t projectCount) {
    if (IsOwnPageLoad(url, pageBaseUrl)) return {NavigationKind::kOwnLoad};
    const std::wstring_view prefix = kCommandUrlPrefix;
    if (url.starts_with(prefix)) {
        const std::wstring_view rest = url.substr(prefix.size());
        for (const CCommandDef& command : CommandTable()) {
            if (!rest.starts_with(command.m_word)) continue;
            if (!command.TakesProjectIndex()) return {NavigationKind::kCommand, &command};
            const int index = ParseDecimal32(rest.substr(command.m_word.size()));
            if (index < 0 || static_cast<size_t>(index) >= projectCount) return {};
            return {NavigationKind::kCommand, &command, index};
        }
        return {};  // a word the program does not know
    }
    // Only web and mail addresses leave the program; an address that names the
    // command host in any spelling is not handed on either.
    if (!url.empty() && IsSafeLinkTarget(url)) return {NavigationKind::kOutsideAddress};
    return {};
}
