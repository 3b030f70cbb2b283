/*
 * Tests the content-type table for internal and for external records. It has one row per distinct
 * type in ordinal order, then an All row with size, count, redirects, client errors and server
 * errors. Numbers are grouped as the UI language has it.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/app_state.h"
#include "tests/report_test_support.h"

namespace {

// Builds one expected table row in the cell order the table uses.
std::wstring Row(const std::wstring& type, const std::wstring& size, const std::wstring& number,
                 const std::wstring& redirects, const std::wstring& client,
                 const std::wstring& server) {
    return L"<tr><td>" + type + L"</td><td>" + size + L"</td><td>" + number + L"</td><td>" +
           redirects + L"</td><td>" + client + L"</td><td>" + server + L"</td></tr>\n";
}

class ContentTypeTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The internal records cover several statuses, a type with a parameter, one in upper case,
        // one with markup and one untyped. The two external records have no types.
        LoadRecords(
            m_state,
            {
                {.uri = L"https://s.test/", .type = L"text/html", .size = 1000},
                {.uri = L"https://s.test/a", .status = 404, .type = L"text/html", .size = 0},
                {.uri = L"https://s.test/b", .status = 301, .type = L"text/html", .size = 5},
                {.uri = L"https://s.test/c", .status = 503, .type = L"text/html", .size = 7},
                {.uri = L"https://s.test/d", .type = L"text/html; charset=utf-8", .size = 1234567},
                {.uri = L"https://s.test/e", .type = L"Text/HTML", .size = 3},
                {.uri = L"https://s.test/f", .type = L"image/<svg>", .size = 2},
                // An untyped record is left out while the side has typed ones.
                {.uri = L"https://s.test/g", .status = 0, .type = L"", .size = 99},
                // The external side was not fetched: no types at all.
                {.uri = L"https://x.test/1", .external = true, .status = 0, .type = L"", .size = 0},
                {.uri = L"https://x.test/2", .external = true, .status = 0, .type = L"",
                 .size = 1500},
            });
    }

    CEnglishTexts m_texts;
    CAppState m_state;
};

// text/html sums /, a, b and c: 1000+0+5+7 = 1,012 bytes over 4 records, with 301 as the redirect,
// 404 the client error and 503 the server error. All adds 1,234,567, 3 and 2 to reach 1,235,584
// over 7 records.
TEST_F(ContentTypeTableTest, InternalRowsInOrdinalOrderWithTotals) {
    // Upper case sorts first; a parameter makes another type; 404 is a client error here.
    EXPECT_EQ(m_state.BuildContentTypeTable(false),
              Row(L"Text/HTML", L"3", L"1", L"0", L"0", L"0") +
                  Row(L"image/&lt;svg&gt;", L"2", L"1", L"0", L"0", L"0") +
                  Row(L"text/html", L"1,012", L"4", L"1", L"1", L"1") +
                  Row(L"text/html; charset=utf-8", L"1,234,567", L"1", L"0", L"0", L"0") +
                  Row(L"All", L"1,235,584", L"7", L"1", L"1", L"1"));
}

TEST_F(ContentTypeTableTest, SideWithoutTypesCountsEveryRecordInItsTotals) {
    // With no typed records the side gives only the All row, and that row counts both records: 0 +
    // 1,500 bytes, with status 0 counted as neither redirect nor error.
    EXPECT_EQ(m_state.BuildContentTypeTable(true), Row(L"All", L"1,500", L"2", L"0", L"0", L"0"));
}

TEST_F(ContentTypeTableTest, GermanTextsGroupWithPoints) {
    // Switches the global UI language and sets it back before checking, so a failed check cannot
    // leave later tests in German.
    g_appState.SelectUiLanguage(kLanguageGerman);
    const std::wstring table = m_state.BuildContentTypeTable(false);
    g_appState.SelectUiLanguage(kLanguageEnglish);
    EXPECT_NE(table.find(Row(L"Alle", L"1.235.584", L"7", L"1", L"1", L"1")), std::wstring::npos)
        << table.substr(table.rfind(L"<tr>"));
}

// A type holding a placeholder word cannot pull the external rows into the
// internal table.
TEST(ContentTypeTableEmptyTest, EmptyListAndPlaceholderInAType) {
    CEnglishTexts texts;
    CAppState state;
    LoadRecords(state, {});
    EXPECT_EQ(state.BuildContentTypeTable(false), Row(L"All", L"0", L"0", L"0", L"0", L"0"));
    // The type's hashes become &#35;, so the table holds no placeholder word for a later step to
    // replace.
    LoadRecords(state, {{.uri = L"https://s.test/", .type = L"x/#REPORTEXTERNAL#"}});
    EXPECT_EQ(state.BuildContentTypeTable(false),
              Row(L"x/&#35;REPORTEXTERNAL&#35;", L"0", L"1", L"0", L"0", L"0") +
                  Row(L"All", L"0", L"1", L"0", L"0", L"0"));
}

}  // namespace
