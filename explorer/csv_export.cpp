/*
 * Turns URL records into CSV text and writes it in a chosen charset. CsvCells builds one row of
 * seventeen guarded cells per record, and BuildCsvExport runs a header and those rows through
 * CCsvWriter. WriteCsvExport encodes the text and replaces the file only when encoding gave bytes.
 */
#include "explorer/csv_export.h"
#include "html/page_title.h"

#include "platform/csv_writer.h"
#include "platform/safe_file.h"
#include "platform/text_encoder.h"
#include "platform/unicode.h"

namespace {

// The cell order must match the header row in BuildCsvExport; the two link counts are the sizes of
// the in and out lists.
std::vector<std::wstring> CsvCells(const CUrlRecord& r, int rowNumber) {
    std::vector<std::wstring> cells = {
        std::to_wstring(rowNumber),
        r.m_uri,
        std::to_wstring(r.m_statusCode),
        r.m_statusText,
        ShownTitle(r.m_title),
        r.m_contentType,
        r.m_charset,
        std::to_wstring(r.m_size),
        r.m_description,
        r.m_pageLanguage,
        std::to_wstring(r.m_depth),
        std::to_wstring(r.m_linksIn.size()),
        std::to_wstring(r.m_linksOut.size()),
        r.m_metaRefresh,
        r.m_metaRobots,
        r.m_canonical,
        r.m_checksum,
    };
    // Every cell is guarded, numbers included: a negative status or size would begin with '-' and
    // get the apostrophe too.
    for (std::wstring& cell : cells)
        cell = GuardSpreadsheetCell(std::move(cell));
    return cells;
}

}  // namespace

// Only the first character is checked: "=SUM(A1)" becomes "'=SUM(A1)", "a=b" stays unchanged and
// an empty cell stays empty.
std::wstring GuardSpreadsheetCell(std::wstring cell) {
    if (!cell.empty() &&
        std::wstring_view(L"=+-@\t\r").find(cell.front()) != std::wstring_view::npos) {
        cell.insert(cell.begin(), L'\'');
    }
    return cell;
}

std::wstring BuildCsvExport(const std::vector<const CUrlRecord*>& rows, wchar_t delimiter) {
    CCsvWriter writer(delimiter);
    writer.AddRow({L"ID", L"URI", L"Statuscode", L"Status-Text", L"Title", L"Content-Type",
                   L"Charset", L"Size", L"Description", L"Lang", L"Link-Depth", L"Links-In",
                   L"Links-Out", L"META-Redirect", L"META-Robots", L"Canonical", L"Checksum"});
    // Pre-incremented in the loop, so the first record gets 1.
    int rowNumber = 0;
    for (const CUrlRecord* r : rows)
        writer.AddRow(CsvCells(*r, ++rowNumber));
    return writer.TakeText();
}

bool WriteCsvExport(const std::wstring& path, const std::vector<const CUrlRecord*>& rows,
                    wchar_t delimiter, const std::wstring& charset) {
    // The charset name is handed over as UTF-8; when encoding yields nothing, && skips the write,
    // so an unknown charset leaves an existing file untouched.
    const std::optional<std::string> bytes =
        EncodeInCharset(BuildCsvExport(rows, delimiter), WideToUtf8(charset));
    return bytes && ReplaceFileSafely(path, *bytes);
}
