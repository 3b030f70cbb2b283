/*
 * GuardSpreadsheetCell, BuildCsvExport and WriteCsvExport are checked step by step. A cell whose
 * start a spreadsheet could run as a formula gets an apostrophe. The record list becomes a header
 * line plus one delimited row per record, in the order passed. The text is written in a chosen
 * charset only when that charset is known and the file can be made. The plain address list export,
 * the extension rule for save paths, the dialog wildcard and the scheme check for opening
 * addresses follow, and each file test makes its own TestFolder so no case sees another's files.
 */
#include "explorer/csv_export.h"

#include <gtest/gtest.h>

#include "explorer/export_file.h"
#include "explorer/uri_list_export.h"
#include "grid_test_support.h"
#include "platform/text_file.h"
#include "test_folder.h"

namespace {

TEST(CsvExportTest, FormulaStartsGetAnApostrophe) {
    struct Case {
        const char* name;
        std::wstring cell;
        std::wstring expected;
    };
    // Only the first character matters: =, +, -, @, tab and carriage return at the start get the
    // apostrophe, so a leading minus is guarded even in "-2+3", while an equals sign later in the
    // cell, an empty cell and a plain number pass unchanged.
    const Case cases[] = {
        {"equals", L"=HYPERLINK(\"x\")", L"'=HYPERLINK(\"x\")"},
        {"plus", L"+1", L"'+1"},
        {"minus", L"-2+3", L"'-2+3"},
        {"at", L"@SUM(A1)", L"'@SUM(A1)"},
        {"tab", L"\t=1", L"'\t=1"},
        {"carriage return", L"\r=1", L"'\r=1"},
        {"later equals", L"a=b", L"a=b"},
        {"empty", L"", L""},
        {"number", L"200", L"200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GuardSpreadsheetCell(c.cell), c.expected);
    }
}

TEST(CsvExportTest, RowsFollowTheGivenOrderWithRecordValuesAsTheyAre) {
    CUrlRecord page = MakeGridRecord(L"https://a.test/");
    page.m_title = L"=cmd|' /C calc'!A0";
    page.m_size = 1234567;
    page.m_depth = 2;
    page.m_linksIn = {1, 2};
    page.m_pageLanguage = L"de";
    page.m_checksum = L"+abc==";
    CUrlRecord silent = MakeGridRecord(L"https://a.test/x,y");
    silent.m_statusCode = 0;
    silent.m_statusText.clear();
    silent.m_contentType.clear();
    silent.m_checksum.clear();
    // The ID column numbers rows by their place in the list passed, so the silent record given
    // first is 1. Its URI keeps its comma unquoted because the delimiter here is a semicolon.
    // Title and checksum come out with the apostrophe, a cleared status code shows 0, and Links-In
    // shows 2, the count of the two entries in m_linksIn.
    const std::wstring expected =
        L"ID;URI;Statuscode;Status-Text;Title;Content-Type;Charset;Size;Description;Lang;"
        L"Link-Depth;Links-In;Links-Out;META-Redirect;META-Robots;Canonical;Checksum\r\n"
        L"1;https://a.test/x,y;0;;;;;0;;;0;0;0;;;;\r\n"
        L"2;https://a.test/;200;HTTP/1.1 200 OK;'=cmd|' /C "
        L"calc'!A0;text/html;;1234567;;de;2;2;0;;;;"
        L"'+abc==\r\n";
    EXPECT_EQ(BuildCsvExport({&silent, &page}, L';'), expected);
}

TEST(CsvExportTest, AnEmptyListGivesTheHeaderOnly) {
    const std::wstring text = BuildCsvExport({}, L',');
    // The first CRLF sitting two characters before the end means there is exactly one line, the
    // header.
    EXPECT_EQ(text.find(L"\r\n"), text.size() - 2);
    // The comma passed is the one that separates the header names.
    EXPECT_EQ(text.substr(0, 7), L"ID,URI,");
}

TEST(CsvExportTest, WritesTheChosenCharsetThroughATemporaryFile) {
    TestFolder folder;
    CUrlRecord page = MakeGridRecord(L"https://a.test/ä");
    const std::wstring path = folder.Path() + L"export.csv";
    // Writing "old" first lets the test tell a replaced file from one left alone.
    WriteBytes(path, "old");
    ASSERT_TRUE(WriteCsvExport(path, {&page}, L',', L"unicode"));
    const std::string bytes = ReadBytes(path);
    ASSERT_GE(bytes.size(), 4u);
    // The "unicode" charset writes UTF-16 little-endian with the FF FE byte order mark, followed
    // by the header's first letter "I" as the two bytes 'I' and 0.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFE"
                                              "I\0",
                                              4));
    EXPECT_NE(DecodeText(bytes, TextEncoding::Utf8).find(L"https://a.test/ä"), std::wstring::npos);
    // Unknown charset or a folder that does not exist: nothing written, the old file kept.
    WriteBytes(path, "old");
    // An unknown charset name makes the call fail before anything replaces the file, so the
    // earlier bytes are still there.
    EXPECT_FALSE(WriteCsvExport(path, {&page}, L',', L"latin-9"));
    EXPECT_EQ(ReadBytes(path), "old");
    // A path in a folder that does not exist also returns false.
    EXPECT_FALSE(WriteCsvExport(folder.Path() + L"missing/export.csv", {&page}, L',', L"utf-8"));
}

TEST(UriListExportTest, OneAddressPerLineInUtf8WithoutMark) {
    TestFolder folder;
    CUrlRecord a = MakeGridRecord(L"https://a.test/ö");
    CUrlRecord b = MakeGridRecord(L"mailto:x@a.test");
    // No header is written, and there is one address per line, each ending in CRLF, in the order
    // passed rather than sorted.
    EXPECT_EQ(BuildUriList({&b, &a}), L"mailto:x@a.test\r\nhttps://a.test/ö\r\n");
    const std::wstring path = folder.Path() + L"urilist.txt";
    ASSERT_TRUE(WriteUriList(path, {&a}));
    // The list is written as UTF-8 with no byte order mark, so ö is the two bytes C3 B6.
    EXPECT_EQ(ReadBytes(path), "https://a.test/\xC3\xB6\r\n");
    // An empty list still succeeds and leaves an empty file.
    ASSERT_TRUE(WriteUriList(path, {}));
    EXPECT_EQ(ReadBytes(path), "");
    EXPECT_FALSE(WriteUriList(folder.Path() + L"missing/urilist.txt", {&a}));
}

TEST(ExportFileTest, ExtensionIsAddedWhenTheNameLacksIt) {
    struct Case {
        const char* name;
        std::wstring path;
        std::wstring expected;
    };
    // The extension test ignores letter case and looks only at the end of the last path part. A
    // dot in a folder name does not count, another extension gets ".csv" after it, and a name that
    // is only ".csv" is treated as lacking it.
    const Case cases[] = {
        {"no extension", L"/home/u/Documents/export", L"/home/u/Documents/export.csv"},
        {"has it", L"/home/u/export.csv", L"/home/u/export.csv"},
        {"other letter case", L"/home/u/EXPORT.CSV", L"/home/u/EXPORT.CSV"},
        {"other extension", L"/home/u/export.txt", L"/home/u/export.txt.csv"},
        {"dot in the folder", L"/home/u/my.csv/export", L"/home/u/my.csv/export.csv"},
        {"only the extension", L"/home/u/.csv", L"/home/u/.csv.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AppendMissingExtension(c.path, L"csv"), c.expected);
    }
    // The trailing "||" that ends the filter list is dropped from the wildcard text.
    EXPECT_EQ(FileDialogWildcard(L"CSV File (*.csv)|*.csv||"), L"CSV File (*.csv)|*.csv");
}

TEST(ExportFileTest, OnlyWebAndMailAddressesAreOpened) {
    struct Case {
        const char* name;
        std::wstring uri;
        bool expected;
    };
    // http, https, mailto and ftp pass in any letter case of the scheme. File, script and other
    // program schemes, relative paths and the empty string do not, and neither does an http
    // address on the host the details page uses for its command links.
    const Case cases[] = {
        {"http", L"http://a.test/", true},
        {"https", L"https://a.test/x?y", true},
        {"mailto", L"mailto:a@b.test", true},
        {"ftp", L"ftp://a.test/f", true},
        {"capital scheme", L"HTTPS://a.test/", true},
        {"file", L"file:///etc/passwd", false},
        {"script", L"javascript:alert(1)", false},
        {"other program", L"steam://run/1", false},
        {"relative", L"/x", false},
        {"empty", L"", false},
        {"command host", L"http://quillmere.invalid/deletewebsite?0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsOpenableAddress(c.uri), c.expected);
    }
}

}  // namespace
