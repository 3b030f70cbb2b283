/*
 * Appends rows to m_text, quoting a cell only when one of its characters needs it.
 */
#include "platform/csv_writer.h"

void CCsvWriter::AddRow(const std::vector<std::wstring>& cells) {
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            m_text += m_delimiter;
        AppendCell(cells[i]);
    }
    m_text += L"\r\n";
}

void CCsvWriter::AppendCell(std::wstring_view cell) {
    // The zero ends the set for find_first_of; e.g. with ';' the cell a"b becomes "a""b".
    const wchar_t special[] = {m_delimiter, L'"', L'\r', L'\n', 0};
    if (cell.find_first_of(special) == std::wstring_view::npos) {
        m_text += cell;
        return;
    }
    m_text += L'"';
    for (wchar_t c : cell) {
        if (c == L'"')
            m_text += L'"';
        m_text += c;
    }
    m_text += L'"';
}
