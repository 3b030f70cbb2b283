/*
 * Builds records and lists for the explorer tests. MakeGridRecord gives every record a checksum
 * derived from its URI. FillRecords loads a vector into a CAppState. RowUris reduces sorted row
 * pointers to URIs for comparison.
 */
#include "grid_test_support.h"

CUrlRecord MakeGridRecord(const std::wstring& uri) {
    CUrlRecord r;
    r.m_uri = uri;
    r.m_statusCode = 200;
    r.m_statusText = L"HTTP/1.1 200 OK";
    r.m_contentType = L"text/html";
    r.m_checksum = L"sum-" + uri;
    return r;
}

// Ids are assigned by walking m_records after all insertions, so they follow the list's order,
// whatever order InsertRecord keeps. InvalidateRecordIds runs only once the numbering is finished.
void FillRecords(CAppState& state, const std::vector<CUrlRecord>& records) {
    for (const CUrlRecord& r : records)
        state.InsertRecord(new CUrlRecord(r));
    int id = 0;
    for (CUrlRecord* r = state.m_records; r; r = r->m_next)
        r->m_id = id++;
    state.InvalidateRecordIds();
}

std::vector<std::wstring> RowUris(const std::vector<const CUrlRecord*>& rows) {
    std::vector<std::wstring> uris;
    for (const CUrlRecord* r : rows)
        uris.push_back(r->m_uri);
    return uris;
}
