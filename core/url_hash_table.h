#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/url_record.h"

// Records by exact URL: open addressing with linear probing, each entry
// holding the hash of its record's URL, so that a probe reads a URL only when
// the hashes agree. One record per URL: the first one added stays.
class CUrlHashTable {
public:
    CUrlRecord* Find(std::wstring_view url) const;
    // Adds the record unless one with its URL is there already.
    void TryAdd(CUrlRecord* record);
    void Clear();

private:
    struct Entry {
        uint64_t hash = 0;
        CUrlRecord* record = nullptr;
    };
    // The entry holding the URL, or the empty one where it would go.
    size_t Probe(std::wstring_view url, uint64_t hash) const;
    void Grow();

    std::vector<Entry> m_entries;
    size_t m_count = 0;
};

// A 64-bit hash of a URL's characters.
uint64_t HashUrl(std::wstring_view url);
