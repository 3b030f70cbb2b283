/*
 * Tests the HTML lang checks. IsUnknownLanguageCode is tried against the code list that
 * LoadLanguageCodes fills on a CAppState. Then the missing and invalid summary and detail builders
 * run on small sites loaded with LoadRecords. Each site case gives the summary cell and detail
 * rows expected from both checks. The codes are loaded after the records and before any builder
 * runs.
 */
#include "reports/language_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app_state.h"
#include "tests/report_test_support.h"

namespace {

using R = ReportCheck;

// Root that each case builds its internal page addresses from.
const std::wstring kSite = L"https://s.test/";

// An attribute value and whether it must be reported as unknown.
struct CodeCase {
    std::wstring value;
    bool unknown;
};

// Letter case does not matter, so EN-GB and zh-hans pass. An underscore, a leading hyphen, a
// single letter, a non-ASCII letter or the empty value count as unknown, while a trailing hyphen
// still passes. Only the first blank-separated word is judged, so "xx dir=ltr" is unknown and "en
// dir=ltr" is not.
TEST(LanguageChecksTest, IsUnknownLanguageCode) {
    CAppState state;
    state.LoadLanguageCodes();
    const CodeCase cases[] = {
        {L"en", false},     {L"EN-GB", false}, {L"de-DE", false},   {L"zh-Hant", false},
        {L"en_GB", true},   {L"xx", true},     {L"-en", true},      {L"zh-hans", false},
        {L"\u00c9N", true}, {L"", true},       {L"en-", false},     {L"e", true},
        // Values an older build stored with the rest of the html tag: the first word counts.
        {L"en dir=ltr", false}, {L"en class=sidebar-visible no-js light", false},
        {L"xx dir=ltr", true},
    };
    for (const auto& c : cases) {
        // Narrowing each wide character to a char labels the trace; the label is exact only for
        // ASCII values.
        SCOPED_TRACE(std::string(c.value.begin(), c.value.end()));
        EXPECT_EQ(IsUnknownLanguageCode(c.value, state.m_languageCodes), c.unknown);
    }
}

// Expected detail row: the given opening cell holds the already-escaped text, and the second cell
// links the page.
std::wstring Row(const std::wstring& cellStart, const std::wstring& text, const std::wstring& url) {
    return L"<tr>" + cellStart + text + L"</td><td>" + LinkTo(url) + L"</td></tr>\n";
}

// A site plus the four strings its checks must produce: summary cell and detail rows for the
// missing check, then the same for the invalid check.
struct SiteCase {
    const char* name;
    std::vector<RecordSpec> records;
    std::wstring missingCell;
    std::wstring missingRows;
    std::wstring invalidCell;
    std::wstring invalidRows;
};

TEST(LanguageChecksTest, MissingAndInvalidValues) {
    CEnglishTexts texts;
    // When no internal HTML page has a value, the missing check shows this warning instead of
    // listing pages, and it produces no rows.
    const std::wstring warning =
        L"<img src=\"warning.png\"> No page with HTML lang attribute found";
    const std::wstring missingOk = L"<img src=\"ok.png\"> No missing HTML lang attribute found";
    const std::wstring invalidOk = L"<img src=\"ok.png\"> No invalid HTML lang attribute found";
    // Values on a style sheet or an external record do not make the site declare a language.
    // Titles in missing rows are escaped, with blanks as &nbsp;. In the last case, b and b?x share
    // checksum c2 and yield only the row for b. The bad value en_GB< is escaped. Each summary
    // count (2) equals its rows.
    const SiteCase cases[] = {
        {"no page declares a language: warning, no rows",
         {{.uri = kSite + L"a", .checksum = L"c1"}, {.uri = kSite + L"b", .checksum = L"c2"}},
         warning, L"", invalidOk, L""},
        {"a language on a style sheet or external page does not count",
         {{.uri = kSite + L"a", .checksum = L"c1"},
          {.uri = kSite + L"s.css", .type = L"text/css", .checksum = L"c2", .language = L"en"},
          {.uri = L"https://x.test/", .external = true, .checksum = L"c3", .language = L"en"}},
         warning, L"", invalidOk, L""},
        {"one page with a value, two without",
         {{.uri = kSite + L"a", .checksum = L"c1", .title = L"A"},
          {.uri = kSite + L"b", .checksum = L"c2", .language = L"en"},
          {.uri = kSite + L"c", .checksum = L"c3", .title = L"C <x>"}},
         L"<a href=\"http://quillmere.invalid/reportmila\"><img src=\"error.png\">2 Missing HTML "
         L"lang attribute found</a>",
         Row(L"<td>", L"A", kSite + L"a") + Row(L"<td>", L"C&nbsp;&lt;x&gt;", kSite + L"c"),
         invalidOk, L""},
        {"every page has a value; invalid ones once per page, escaped",
         {{.uri = kSite + L"a", .checksum = L"c1", .language = L"de-DE"},
          {.uri = kSite + L"b", .checksum = L"c2", .language = L"en_GB<"},
          {.uri = kSite + L"b?x", .checksum = L"c2", .language = L"en_GB<"},
          {.uri = kSite + L"c", .checksum = L"c3", .language = L"xx"}},
         missingOk, L"",
         L"<a href=\"http://quillmere.invalid/reportinla\"><img src=\"error.png\">2 Invalid HTML "
         L"lang attribute found</a>",
         Row(L"<td class=\"red\">", L"en_GB&lt;", kSite + L"b") +
             Row(L"<td class=\"red\">", L"xx", kSite + L"c")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CAppState state;
        LoadRecords(state, c.records);
        state.LoadLanguageCodes();
        EXPECT_EQ(state.BuildMissingLangAttributesSummary(), c.missingCell);
        EXPECT_EQ(state.BuildMissingLangAttributesDetails(), c.missingRows);
        EXPECT_EQ(state.BuildInvalidLangAttributesSummary(), c.invalidCell);
        EXPECT_EQ(state.BuildInvalidLangAttributesDetails(), c.invalidRows);
    }
}

}  // namespace
