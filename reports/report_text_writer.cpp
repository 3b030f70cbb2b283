/*
 * Streams report pages into a file. The constructor writes the byte-order mark once, and Write
 * encodes bounded pieces to UTF-8, dropping the mark that each encoding starts with.
 * WriteReplacing splits a page at each placeholder and hands a fresh CReportRowWriter to the row
 * producer, which batches small rows into the same Write.
 */
#include "reports/report_text_writer.h"

#include <algorithm>
#include <string>

#include "platform/safe_file.h"
#include "platform/text_file.h"

namespace {

constexpr size_t kPieceChars = size_t{1} << 20;
// Rows gathered before they go to the file: few encodings, little memory.
constexpr size_t kPendingRowChars = size_t{1} << 16;

std::string Encode(std::wstring_view text) { return EncodeText(text, TextEncoding::Utf8, true); }

}  // namespace

CReportTextWriter::CReportTextWriter(CSafeFileWriter& file) : m_file(file) {
    m_file.Write(Encode({}));
}

void CReportTextWriter::Write(std::wstring_view text) {
    // The bytes of an empty text, which are the mark alone. Cutting this many from each piece's
    // encoding keeps a single mark at the start of the file.
    static const size_t kMarkSize = Encode({}).size();
    while (!text.empty()) {
        std::wstring_view piece = text.substr(0, std::min(kPieceChars, text.size()));
        text.remove_prefix(piece.size());
        // A CR that ended the previous piece and the LF that starts this one form one line end.
        // The LF is written raw, because encoded alone it would count as a bare line feed.
        if (m_endsWithCr && piece.front() == L'\n') {
            m_file.Write("\n");
            piece.remove_prefix(1);
            m_endsWithCr = false;
        }
        if (piece.empty()) continue;
        const std::string bytes = Encode(piece);
        m_file.Write(std::string_view(bytes).substr(kMarkSize));
        m_endsWithCr = piece.back() == L'\r';
    }
}

void CReportTextWriter::WriteReplacing(std::wstring_view page, std::wstring_view placeholder,
                                       std::wstring_view rows) {
    WriteReplacing(page, placeholder, [rows](CRowSink& sink) { sink.Add(rows); });
}

void CReportTextWriter::WriteReplacing(std::wstring_view page, std::wstring_view placeholder,
                                       const std::function<void(CRowSink& rows)>& writeRows) {
    // Left to right without rescanning inserted rows, as a replacement step does.
    for (size_t at = page.find(placeholder); at != std::wstring_view::npos;
         at = page.find(placeholder)) {
        Write(page.substr(0, at));
        CReportRowWriter rows(*this);
        writeRows(rows);
        rows.Flush();
        page.remove_prefix(at + placeholder.size());
    }
    Write(page);
}

void CReportRowWriter::Add(std::wstring_view row) {
    if (m_pending.size() + row.size() > kPendingRowChars) Flush();
    // A row longer than the whole stretch goes on its own, without a copy.
    if (row.size() > kPendingRowChars) {
        m_text.Write(row);
        return;
    }
    m_pending += row;
}

void CReportRowWriter::Flush() {
    m_text.Write(m_pending);
    m_pending.clear();
}
