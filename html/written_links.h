#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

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
