#include "explorer/sitemap_selection.h"

#include <string_view>
#include <unordered_set>

#include "core/url_record.h"
#include "platform/url.h"

namespace {

// The start address comes first as the project holds it; its record holds it
// as the crawl wrote it (scheme and host in lower case, no default port).
bool IsListedPage(const CUrlRecord& record, const std::wstring& projectUri,
                  const std::wstring& startRecordUri) {
    return record.m_statusCode == 200 && record.m_metaRefresh.empty() &&
           !record.m_checksum.empty() && !record.m_external &&
           record.m_contentType.find(L"text/html") != std::wstring::npos &&
           record.m_uri != projectUri && record.m_uri != startRecordUri;
}

}  // namespace

std::vector<const std::wstring*> SitemapAddresses(const std::wstring& projectUri,
                                                  const CUrlRecord* records) {
    std::vector<const std::wstring*> addresses = {&projectUri};
    // The start address's checksum is not entered: a page with the same content
    // under another address is still listed.
    std::unordered_set<std::wstring_view> written;
    const std::wstring startRecordUri = WithCanonicalSchemeAndHost(projectUri);
    for (const CUrlRecord* record = records; record; record = record->m_next) {
        if (IsListedPage(*record, projectUri, startRecordUri) && written.insert(record->m_checksum).second) {
            addresses.push_back(&record->m_uri);
        }
    }
    return addresses;
}
