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
    m_firstByUrl.TryAdd(record);
    AddChecksum(record->m_checksum);
    m_idsValid = false;
}

void CUrlRecordIndex::AddChecksum(const std::wstring& checksum) {
    if (checksum.empty()) return;
    std::lock_guard lock(m_checksumsLock);
    ++m_checksums[checksum];
}

void CUrlRecordIndex::RemoveChecksum(const std::wstring& checksum) {
    if (checksum.empty()) return;
    std::lock_guard lock(m_checksumsLock);
    auto it = m_checksums.find(checksum);
    if (it != m_checksums.end() && --it->second == 0) m_checksums.erase(it);
}

bool CUrlRecordIndex::HasChecksum(const std::wstring& checksum) const {
    std::lock_guard lock(m_checksumsLock);
    return m_checksums.contains(checksum);
}

CUrlRecord* CUrlRecordIndex::FindUrl(std::wstring_view url) const {
    return m_firstByUrl.Find(url);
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
    m_firstByUrl.Clear();
    {
        std::lock_guard lock(m_checksumsLock);
        m_checksums.clear();
    }
    m_byId.clear();
    m_idsValid = false;
}
