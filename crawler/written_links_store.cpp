/*
 * Keeps the written links of page contents under a checksum-and-kind key behind one mutex, adding
 * the size of each kept entry to a running total so that once the capacity is reached later
 * contents are refused while earlier ones stay.
 */
#include "crawler/written_links_store.h"

#include <utility>

// The kind is appended as one letter, so one checksum gives two separate keys, for example "ab12h"
// for HTML and "ab12c" for CSS.
std::wstring CWrittenLinksStore::Key(const std::wstring& checksum, bool isCss) {
    return checksum + (isCss ? L"c" : L"h");
}

std::shared_ptr<const CWrittenLinks> CWrittenLinksStore::Find(const std::wstring& checksum,
                                                              bool isCss) const {
    const std::wstring key = Key(checksum, isCss);
    std::lock_guard lock(m_lock);
    const auto it = m_contents.find(key);
    return it == m_contents.end() ? nullptr : it->second;
}

void CWrittenLinksStore::Keep(const std::wstring& checksum, bool isCss,
                              std::shared_ptr<const CWrittenLinks> links) {
    if (!links || !links->m_isComplete)
        return;
    // The checksum's characters count toward the total along with the links; the kind letter does
    // not.
    const size_t size = links->Size() + checksum.size();
    std::lock_guard lock(m_lock);
    if (m_size + size > m_capacity)
        return;
    // A key that is already present keeps its first entry, and the total is not raised for the
    // duplicate.
    if (m_contents.try_emplace(Key(checksum, isCss), std::move(links)).second)
        m_size += size;
}

void CWrittenLinksStore::Clear() {
    std::lock_guard lock(m_lock);
    m_contents.clear();
    m_size = 0;
}
