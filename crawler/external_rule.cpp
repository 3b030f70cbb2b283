#include "core/app_state.h"
#include "core/text_functions.h"

namespace {

// Drops one leading "http://", then one leading "https://", ignoring case.
std::wstring_view WithoutScheme(std::wstring_view url) {
    if (StartsWithNoCase(url, L"http://")) url.remove_prefix(7);
    if (StartsWithNoCase(url, L"https://")) url.remove_prefix(8);
    return url;
}

bool ContainsAny(std::wstring_view url, const std::vector<std::wstring>& entries) {
    for (const auto& entry : entries) {
        if (url.find(entry) != std::wstring_view::npos) return true;
    }
    return false;
}

}  // namespace

bool CAppState::IsExternalUrl(std::wstring_view url) const {
    if (StartsWithNoCase(url, L"mailto:") || StartsWithNoCase(url, L"ftp://")) return true;
    if (ContainsAny(url, m_project.m_excludes)) return true;
    std::wstring_view a = url;
    std::wstring_view b = m_project.m_uri;
    if (m_project.m_httpAndHttps) {
        a = WithoutScheme(a);
        b = WithoutScheme(b);
    }
    if (a.starts_with(b)) return false;
    return !ContainsAny(url, m_project.m_includes);
}
