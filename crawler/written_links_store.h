#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "html/written_links.h"

// The written links of the page contents of one crawl, by checksum and kind
// (HTML or CSS), up to a total size; contents past it are scanned again.
// Safe on any thread.
class CWrittenLinksStore {
public:
    explicit CWrittenLinksStore(size_t capacity = kDefaultCapacity) : m_capacity(capacity) {}

    std::shared_ptr<const CWrittenLinks> Find(const std::wstring& checksum, bool isCss) const;
    // Keeps the links of a content unless it is known, incomplete or past the capacity.
    void Keep(const std::wstring& checksum, bool isCss, std::shared_ptr<const CWrittenLinks> links);
    void Clear();

    // In characters (4 MB): the contents met first, among them the pages most
    // often served twice ("/" and "/index.html"). Later contents are scanned
    // again for their copies, with the same links; a store of every content
    // would hold a third more memory than the whole crawl of a large site.
    static constexpr size_t kDefaultCapacity = size_t{1} << 20;

private:
    static std::wstring Key(const std::wstring& checksum, bool isCss);

    mutable std::mutex m_lock;
    std::unordered_map<std::wstring, std::shared_ptr<const CWrittenLinks>> m_contents;
    size_t m_size = 0;
    size_t m_capacity;
};
