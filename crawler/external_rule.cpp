#include "core/app_state.h"
#include "core/text_functions.h"
#include "platform/unicode.h"
#include "platform/url.h"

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

// Whether the URL starts with the start address, reading scheme and host as
// browsers do, without regard to case; the rest is compared with regard to case.
bool StartsWithSite(std::wstring_view url, std::wstring_view site) {
    if (url.size() < site.size()) return false;
    const CHostSpan host = FindHostSpan(site);
    const size_t separator = site.find(L"://");
    const size_t schemeEnd = separator < host.begin ? separator : 0;
    for (size_t i = 0; i < site.size(); ++i) {
        const bool isCaseless = i < schemeEnd || (i >= host.begin && i < host.end);
        if (isCaseless ? ToLowerChar(url[i]) != ToLowerChar(site[i]) : url[i] != site[i])
            return false;
    }
    return true;
}

}  // namespace

bool CAppState::IsExternalUrl(std::wstring_view url) const {
    if (StartsWithNoCase(url, L"mailto:") || StartsWithNoCase(url, L"ftp://")) return true;
    if (ContainsAny(url, m_project.m_excludes)) return true;
    // Found links have no default port; a project file may still hold one.
    const std::wstring site = WithCanonicalSchemeAndHost(m_project.m_uri);
    std::wstring_view a = url;
    std::wstring_view b = site;
    if (m_project.m_httpAndHttps) {
        a = WithoutScheme(a);
        b = WithoutScheme(b);
    }
    if (StartsWithSite(a, b)) return false;
    return !ContainsAny(url, m_project.m_includes);
}
