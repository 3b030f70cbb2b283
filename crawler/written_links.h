#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// The links of one page content as written, in the order the scans met them,
// with what else the scans took from it: what a copy of that content at another
// address needs to have its links resolved there without another scan.
class CWrittenLinks {
public:
    // Appends one value as found, before it is resolved.
    void Add(std::wstring_view value);
    // Calls onValue(value) for every value in the order added; stops early, returning
    // false, when onValue does.
    template <typename OnValue>
    bool ForEach(OnValue&& onValue) const {
        for (size_t at = 0; at < m_values.size();) {
            const size_t end = m_values.find(L'\0', at);
            if (!onValue(std::wstring(m_values, at, end - at)))
                return false;
            at = end + 1;
        }
        return true;
    }
    size_t Size() const {
        return m_values.size() + (m_baseHref ? m_baseHref->size() : 0) + m_canonical.size();
    }

    // The href of the page's base element as written; none without one.
    std::optional<std::wstring> m_baseHref;
    // The JSON-LD flag and canonical link as the scans left them.
    bool m_hasJsonLd = false;
    std::wstring m_canonical;
    // False when a value was taken without being kept (a stop, a value longer
    // than a URL): the copy is then scanned itself.
    bool m_isComplete = true;

private:
    // The values one after the other, each ended by a NUL, which page texts
    // never hold: one block instead of a string per link.
    std::wstring m_values;
};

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
