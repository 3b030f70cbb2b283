#include "explorer/grid_sort.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "explorer/grid_filter.h"
#include "platform/unicode.h"

namespace {

wchar_t FoldAscii(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + 32) : c; }

// Texts compare character by character after folding A to Z, in UTF-16 code
// unit order like the rest of the program's orderings.
int CompareFolded(const std::wstring& a, const std::wstring& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const wchar_t ca = FoldAscii(a[i]);
        const wchar_t cb = FoldAscii(b[i]);
        if (ca != cb) return CompareUtf16(std::wstring_view(&ca, 1), std::wstring_view(&cb, 1));
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

int CompareNumbers(int64_t a, int64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

int64_t Count(const std::vector<uint32_t>& list) { return static_cast<int64_t>(list.size()); }

int64_t Length(const std::wstring& text) { return static_cast<int64_t>(Utf16Length(text)); }

}  // namespace

CGridSortState NextSortState(const CGridSortState& current, int clickedColumn) {
    if (clickedColumn == current.m_column) return {clickedColumn, !current.m_ascending};
    return {clickedColumn, true};
}

int JsonLdSortKey(const CUrlRecord& r) {
    const int flag = r.m_hasJsonLd ? 1 : 0;
    if (r.m_external) return flag - 100;
    int key = flag;
    if (!HasHtmlContentType(r)) key -= 15;
    if (r.m_checksum.empty()) key -= 10;
    return key;
}

int CompareGridRows(const CUrlRecord& a, const CUrlRecord& b, int column) {
    switch (column) {
        case 0: return CompareFolded(a.m_uri, b.m_uri);
        case 1: return CompareNumbers(a.m_external, b.m_external);
        case 2: return CompareNumbers(a.m_statusCode, b.m_statusCode);
        case 3: return CompareFolded(a.m_contentType, b.m_contentType);
        case 4: return CompareNumbers(a.m_size, b.m_size);
        case 5: return CompareFolded(a.m_charset, b.m_charset);
        case 6: return CompareNumbers(a.m_depth, b.m_depth);
        case 7: return CompareNumbers(Count(a.m_linksIn), Count(b.m_linksIn));
        case 8: return CompareNumbers(Count(a.m_linksOut), Count(b.m_linksOut));
        case 9: return CompareFolded(a.m_checksum, b.m_checksum);
        case 10: return CompareFolded(a.m_title, b.m_title);
        case 11: return CompareNumbers(Length(a.m_title), Length(b.m_title));
        case 12: return CompareFolded(a.m_description, b.m_description);
        case 13: return CompareNumbers(Length(a.m_description), Length(b.m_description));
        case 14: return CompareFolded(a.m_keywords, b.m_keywords);
        case 15: return CompareNumbers(JsonLdSortKey(a), JsonLdSortKey(b));
        case 16: return CompareFolded(a.m_metaRefresh, b.m_metaRefresh);
        case 17: return CompareFolded(a.m_metaRobots, b.m_metaRobots);
        case 18: return CompareFolded(a.m_canonical, b.m_canonical);
        case 19: return CompareFolded(a.m_pageLanguage, b.m_pageLanguage);
        default: return 0;
    }
}

void SortGridRows(std::vector<const CUrlRecord*>& rows, const CGridSortState& state) {
    const int column = state.m_column;
    if (state.m_ascending) {
        std::stable_sort(rows.begin(), rows.end(), [column](const CUrlRecord* a, const CUrlRecord* b) {
            return CompareGridRows(*a, *b, column) < 0;
        });
    } else {
        std::stable_sort(rows.begin(), rows.end(), [column](const CUrlRecord* a, const CUrlRecord* b) {
            return CompareGridRows(*a, *b, column) > 0;
        });
    }
}
