/*
 * Checks that CReportTextWriter produces exactly the bytes of the finished text encoded at once as
 * UTF-8 with a byte-order mark. The writer writes a page through a CSafeFileWriter and puts rows
 * in place of a placeholder. One test passes the rows as a single string; the other hands them
 * over one at a time through a CRowSink callback. The cases aim at piece and stretch boundaries
 * and at a CR and LF falling on either side of a join.
 */
#include "reports/report_text_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_functions.h"
#include "platform/safe_file.h"
#include "platform/text_file.h"
#include "tests/test_folder.h"

namespace {

struct WriterCase {
    const char* name;
    std::wstring page;
    std::wstring rows;
};

// Whatever the pieces, the file holds the bytes of the whole page encoded at once.
TEST(ReportTextWriterTest, SameBytesAsTheWholeTextEncodedAtOnce) {
    // With piece - 1 'a' characters before it, the CR is the last character of the first piece and
    // the LF the first of the next.
    const size_t piece = size_t{1} << 20;
    std::wstring crAtPieceEnd(piece - 1, L'a');
    crAtPieceEnd += L"\r\n\u00e4\n";
    const WriterCase cases[] = {
        {"empty page: the mark only", L"", L""},
        {"rows in place of every placeholder", L"a\n#R#b\n#R#", L"<tr>x\n"},
        {"CR ending the text before the rows, LF starting them", L"a\r#R#", L"\nrow\n"},
        {"CR ending the rows, LF after them", L"#R#\nz", L"row\r"},
        {"CR LF across a piece boundary", L"#R#", crAtPieceEnd},
        {"no placeholder", L"just\ntext", L"unused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        const std::wstring path = folder.Path() + L"page.html";
        CSafeFileWriter file(path);
        {
            CReportTextWriter text(file);
            text.WriteReplacing(c.page, L"#R#", c.rows);
        }
        ASSERT_TRUE(file.Commit());
        std::wstring whole = c.page;
        ReplaceAll(whole, L"#R#", c.rows);
        // The expected bytes come from replacing every placeholder in the whole page and encoding
        // it at once with the mark; an empty page gives the mark alone.
        EXPECT_EQ(ReadBytes(path), EncodeText(whole, TextEncoding::Utf8, true));
    }
}

struct RowPiecesCase {
    const char* name;
    std::wstring page;
    std::vector<std::wstring> rows;
};

// Rows handed over one at a time, as a check's walk makes them, give the bytes
// of the page with all its rows in place, encoded at once.
TEST(ReportTextWriterTest, RowsHandedOverOneByOne) {
    // At 70000 characters, each taking two bytes in UTF-8, this row is longer than the stretch
    // gathered at once.
    const std::wstring longRow(70000, L'\u00e4');
    std::vector<std::wstring> manyRows;
    // Twenty thousand short rows together run well past the stretch, so the output must be written
    // out between rows.
    for (int i = 0; i < 20000; ++i) {
        manyRows.push_back(L"<tr>" + std::to_wstring(i) + L"</tr>\n");
    }
    const RowPiecesCase cases[] = {
        {"no rows", L"a#R#b", {}},
        {"rows at every placeholder", L"#R#\n#R#", {L"<tr>1\n", L"<tr>2\n"}},
        {"many rows past the stretch gathered at once", L"head\n#R#tail", manyRows},
        {"a row longer than the stretch, between short ones", L"#R#", {L"x\n", longRow, L"y\n"}},
        {"CR ending one row, LF starting the next", L"#R#", {L"row\r", L"\nnext"}},
        {"CR ending the last row, LF after the rows", L"#R#\nz", {L"row\r"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        const std::wstring path = folder.Path() + L"page.html";
        CSafeFileWriter file(path);
        {
            CReportTextWriter text(file);
            text.WriteReplacing(c.page, L"#R#", [&c](CRowSink& rows) {
                for (const std::wstring& row : c.rows) {
                    rows.Add(row);
                }
            });
        }
        ASSERT_TRUE(file.Commit());
        std::wstring joined;
        for (const std::wstring& row : c.rows) {
            joined += row;
        }
        // The expected page puts all rows, joined, at every placeholder; for "#R#\n#R#" both
        // places get "<tr>1\n<tr>2\n".
        std::wstring whole = c.page;
        ReplaceAll(whole, L"#R#", joined);
        EXPECT_EQ(ReadBytes(path), EncodeText(whole, TextEncoding::Utf8, true));
    }
}

}  // namespace
