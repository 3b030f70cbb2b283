/*
 * Hashes URLs and stores record pointers in an open-addressed table whose size is always a power
 * of two (64 at first, then doubled), so that a mask picks the slot. TryAdd grows the table first,
 * which keeps it at most half full, so every probe meets an empty entry. Grow reinserts entries by
 * their stored hash, without hashing any URL again.
 */
#include "core/url_hash_table.h"

#include <cstring>

uint64_t HashUrl(std::wstring_view url) {
    // Eight bytes at a time, each step a multiply and a shift: URLs are
    // short, and a table of a million records must still spread them well.
    constexpr uint64_t kMultiplier = 0xbf58476d1ce4e5b9ULL;
    const auto* bytes = reinterpret_cast<const unsigned char*>(url.data());
    // The bytes are hashed, not the characters, so the length mixed in below is also in bytes.
    size_t left = url.size() * sizeof(wchar_t);
    uint64_t h = 0x9e3779b97f4a7c15ULL ^ left;
    for (; left >= 8; left -= 8, bytes += 8) {
        uint64_t word;
        std::memcpy(&word, bytes, 8);
        h = (h ^ word) * kMultiplier;
        h ^= h >> 31;
    }
    if (left != 0) {
        // The last 1 to 7 bytes go in zero-padded.
        uint64_t word = 0;
        std::memcpy(&word, bytes, left);
        h = (h ^ word) * kMultiplier;
    }
    h ^= h >> 32;
    h *= 0x94d049bb133111ebULL;
    h ^= h >> 29;
    return h;
}

size_t CUrlHashTable::Probe(std::wstring_view url, uint64_t hash) const {
    const size_t mask = m_entries.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const Entry& entry = m_entries[at];
        if (!entry.record)
            return at;
        if (entry.hash == hash && entry.record->m_uri == url)
            return at;
    }
}

CUrlRecord* CUrlHashTable::Find(std::wstring_view url) const {
    // An empty table has no entries to mask into, because m_entries.size() - 1 would wrap.
    if (m_count == 0)
        return nullptr;
    return m_entries[Probe(url, HashUrl(url))].record;
}

void CUrlHashTable::TryAdd(CUrlRecord* record) {
    // At most half full, so that probe runs stay short.
    if (2 * (m_count + 1) > m_entries.size())
        Grow();
    const uint64_t hash = HashUrl(record->m_uri);
    Entry& entry = m_entries[Probe(record->m_uri, hash)];
    // If the same URL is already there, the first record stays.
    if (entry.record)
        return;
    entry = {hash, record};
    ++m_count;
}

void CUrlHashTable::Grow() {
    std::vector<Entry> old(m_entries.empty() ? 64 : 2 * m_entries.size());
    // After the swap, m_entries holds the larger empty array and old holds the entries to move.
    old.swap(m_entries);
    const size_t mask = m_entries.size() - 1;
    for (const Entry& entry : old) {
        if (!entry.record)
            continue;
        size_t at = entry.hash & mask;
        while (m_entries[at].record)
            at = (at + 1) & mask;
        m_entries[at] = entry;
    }
}

void CUrlHashTable::Clear() {
    m_entries.clear();
    m_count = 0;
}
