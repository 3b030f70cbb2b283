#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "html/encoding_labels.h"

// The links of one page content as written, in the order the scans met them,
// with what else the scans took from it: what a copy of that content at another
// address needs to have its links resolved there without another scan.
class CWrittenLinks {
public:
    // Appends one value as found, before it is resolved; hasUtf8Query when its
    // query is read as UTF-8 whatever the page's encoding (a style attribute's).
    void Add(std::wstring_view value, bool hasUtf8Query = false);
    // Calls onValue(value, hasUtf8Query) for every value in the order added;
    // stops early, returning false, when onValue does.
    template <typename OnValue>
    bool ForEach(OnValue&& onValue) const {
        size_t index = 0;
        size_t nextUtf8 = 0;
        for (size_t at = 0; at < m_values.size(); ++index) {
            const size_t end = m_values.find(L'\0', at);
            const bool hasUtf8Query =
                nextUtf8 < m_utf8Values.size() && m_utf8Values[nextUtf8] == index;
            if (hasUtf8Query)
                ++nextUtf8;
            if (!onValue(std::wstring(m_values, at, end - at), hasUtf8Query))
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
    // The encoding the page was read in, which its links' queries are written in.
    WebEncoding m_encoding = WebEncoding::kUtf8;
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
    size_t m_count = 0;
    // The indexes of the values added with hasUtf8Query, ascending.
    std::vector<size_t> m_utf8Values;
};
