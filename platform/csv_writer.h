#pragma once

#include <string>
#include <string_view>
#include <vector>

// Builds CSV text in the manner of RFC 4180: one line per row ending in CR LF,
// a cell quoted when it holds the delimiter, a double quote, CR or LF, with
// every double quote inside doubled.
class CCsvWriter {
public:
    explicit CCsvWriter(wchar_t delimiter) : m_delimiter(delimiter) {}

    // Appends one row.
    void AddRow(const std::vector<std::wstring>& cells);
    // The text so far.
    const std::wstring& Text() const { return m_text; }
    // Hands the text over, leaving the writer empty.
    std::wstring TakeText() { return std::move(m_text); }

private:
    void AppendCell(std::wstring_view cell);

    wchar_t m_delimiter;
    std::wstring m_text;
};
