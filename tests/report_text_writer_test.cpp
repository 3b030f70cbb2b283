#include "reports/report_text_writer.h"

#include <gtest/gtest.h>

#include <string>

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
        EXPECT_EQ(ReadBytes(path), EncodeText(whole, TextEncoding::Utf8, true));
    }
}

}  // namespace
