/*
 * Appends each link value to one NUL-ended block, noting flagged indexes.
 */
#include "html/written_links.h"

void CWrittenLinks::Add(std::wstring_view value, bool hasUtf8Query) {
    if (hasUtf8Query)
        m_utf8Values.push_back(m_count);
    ++m_count;
    m_values.append(value);
    m_values += L'\0';
}
