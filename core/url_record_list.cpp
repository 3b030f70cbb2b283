/*
 * Links a record into the URL-sorted list after the predecessor the index reports, or at the head,
 * then registers it so that list and index agree. Lookups by URL or by number go through the
 * index.
 */
#include "core/app_state.h"

bool CAppState::InsertRecord(CUrlRecord* record) {
    CUrlRecord* before = m_recordIndex.Predecessor(record->m_uri);
    if (before) {
        record->m_next = before->m_next;
        before->m_next = record;
    } else {
        record->m_next = m_records;
        m_records = record;
    }
    m_recordIndex.Add(record);
    return true;
}

bool InsertRecord(CUrlRecord* record) { return g_appState.InsertRecord(record); }

int CAppState::FindRecordId(std::wstring_view url) const {
    const CUrlRecord* record = m_recordIndex.FindUrl(url);
    return record ? record->m_id : -1;
}

std::wstring CAppState::GetRecordUri(int id) const {
    const CUrlRecord* record = m_recordIndex.FindId(id, m_records);
    return record ? record->m_uri : std::wstring();
}

// The old checksum is released before the new one is counted, so each record counts once.
void CAppState::SetRecordChecksum(CUrlRecord& record, const std::wstring& checksum) {
    m_recordIndex.RemoveChecksum(record.m_checksum);
    record.m_checksum = checksum;
    m_recordIndex.AddChecksum(checksum);
}
