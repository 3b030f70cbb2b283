#include "core/url_record_index.h"

namespace {

using CUrlMap = std::multimap<std::wstring_view, CUrlRecord*, Utf16Less>;

// upper_bound, answered with one comparison when the URL goes to the end: a
// result file is read back in URL order, so every record it adds does.
CUrlMap::const_iterator UpperBound(const CUrlMap& map, std::wstring_view url) {
    if (map.empty() || !Utf16Less()(url, map.rbegin()->first)) return map.end();
    return map.upper_bound(url);
}

}  // namespace

CUrlRecord* CUrlRecordIndex::Predecessor(std::wstring_view url) const {
    auto it = UpperBound(m_byUrl, url);
    if (it == m_byUrl.begin()) return nullptr;
    return std::prev(it)->second;
}

void CUrlRecordIndex::Add(CUrlRecord* record) {
    // Equal keys go after the ones already there, as equal URLs do in the list.
    m_byUrl.emplace_hint(UpperBound(m_byUrl, record->m_uri), record->m_uri, record);
    m_firstByUrl.try_emplace(record->m_uri, record);
    AddChecksum(record->m_checksum);
    m_idsValid = false;
}

void CUrlRecordIndex::AddChecksum(const std::wstring& checksum) {
    if (!checksum.empty()) ++m_checksums[checksum];
}

void CUrlRecordIndex::RemoveChecksum(const std::wstring& checksum) {
    auto it = m_checksums.find(checksum);
    if (it != m_checksums.end() && --it->second == 0) m_checksums.erase(it);
}

bool CUrlRecordIndex::HasChecksum(const std::wstring& checksum) const {
    return m_checksums.contains(checksum);
}

CUrlRecord* CUrlRecordIndex::FindUrl(std::wstring_view url) const {
    auto it = m_firstByUrl.find(url);
    return it == m_firstByUrl.end() ? nullptr : it->second;
}

CUrlRecord* CUrlRecordIndex::FindId(int id, CUrlRecord* head) const {
    if (!m_idsValid) {
        m_byId.clear();
        m_byId.reserve(m_byUrl.size());
        for (CUrlRecord* r = head; r; r = r->m_next) m_byId.try_emplace(r->m_id, r);
        m_idsValid = true;
    }
    auto it = m_byId.find(id);
    if (it != m_byId.end() && it->second->m_id != id) {
        // Numbers changed without notice: rebuild once.
        m_idsValid = false;
        return FindId(id, head);
    }
    return it == m_byId.end() ? nullptr : it->second;
}

void CUrlRecordIndex::Clear() {
    m_byUrl.clear();
    m_firstByUrl.clear();
    m_checksums.clear();
    m_byId.clear();
    m_idsValid = false;
}
