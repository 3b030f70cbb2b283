#include "core/url_record_index.h"

CUrlRecord* CUrlRecordIndex::Predecessor(std::wstring_view url) const {
    auto it = m_byUrl.upper_bound(url);
    if (it == m_byUrl.begin()) return nullptr;
    return std::prev(it)->second;
}

void CUrlRecordIndex::Add(CUrlRecord* record) {
    // Equal keys go after the ones already there, as equal URLs do in the list.
    m_byUrl.emplace_hint(m_byUrl.upper_bound(record->m_uri), record->m_uri, record);
    m_idsValid = false;
}

CUrlRecord* CUrlRecordIndex::FindUrl(std::wstring_view url) const {
    auto it = m_byUrl.lower_bound(url);
    if (it == m_byUrl.end() || it->first != url) return nullptr;
    return it->second;
}

CUrlRecord* CUrlRecordIndex::FindId(int id, CUrlRecord* head) const {
    if (!m_idsValid) {
        m_byId.clear();
        m_byId.reserve(m_byUrl.size());
        for (CUrlRecord* r = head; r; r = r->m_next) m_byId.try_emplace(r->m_id, r);
        m_idsValid = true;
    }
    auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : it->second;
}

void CUrlRecordIndex::Clear() {
    m_byUrl.clear();
    m_byId.clear();
    m_idsValid = false;
}
