#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "reports/report_check.h"

class CSafeFileWriter;

// Writes a page into a report file as UTF-8 with byte-order mark and CR LF
// line ends, given in pieces that together make the page text. Each piece is
// encoded a bounded part at a time, so a page of hundreds of megabytes is
// never copied whole; the bytes are those of the whole text encoded at once.
class CReportTextWriter {
public:
    // Writes the byte-order mark: even an empty page has it.
    explicit CReportTextWriter(CSafeFileWriter& file);

    void Write(std::wstring_view text);
    // Writes the page, with rows in place of every occurrence of placeholder.
    void WriteReplacing(std::wstring_view page, std::wstring_view placeholder,
                        std::wstring_view rows);
    // The same with the rows that writeRows hands over at each occurrence.
    void WriteReplacing(std::wstring_view page, std::wstring_view placeholder,
                        const std::function<void(CRowSink& rows)>& writeRows);

private:
    CSafeFileWriter& m_file;
    // A line feed right after a carriage return already written is not a bare one.
    bool m_endsWithCr = false;
};

// Hands the rows it is given to a report file a bounded stretch at a time.
class CReportRowWriter final : public CRowSink {
public:
    explicit CReportRowWriter(CReportTextWriter& text) : m_text(text) {}
    // Writes what is left; the rows are complete only after it.
    void Flush();
    void Add(std::wstring_view row) override;

private:
    CReportTextWriter& m_text;
    std::wstring m_pending;
};
