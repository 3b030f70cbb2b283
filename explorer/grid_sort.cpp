/*
 * Orders the explorer's rows by a column. Each column is keyed either by a text, compared with A
 * to Z folded, or by a number such as a flag, a count, a length or the JSON-LD key.
 * CompareGridRows compares two records by one column. SortGridRows sorts a whole vector stably,
 * working out each row's key once rather than once per comparison. NextSortState turns header
 * clicks into a column and a direction.
 */
#include "explorer/grid_sort.h"
#include "html/page_title.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "explorer/grid_filter.h"
#include "platform/unicode.h"

namespace {

wchar_t FoldAscii(wchar_t c) {
    // Only A to Z are folded; adding 32 maps 'A' to 'a'.
    return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + 32) : c;
}

// Texts compare character by character after folding A to Z, in UTF-16 code
// unit order like the rest of the program's orderings.
int CompareFolded(std::wstring_view a, std::wstring_view b) {
    // Equal characters are skipped without folding; the first pair that differs after folding
    // decides, by CompareUtf16 on the two single characters. For example, "Ab" against "aC": 'A'
    // and 'a' fold alike, then 'b' comes before 'c', so the result is negative.
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        if (a[i] == b[i])
            continue;
        const wchar_t ca = FoldAscii(a[i]);
        const wchar_t cb = FoldAscii(b[i]);
        if (ca != cb)
            return CompareUtf16(std::wstring_view(&ca, 1), std::wstring_view(&cb, 1));
    }
    // With a common prefix, the shorter text goes first: "ab" before "abc".
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

int CompareNumbers(int64_t a, int64_t b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

int64_t Count(const std::vector<uint32_t>& list) {
    return static_cast<int64_t>(list.size());
}

int64_t Length(const std::wstring& text) {
    return static_cast<int64_t>(Utf16Length(text));
}

}  // namespace

CGridSortState NextSortState(const CGridSortState& current, int clickedColumn) {
    if (clickedColumn == current.m_column)
        return {clickedColumn, !current.m_ascending};
    return {clickedColumn, true};
}

// Ascending order puts external records first (-100 or -99). Internal records follow: -25 or -24
// without HTML type and without checksum, then -15 or -14 without HTML type, then -10 or -9
// without checksum, then 0 or 1. The JSON-LD flag adds 1 within each group.
int JsonLdSortKey(const CUrlRecord& r) {
    const int flag = r.m_hasJsonLd ? 1 : 0;
    if (r.m_external)
        return flag - 100;
    int key = flag;
    if (!HasHtmlContentType(r))
        key -= 15;
    if (r.m_checksum.empty())
        key -= 10;
    return key;
}

namespace {

// The text a column sorts by, or null for a column with a number as key.
const std::wstring* TextKey(const CUrlRecord& r, int column) {
    // Columns 0, 3, 5, 9, 10, 12, 14, 16, 17, 18 and 19 are texts; every other column goes to
    // NumberKey.
    switch (column) {
        case 0:
            return &r.m_uri;
        case 3:
            return &r.m_contentType;
        case 5:
            return &r.m_charset;
        case 9:
            return &r.m_checksum;
        case 10:
            return &r.m_title;
        case 12:
            return &r.m_description;
        case 14:
            return &r.m_keywords;
        case 16:
            return &r.m_metaRefresh;
        case 17:
            return &r.m_metaRobots;
        case 18:
            return &r.m_canonical;
        case 19:
            return &r.m_pageLanguage;
        default:
            return nullptr;
    }
}

// A column with no case here keys every row as 0, so a stable sort keeps the rows' order.
int64_t NumberKey(const CUrlRecord& r, int column) {
    switch (column) {
        case 1:
            return r.m_external ? 1 : 0;
        case 2:
            return r.m_statusCode;
        case 4:
            return r.m_size;
        case 6:
            return r.m_depth;
        case 7:
            return Count(r.m_linksIn);
        case 8:
            return Count(r.m_linksOut);
        case 11:
            // Counts the title as shown, in UTF-16 code units, as Utf16Length gives it.
            return Length(ShownTitle(r.m_title));
        case 13:
            return Length(r.m_description);
        case 15:
            return JsonLdSortKey(r);
        default:
            return 0;
    }
}

constexpr int kTitleColumn = 10;

bool IsTextColumn(int column) {
    // TextKey chooses its member by column alone, so a default record is enough; as a static, it
    // is built only once.
    static const CUrlRecord probe;
    return TextKey(probe, column) != nullptr;
}

}  // namespace

int CompareGridRows(const CUrlRecord& a, const CUrlRecord& b, int column) {
    // Titles compare in their shown form; the raw m_title is not used.
    if (column == kTitleColumn)
        return CompareFolded(ShownTitle(a.m_title), ShownTitle(b.m_title));
    if (const std::wstring* textA = TextKey(a, column))
        return CompareFolded(*textA, *TextKey(b, column));
    return CompareNumbers(NumberKey(a, column), NumberKey(b, column));
}

void SortGridRows(std::vector<const CUrlRecord*>& rows, const CGridSortState& state) {
    const int column = state.m_column;
    // Multiplies the comparison result by this, so a descending sort flips the order. Equal rows
    // keep their order in both directions.
    const int direction = state.m_ascending ? 1 : -1;
    if (IsTextColumn(column)) {
        // The folded texts are copied side by side into one buffer, so that a
        // comparison reads neighbouring memory instead of two records' strings.
        std::wstring folded;
        std::vector<std::pair<size_t, size_t>> spans;
        spans.reserve(rows.size());
        for (const CUrlRecord* r : rows) {
            const std::wstring& stored = *TextKey(*r, column);
            // Titles sort as a browser shows them.
            const CShownTitle shown(column == kTitleColumn ? std::wstring_view(stored) : L"");
            const std::wstring_view text = column == kTitleColumn ? shown.View() : stored;
            // Stores an offset and a length, not a view, because the buffer may move as it grows.
            // The views are made only after the buffer is complete.
            spans.emplace_back(folded.size(), text.size());
            for (wchar_t c : text)
                folded += FoldAscii(c);
        }
        std::vector<std::pair<std::wstring_view, const CUrlRecord*>> keyed;
        keyed.reserve(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            keyed.emplace_back(std::wstring_view(folded).substr(spans[i].first, spans[i].second),
                               rows[i]);
        }
        std::stable_sort(keyed.begin(), keyed.end(), [direction](const auto& a, const auto& b) {
            // The texts are already folded, so this gives the same order as CompareFolded.
            return CompareUtf16(a.first, b.first) * direction < 0;
        });
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i] = keyed[i].second;
        return;
    }
    // Number keys (lengths among them) are taken once per row, not per comparison.
    std::vector<std::pair<int64_t, const CUrlRecord*>> keyed;
    keyed.reserve(rows.size());
    for (const CUrlRecord* r : rows)
        keyed.emplace_back(NumberKey(*r, column), r);
    // Compares the keys directly, which is the same ascending or descending order as the text
    // branch.
    std::stable_sort(keyed.begin(), keyed.end(), [direction](const auto& a, const auto& b) {
        return direction > 0 ? a.first < b.first : a.first > b.first;
    });
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = keyed[i].second;
}
