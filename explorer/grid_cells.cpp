/*
 * Works out what the explorer grid shows for one URL record: the icon of its row and the text of
 * each of its columns, numbered 0 to 19 in GridCellText. kGridColumns holds twenty entries, one
 * for each column. Values that only HTML pages answered 200 carry show "-" for every other record
 * and stay empty when such a page lacks them. When skipExternal is set, external records show "-"
 * for status and size and an empty out-link count.
 */
#include "explorer/grid_cells.h"
#include "html/page_title.h"

#include "core/text_functions.h"
#include "core/ui_text.h"
#include "explorer/grid_filter.h"
#include "platform/unicode.h"

const std::array<CGridColumn, kGridColumnCount> kGridColumns = {{
    {501, false, 4}, {502, false, 2}, {503, false, 2}, {504, false, 2}, {505, true, 2},
    {523, false, 2}, {506, true, 2},  {507, true, 2},  {508, true, 2},  {512, false, 2},
    {513, false, 2}, {539, true, 2},  {542, false, 2}, {543, true, 2},  {540, false, 2},
    {541, false, 2}, {544, false, 2}, {547, false, 2}, {548, false, 2}, {573, false, 2},
}};

namespace {

// Case-sensitive, unlike StartsWithNoCase, so "Text/HTML" does not match "text/html".
bool StartsWith(const std::wstring& text, std::wstring_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool Contains(const std::wstring& text, std::wstring_view part) {
    return text.find(part) != std::wstring::npos;
}

// A value cell: the value, else "-" beside pages that are no HTML answered 200
// (they have no such values), else empty.
std::wstring ValueCell(const std::wstring& value, bool isHtml200) {
    if (!value.empty())
        return value;
    return isHtml200 ? std::wstring() : L"-";
}

// A length of zero is treated like a missing value, so the cell is empty or "-" rather than "0".
std::wstring LengthCell(const std::wstring& value, bool isHtml200) {
    const size_t length = Utf16Length(value);
    if (length != 0)
        return FormatGroupedInt64(static_cast<int64_t>(length));
    return isHtml200 ? std::wstring() : L"-";
}

std::wstring StatusCell(const CUrlRecord& r) {
    // Status 0 with an empty text gives "0 ()", which is replaced by UI text 511; for example, 404
    // with "Not Found" shows "404 (Not Found)".
    std::wstring text = std::to_wstring(r.m_statusCode) + L" (" + r.m_statusText + L")";
    return text == L"0 ()" ? UiText(511) : text;
}

std::wstring SizeCell(const CUrlRecord& r) {
    // Compared after formatting, so a size of 0 shows "-".
    std::wstring text = FormatGroupedInt64(r.m_size);
    return text == L"0" ? L"-" : text;
}

}  // namespace

// Each later check overrides the earlier ones, so mailto beats any status, status ranges beat
// external, and external beats the content type. For example, an external image answered 404 gets
// the client-error icon, and 301 gets the permanent-redirect icon even though it is also in
// 300-399.
int GridRowIcon(const CUrlRecord& r) {
    const std::wstring& type = r.m_contentType;
    int icon = StartsWith(type, L"text/html") ? kIconHtmlPage : kIconOtherResource;
    if (StartsWith(type, L"image/"))
        icon = kIconImage;
    if (Contains(type, L"javascript"))
        icon = kIconScript;
    if (Contains(type, L"text/css"))
        icon = kIconStyleSheet;
    if (r.m_external)
        icon = kIconExternal;
    const int s = r.m_statusCode;
    if (s >= 300 && s <= 399)
        icon = kIconRedirect;
    if (s == 301)
        icon = kIconPermanentRedirect;
    if (s >= 400 && s <= 499)
        icon = kIconClientError;
    if (s >= 500 && s <= 599)
        icon = kIconServerError;
    if (StartsWith(r.m_uri, L"mailto:"))
        icon = kIconEmailLink;
    return icon;
}

std::wstring GridCellText(const CUrlRecord& r, int column, bool skipExternal) {
    // These two flags decide the "-" or empty choices below; isSkipped matters only for the
    // status, size and out-link columns.
    const bool isHtml200 = HasHtmlContentType(r) && r.m_statusCode == 200;
    const bool isSkipped = skipExternal && r.m_external;
    switch (column) {
        case 0:
            return r.m_uri;
        case 1:
            return UiText(r.m_external ? 510 : 509);
        case 2:
            return isSkipped ? L"-" : StatusCell(r);
        case 3:
            return r.m_contentType.empty() ? L"-" : r.m_contentType;
        case 4:
            return isSkipped ? L"-" : SizeCell(r);
        case 5:
            return ValueCell(r.m_charset, isHtml200);
        // Depth and the in-link count always show a number, 0 included, whatever the record's
        // type.
        case 6:
            return FormatGroupedInt64(r.m_depth);
        case 7:
            return FormatGroupedInt64(static_cast<int64_t>(r.m_linksIn.size()));
        case 8:
            // The non-HTML test comes first, so an external image shows "-" while a skipped
            // external HTML 200 page shows an empty cell.
            if (!isHtml200)
                return L"-";
            return isSkipped ? std::wstring()
                             : FormatGroupedInt64(static_cast<int64_t>(r.m_linksOut.size()));
        case 9:
            return ValueCell(r.m_checksum, isHtml200);
        // The title goes through ShownTitle, the same form that column 11 measures, so the length
        // matches the text shown.
        case 10:
            return ValueCell(ShownTitle(r.m_title), isHtml200);
        case 11:
            return LengthCell(ShownTitle(r.m_title), isHtml200);
        case 12:
            return ValueCell(r.m_description, isHtml200);
        case 13:
            return LengthCell(r.m_description, isHtml200);
        case 14:
            return ValueCell(r.m_keywords, isHtml200);
        case 15:
            // External HTML 200 pages show an empty cell; internal ones show one of two UI texts
            // chosen by m_hasJsonLd.
            if (!isHtml200)
                return L"-";
            return r.m_external ? std::wstring() : UiText(r.m_hasJsonLd ? 571 : 572);
        case 16:
            return ValueCell(r.m_metaRefresh, isHtml200);
        case 17:
            return ValueCell(r.m_metaRobots, isHtml200);
        case 18:
            return ValueCell(r.m_canonical, isHtml200);
        case 19:
            return ValueCell(r.m_pageLanguage, isHtml200);
        // Column numbers outside 0 to 19 give an empty cell.
        default:
            return std::wstring();
    }
}
