#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One character of an attribute value as the found-link gate sees it: with
// decoding, a character reference counts as the character it stands for.
struct CValueUnit {
    wchar_t c;
    size_t length;
};
CValueUnit ValueUnitAt(std::wstring_view text, size_t pos, bool decodesReferences);

// Finds a pattern among the units of a text, from start positions that never
// decrease, so that many searches over one stretch read it once.
class CValueUnitSearch {
public:
    CValueUnitSearch(std::wstring pattern, bool ignoresCase)
        : m_pattern(std::move(pattern)), m_ignoresCase(ignoresCase) {}

    // True when the pattern occurs in the units of text[start, end).
    bool Has(std::wstring_view text, bool decodesReferences, size_t start, size_t end);

private:
    std::wstring m_pattern;
    bool m_ignoresCase;
    size_t m_pos = 0;
    // The last units read, with their positions, as long as the pattern.
    std::vector<std::pair<wchar_t, size_t>> m_window;
    size_t m_hitStart = std::wstring_view::npos;
    size_t m_hitEnd = 0;
};
