#include "html/written_links.h"

void CWrittenLinks::Add(std::wstring_view value) {
    m_values.append(value);
    m_values += L'\0';
}
