/*
 * CCsvWriter builds delimited text row by row through AddRow and hands it out with Text. The first
 * test pins its quoting: a cell goes in double quotes only when it holds the writer's own
 * delimiter, a double quote or a line break, quotes inside are doubled, and every row ends in
 * CRLF. The second test feeds the text to a small reader in this file and checks that every cell
 * comes back whole for both comma and semicolon.
 */
#include "platform/csv_writer.h"

#include <gtest/gtest.h>

namespace {

// Reads CSV text back as RFC 4180 describes it: the test's own reader.
std::vector<std::vector<std::wstring>> ParseCsv(const std::wstring& text, wchar_t delimiter) {
    // The reader starts with one open row and opens a new one at each CRLF outside quotes, so it
    // relies on every row ending in CRLF: the row opened after the last one stays empty and is
    // dropped.
    std::vector<std::vector<std::wstring>> rows(1);
    std::wstring cell;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (quoted) {
            // Inside quotes, a doubled quote is one literal quote and a single quote ends the
            // quoted part; delimiters and line breaks there are cell text.
            if (c == L'"' && i + 1 < text.size() && text[i + 1] == L'"') {
                cell += L'"';
                ++i;
            } else if (c == L'"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == L'"') {
            quoted = true;
        } else if (c == delimiter) {
            rows.back().push_back(std::move(cell));
            cell.clear();
        } else if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') {
            rows.back().push_back(std::move(cell));
            cell.clear();
            rows.emplace_back();
            ++i;
        } else {
            cell += c;
        }
    }
    rows.pop_back();  // after the last line end
    return rows;
}

TEST(CsvWriterTest, QuotesOnlyWhatNeedsIt) {
    struct Case {
        const char* name;
        wchar_t delimiter;
        std::vector<std::wstring> cells;
        std::wstring expected;
    };
    // The other delimiter needs no quotes, and a lone LF forces them just as CRLF does.
    const Case cases[] = {
        {"plain", L',', {L"a", L"b c", L""}, L"a,b c,\r\n"},
        {"comma in a comma file", L',', {L"a,b", L"x;y"}, L"\"a,b\",x;y\r\n"},
        {"semicolon in a semicolon file", L';', {L"a,b", L"x;y"}, L"a,b;\"x;y\"\r\n"},
        {"double quotes doubled", L',', {L"say \"hi\""}, L"\"say \"\"hi\"\"\"\r\n"},
        {"line breaks", L';', {L"a\r\nb", L"c\nd"}, L"\"a\r\nb\";\"c\nd\"\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCsvWriter writer(c.delimiter);
        writer.AddRow(c.cells);
        EXPECT_EQ(writer.Text(), c.expected);
    }
}

TEST(CsvWriterTest, EveryCellReadsBackAsOneCell) {
    // The title mixes quotes, both delimiters and both line ends in one cell, and the last row
    // holds a character outside the Basic Multilingual Plane.
    const std::vector<std::vector<std::wstring>> rows = {
        {L"ID", L"URI", L"Title"},
        {L"1", L"https://a.test/?a=1,2;3", L"\"Quoted\", with; all\r\nkinds\nof \"\" things"},
        {L"2", L"", L"ä € \U0001F600"},
    };
    for (wchar_t delimiter : {L',', L';'}) {
        SCOPED_TRACE(delimiter == L',' ? "comma" : "semicolon");
        CCsvWriter writer(delimiter);
        for (const auto& row : rows)
            writer.AddRow(row);
        EXPECT_EQ(ParseCsv(writer.Text(), delimiter), rows);
    }
}

}  // namespace
