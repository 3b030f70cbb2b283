#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/url_hash_table.h"
#include "core/url_record.h"
#include "platform/unicode.h"

// Lookups kept beside the URL-record list, so that inserting a record, finding
// a URL and finding a record number do not walk the list. Keys point into the
// records' own URLs, which never change once a record is in the list.
class CUrlRecordIndex {
public:
    // The record after which a record with this URL is linked in (the last one
    // whose URL is smaller or equal), or null when it goes to the front.
    CUrlRecord* Predecessor(std::wstring_view url) const;
    // Adds a record that has just been linked in.
    void Add(CUrlRecord* record);
    // The first record in list order with exactly this URL, or null.
    CUrlRecord* FindUrl(std::wstring_view url) const;
    // The first record in list order with this record number, or null.
    CUrlRecord* FindId(int id, CUrlRecord* head) const;
    // Counts the checksums records hold, for the crawl's new-content test.
    // These three take a lock of their own, so that a worker's test need not
    // wait for the records lock, which the controller holds for whole merges.
    void AddChecksum(const std::wstring& checksum);
    void RemoveChecksum(const std::wstring& checksum);
    bool HasChecksum(const std::wstring& checksum) const;
    // Record numbers were changed; the number lookup is rebuilt on its next use.
    void InvalidateIds() { m_idsValid = false; }
    void Clear();

private:
    // In URL order, for insertion; the hash finds exact URLs, the first in list order.
    std::multimap<std::wstring_view, CUrlRecord*, Utf16Less> m_byUrl;
    CUrlHashTable m_firstByUrl;
    mutable std::mutex m_checksumsLock;
    std::unordered_map<std::wstring, size_t> m_checksums;
    mutable std::unordered_map<int, CUrlRecord*> m_byId;
    mutable bool m_idsValid = false;
};
