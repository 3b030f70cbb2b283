/*
 * Tests the missing-anchor check. Each page's anchor entries are texts made of a reference, the
 * ||LF|| separator and a referrer record number. The check sorts a page's entries as texts and
 * turns each run with the same reference into one row for that page. Each number is resolved to a
 * record's link in the row's referrer block. ParseAnchorReferrer, tested last, turns the number
 * text into a record number or no value.
 */
#include "reports/missing_anchor_check.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/app_state.h"
#include "tests/report_test_support.h"

namespace {

using R = ReportCheck;

// Root that the four page addresses are built from.
const std::wstring kSite = L"https://s.test/";

// Record numbers are positions in this list: 0 home, 1 a, 2 b, 3 c.
void LoadSite(CAppState& state, std::vector<std::wstring> anchorsOfB,
              std::vector<std::wstring> anchorsOfC = {}) {
    // b and c take the entries under test; home and a are plain pages, which referrer numbers 0
    // and 1 name.
    LoadRecords(state, {{.uri = kSite},
                        {.uri = kSite + L"a"},
                        {.uri = kSite + L"b", .anchors = std::move(anchorsOfB)},
                        {.uri = kSite + L"c", .anchors = std::move(anchorsOfC)}});
}

// Expected referrer block: each link after a <br>, then optional trailing text such as the "+N
// more" note.
std::wstring Block(const std::vector<std::wstring>& links, const std::wstring& more = L"") {
    std::wstring block = L"<div class=\"rli\">URI linked from:";
    for (const auto& link : links) block += L"<br>" + link;
    return block + more + L"</div>\n";
}

// Expected row: the escaped reference in a red cell, then the page's link followed by its referrer
// block.
std::wstring Row(const std::wstring& referenceHtml, const std::wstring& page,
                 const std::wstring& block) {
    return L"<td class=\"red\">" + referenceHtml + L"</td><td>" + LinkTo(page) + block +
           L"</td></tr>\n";
}

// The anchor entries of b and c, and the rows the check must yield, in order.
struct AnchorCase {
    const char* name;
    std::vector<std::wstring> anchorsOfB;
    std::vector<std::wstring> anchorsOfC;
    std::vector<std::wstring> rows;
};

TEST(MissingAnchorTest, RunsOfSortedEntries) {
    CEnglishTexts texts;
    const std::wstring home = LinkTo(kSite);
    const std::wstring a = LinkTo(kSite + L"a");
    const std::wstring c = LinkTo(kSite + L"c");
    // What an unresolved referrer renders as: a link with an empty address and no text.
    const std::wstring none = L"<a href=\"\"></a>";
    // Because entries sort as texts, #a||LF||10 falls between the entries ending in 1 and 3, so
    // its referrers come out as a, none (record 10 does not exist), c. Entries without a separator
    // are passed over. A number that fails to parse, is negative, exceeds int range or lies past
    // the last record gives the empty link. Parsing accepts a leading sign and stops at the first
    // non-digit, so +1 names a and 3x names c. Text after the first separator is all referrer, so
    // 1||LF||2 parses as 1.
    const AnchorCase cases[] = {
        {"entries ordered as texts: #a with 3 after 1, then #b",
         {L"#b||LF||3", L"#a||LF||1", L"#a||LF||3"},
         {},
         {Row(L"#a", kSite + L"b", Block({a, c})), Row(L"#b", kSite + L"b", Block({c}))}},
        {"referrers in text order, not number order",
         {L"#a||LF||3", L"#a||LF||10", L"#a||LF||1"},
         {},
         {Row(L"#a", kSite + L"b", Block({a, none, c}))}},
        {"one fragment missing on two pages: a row under each",
         {L"#top||LF||0"},
         {L"#top||LF||1"},
         {Row(L"#top", kSite + L"b", Block({home})), Row(L"#top", kSite + L"c", Block({a}))}},
        {"emptied entries and entries without separator are passed over",
         {L"", L"", L"#x"},
         {},
         {}},
        {"reference escaped, blanks as &nbsp;",
         {L"#a b<c>||LF||0"},
         {},
         {Row(L"#a&nbsp;b&lt;c&gt;", kSite + L"b", Block({home}))}},
        // A damaged number names no page: an empty link, never another page.
        {"referrer not a number, negative, too large or unknown",
         {L"#n||LF||x", L"#n||LF||-1", L"#n||LF||99999999999", L"#n||LF||7", L"#n||LF||"},
         {},
         {Row(L"#n", kSite + L"b", Block({none, none, none, none, none}))}},
        {"sign and trailing text after the digits",
         {L"#s||LF||+1", L"#s||LF||3x"},
         {},
         {Row(L"#s", kSite + L"b", Block({a, c}))}},
        {"separator inside the referrer text: the first one ends the reference",
         {L"#r||LF||1||LF||2"},
         {},
         {Row(L"#r", kSite + L"b", Block({a}))}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CAppState state;
        LoadSite(state, c.anchorsOfB, c.anchorsOfC);
        ExpectCheckRows(state, R::kMissingAnchors, c.rows);
    }
}

// 203 identical entries form one row: the block holds 200 links and then notes the other 3 as "+3
// more". The summary counts that single row.
TEST(MissingAnchorTest, MoreThanTheLimitOfReferrers) {
    CEnglishTexts texts;
    CAppState state;
    std::vector<std::wstring> anchors;
    for (int i = 0; i < 203; ++i) anchors.push_back(L"#top||LF||1");
    LoadSite(state, anchors);
    const std::wstring rows = state.BuildMissingAnchorsDetails();
    EXPECT_TRUE(rows.ends_with(L"<br>+3 more</div>\n</td></tr>\n"));
    size_t links = 0;
    // Counts the links in the block by each "<br><a " start.
    for (size_t at = rows.find(L"<br><a "); at != std::wstring::npos;
         at = rows.find(L"<br><a ", at + 1)) {
        ++links;
    }
    EXPECT_EQ(links, 200u);
    EXPECT_EQ(state.BuildMissingAnchorsSummary(),
              L"<a href=\"http://quillmere.invalid/reportanchors\"><img src=\"error.png\"> 1 "
              L"Missing HTML anchor found</a>");
}

TEST(MissingAnchorTest, NoEntriesGiveTheOkCell) {
    CEnglishTexts texts;
    CAppState state;
    // A single empty entry is passed over like the emptied ones above, so nothing is reported.
    LoadSite(state, {L""});
    EXPECT_EQ(state.BuildMissingAnchorsSummary(),
              L"<img src=\"ok.png\"> No missing HTML anchor found");
    EXPECT_EQ(state.BuildMissingAnchorsDetails(), L"");
}

struct ReferrerCase {
    const char* name;
    std::wstring text;
    std::optional<int> expected;
};

// Leading blanks and a plus sign are accepted, and trailing text is ignored. Empty, digit-free,
// sign-only and negative texts give no value. So does 2147483648, one past the largest int.
TEST(MissingAnchorTest, ParseAnchorReferrer) {
    const ReferrerCase cases[] = {
        {"digits", L"12", 12},
        {"leading blanks and plus sign", L" +7", 7},
        {"digits then text", L"5abc", 5},
        {"largest record number", L"2147483647", 2147483647},
        {"empty", L"", std::nullopt},
        {"no digits", L"abc", std::nullopt},
        {"sign only", L"-", std::nullopt},
        {"negative", L"-3", std::nullopt},
        {"beyond the record numbers", L"2147483648", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseAnchorReferrer(c.text), c.expected);
    }
}

}  // namespace
