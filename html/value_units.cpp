/*
 * Reads attribute values unit by unit, where a decoded character reference is one unit, and
 * searches those units for a pattern with a sliding window that resumes where the last search
 * stopped.
 */
#include "html/value_units.h"

#include "html/html_scan.h"
#include "platform/unicode.h"

CValueUnit ValueUnitAt(std::wstring_view text, size_t pos, bool decodesReferences) {
    // A reference that does not decode leaves "&" as a plain one-character unit.
    if (decodesReferences && text[pos] == L'&') {
        wchar_t decoded = 0;
        size_t used = 0;
        if (DecodeCharacterReference(text.substr(pos), decoded, used))
            return {decoded, used};
    }
    return {text[pos], 1};
}

bool CValueUnitSearch::Has(std::wstring_view text, bool decodesReferences, size_t start,
                           size_t end) {
    if (m_pattern.empty())
        return true;
    // A hit found earlier that starts inside this range answers again without reading, if it also
    // ends by end.
    if (m_hitStart != std::wstring_view::npos && m_hitStart >= start)
        return m_hitEnd <= end;
    // A range that starts past what was read restarts the window there.
    if (m_pos < start) {
        m_pos = start;
        m_window.clear();
    }
    // Units that begin before start cannot belong to a hit in this range.
    while (!m_window.empty() && m_window.front().second < start)
        m_window.erase(m_window.begin());
    m_hitStart = std::wstring_view::npos;
    while (m_pos < end) {
        const CValueUnit unit = ValueUnitAt(text, m_pos, decodesReferences);
        m_window.emplace_back(m_ignoresCase ? ToLowerChar(unit.c) : unit.c, m_pos);
        // The window keeps only the last pattern-length units, so a hit is tested after every unit
        // read.
        if (m_window.size() > m_pattern.size())
            m_window.erase(m_window.begin());
        m_pos += unit.length;
        if (m_window.size() < m_pattern.size())
            continue;
        bool isHit = true;
        for (size_t k = 0; isHit && k < m_pattern.size(); ++k)
            isHit = m_window[k].first == m_pattern[k];
        if (isHit) {
            m_hitStart = m_window.front().second;
            m_hitEnd = m_pos;
            return true;
        }
    }
    return false;
}
