/*
 * Tests the duplicate content, title and description checks. PairRules pins single rules with
 * hand-made records. Two random tests compare each check's count and row order with PlainWalk, a
 * direct walk over every pair in list order that lists each record key at most once. Each case
 * starts from a fresh CAppState filled by LoadRecords.
 */
#include "reports/duplicate_checks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/text_functions.h"
#include "tests/report_test_support.h"

namespace {

using R = ReportCheck;

const std::wstring kSite = L"https://s.test/";

// An expected row: the shared value in a red cell, then the page's link.
std::wstring Row(const std::wstring& firstColumn, const std::wstring& url) {
    return L"<td class=\"red\">" + firstColumn + L"</td><td>" + LinkTo(url) + L"</td></tr>\n";
}

struct DuplicateCase {
    const char* name;
    std::vector<RecordSpec> records;
    ReportCheck check;
    std::vector<std::wstring> rows;
    // When set, index.html is taken out of the project's default page names before the check runs.
    bool withoutIndexHtml = false;
};

TEST(DuplicateChecksTest, PairRules) {
    CEnglishTexts texts;
    const std::wstring p1 = kSite + L"p1", p2 = kSite + L"p2", p3 = kSite + L"p3";
    // For content, two pages count as one page only when both carry the same non-empty canonical
    // link. For titles, a shared checksum gives a single row: p1 and p3 share c1, so p3 never gets
    // its own row.
    const DuplicateCase cases[] = {
        {"content: addresses differing after ? name one page",
         {{.uri = p1 + L"?a=1", .checksum = L"c"}, {.uri = p1 + L"?a=2", .checksum = L"c"}},
         R::kDuplicateContent,
         {}},
        {"titles: differing after ? name one page too",
         {{.uri = p1 + L"?a=1", .checksum = L"c1", .title = L"T"},
          {.uri = p1 + L"?a=2", .checksum = L"c2", .title = L"T"}},
         R::kDuplicateTitles,
         {}},
        {"content: folder and its index.html are one page",
         {{.uri = kSite, .checksum = L"c"}, {.uri = kSite + L"index.html", .checksum = L"c"}},
         R::kDuplicateContent,
         {}},
        {"content: without index.html among the default names they are two",
         {{.uri = kSite, .checksum = L"c"}, {.uri = kSite + L"index.html", .checksum = L"c"}},
         R::kDuplicateContent,
         {Row(L"c", kSite), Row(L"c", kSite + L"index.html")},
         true},
        {"titles: the default names play no part",
         {{.uri = kSite, .checksum = L"c1", .title = L"T", .description = L"D"},
          {.uri = kSite + L"index.html", .checksum = L"c2", .title = L"T", .description = L"D"}},
         R::kDuplicateTitles,
         {Row(L"T", kSite), Row(L"T", kSite + L"index.html")}},
        {"descriptions: the default names apply",
         {{.uri = kSite, .checksum = L"c1", .title = L"T", .description = L"D"},
          {.uri = kSite + L"index.html", .checksum = L"c2", .title = L"T", .description = L"D"}},
         R::kDuplicateDescriptions,
         {}},
        {"content: one shared canonical link is one page",
         {{.uri = p1, .checksum = L"c", .canonical = kSite},
          {.uri = p2, .checksum = L"c", .canonical = kSite}},
         R::kDuplicateContent,
         {}},
        {"content: a canonical link on B only",
         {{.uri = p1, .checksum = L"c"}, {.uri = p2, .checksum = L"c", .canonical = kSite}},
         R::kDuplicateContent,
         {Row(L"c", p1), Row(L"c", p2)}},
        {"content: different canonical links",
         {{.uri = p1, .checksum = L"c", .canonical = kSite + L"x"},
          {.uri = p2, .checksum = L"c", .canonical = kSite + L"y"}},
         R::kDuplicateContent,
         {Row(L"c", p1), Row(L"c", p2)}},
        {"content: three pages, rows in list order",
         {{.uri = p3, .checksum = L"c"},
          {.uri = p1, .checksum = L"c"},
          {.uri = p2, .checksum = L"c"}},
         R::kDuplicateContent,
         {Row(L"c", p1), Row(L"c", p2), Row(L"c", p3)}},
        {"titles: a checksum gets one row, for the record handled first",
         {{.uri = p1, .checksum = L"c1", .title = L"T"},
          {.uri = p2, .checksum = L"c2", .title = L"T"},
          {.uri = p3, .checksum = L"c1", .title = L"T"}},
         R::kDuplicateTitles,
         {Row(L"T", p1), Row(L"T", p2)}},
        {"titles: empty titles and external records start no pair",
         {{.uri = p1, .checksum = L"c1"},
          {.uri = p2, .checksum = L"c2"},
          {.uri = L"https://x.test/1", .external = true, .checksum = L"c3", .title = L"E"},
          {.uri = L"https://x.test/2", .external = true, .checksum = L"c4", .title = L"E"}},
         R::kDuplicateTitles,
         {}},
        {"titles: an external B is compared",
         {{.uri = kSite + L"a", .checksum = L"c1", .title = L"T"},
          {.uri = L"https://x.test/", .external = true, .checksum = L"c2", .title = L"T"}},
         R::kDuplicateTitles,
         {Row(L"T", kSite + L"a"), Row(L"T", L"https://x.test/")}},
        {"titles: letter case makes two titles",
         {{.uri = p1, .checksum = L"c1", .title = L"T"},
          {.uri = p2, .checksum = L"c2", .title = L"t"}},
         R::kDuplicateTitles,
         {}},
        {"content: A needs text/html, B does not",
         {{.uri = p1, .type = L"text/css", .checksum = L"c"},
          {.uri = p2, .checksum = L"c"},
          {.uri = p3, .type = L"text/css", .checksum = L"c"}},
         R::kDuplicateContent,
         {Row(L"c", p2), Row(L"c", p3)}},
        {"content: a record pairing only with a later one comes after earlier rows",
         {{.uri = p1, .checksum = L"c", .canonical = kSite},
          {.uri = p2, .checksum = L"c", .canonical = kSite},
          {.uri = p3, .checksum = L"c"}},
         R::kDuplicateContent,
         // p1 and p2 share their canonical link; p2 pairs with p3 only, which
         // is listed by then.
         {Row(L"c", p1), Row(L"c", p3), Row(L"c", p2)}},
        {"content: folder and default page pair with a third page",
         {{.uri = kSite + L"a/", .checksum = L"c"},
          {.uri = kSite + L"a/index.html", .checksum = L"c", .canonical = kSite},
          {.uri = kSite + L"b", .checksum = L"c", .canonical = kSite}},
         R::kDuplicateContent,
         {Row(L"c", kSite + L"a/"), Row(L"c", kSite + L"b")}},
        {"titles: escaped, link target as stored",
         {{.uri = p1 + L"?q=a&b", .checksum = L"c1", .title = L"<b> me"},
          {.uri = p2, .checksum = L"c2", .title = L"<b> me"}},
         R::kDuplicateTitles,
         {L"<td class=\"red\">&lt;b&gt;&nbsp;me</td><td><a href=\"https://s.test/p1?q=a&amp;b\">"
          L"https://s.test/p1?q=a&amp;b</a></td></tr>\n",
          Row(L"&lt;b&gt;&nbsp;me", p2)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CAppState state;
        LoadRecords(state, c.records);
        // std::erase removes every index.html entry from the default names, which both the checks
        // and PlainWalk read.
        if (c.withoutIndexHtml) std::erase(state.m_project.m_homePageNames, L"index.html");
        ExpectCheckRows(state, c.check, c.rows);
    }
}

// The checks' rule as a plain walk over every pair, with a list of the keys
// already listed, for comparison with the grouped walk.
std::vector<const CUrlRecord*> PlainWalk(const CAppState& state, ReportCheck check) {
    // Gives the part of a URI before the first ?, or the whole URI when it has none. Pages are
    // compared on this cut.
    const auto cut = [](const std::wstring& uri) { return uri.substr(0, uri.find(L'?')); };
    const auto samePage = [&](const CUrlRecord& a, const CUrlRecord& b, bool names) {
        const std::wstring ca = cut(a.m_uri), cb = cut(b.m_uri);
        if (ca == cb) return true;
        if (!names) return false;
        for (const std::wstring& name : state.m_project.m_homePageNames) {
            if (ca.ends_with(L'/') && ca + name == cb) return true;
            if (cb.ends_with(L'/') && cb + name == ca) return true;
        }
        return false;
    };
    // Only an internal A can start a pair, while B may be external. Content needs A's checksum
    // non-empty and shared, text/html in A's type, canonical links that differ unless A has none,
    // and not one page under the default names. Titles and descriptions need A's value non-empty
    // and equal to B's, different checksums, and not one page, with default names only for
    // descriptions.
    const auto qualifies = [&](const CUrlRecord& a, const CUrlRecord& b) {
        if (a.m_external) return false;
        if (check == R::kDuplicateContent) {
            return !a.m_checksum.empty() && b.m_checksum == a.m_checksum &&
                   a.m_contentType.find(L"text/html") != std::wstring::npos &&
                   (a.m_canonical.empty() || b.m_canonical != a.m_canonical) &&
                   !samePage(a, b, true);
        }
        const bool titles = check == R::kDuplicateTitles;
        const std::wstring& va = titles ? a.m_title : a.m_description;
        const std::wstring& vb = titles ? b.m_title : b.m_description;
        return !va.empty() && vb == va && b.m_checksum != a.m_checksum &&
               !samePage(a, b, !titles);
    };
    // Each record is listed once per key: its URI for content, its checksum for titles and
    // descriptions. Two records with one checksum therefore get a single title row.
    std::vector<std::wstring> listed;
    std::vector<const CUrlRecord*> found;
    const auto handle = [&](const CUrlRecord& r) {
        const std::wstring& key = check == R::kDuplicateContent ? r.m_uri : r.m_checksum;
        if (ContainsString(listed, key)) return;
        listed.push_back(key);
        found.push_back(&r);
    };
    // Pairs run with A before B in list order, and both records go out as soon as a pair is found.
    // A record that pairs only with a later one therefore comes after rows already listed.
    for (const CUrlRecord* a = state.m_records; a; a = a->m_next) {
        for (const CUrlRecord* b = a->m_next; b; b = b->m_next) {
            if (!qualifies(*a, *b)) continue;
            handle(*a);
            handle(*b);
        }
    }
    return found;
}

// Each duplicate check counts and writes the records of the plain pair walk,
// in its order.
void ExpectPlainWalkResults(const CAppState& state) {
    for (ReportCheck check :
         {R::kDuplicateContent, R::kDuplicateTitles, R::kDuplicateDescriptions}) {
        SCOPED_TRACE(GetReportCheck(check).m_commandWord);
        const std::vector<const CUrlRecord*> expected = PlainWalk(state, check);
        const CheckResult result = RunCheck(state, check);
        // The check's count must equal the number of records the plain walk found.
        EXPECT_EQ(result.count, static_cast<int>(expected.size()));
        std::wstring expectedLinks, links;
        for (const CUrlRecord* r : expected) expectedLinks += LinkTo(r->m_uri) + L"\n";
        // Collects each link from "<a " through its "</a>" (4 characters) in row order, one per
        // line, in the same form as the expected links.
        for (size_t at = result.rows.find(L"<a "); at != std::wstring::npos;
             at = result.rows.find(L"<a ", at + 1)) {
            links += result.rows.substr(at, result.rows.find(L"</a>", at) + 4 - at) + L"\n";
        }
        EXPECT_EQ(links, expectedLinks);
    }
}

// Small sites full of collisions: shared checksums, titles, canonical links,
// folders with default pages and queries.
TEST(DuplicateChecksTest, GroupedWalkMatchesThePlainPairWalk) {
    CEnglishTexts texts;
    std::mt19937 random(7);
    // pick(n) is uniform over 0 to n-1, drawn from a fixed seed, so every run sees the same 600
    // sites.
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const wchar_t* paths[] = {L"", L"index.html", L"a/", L"a/index.php", L"a/x", L"b", L"b/"};
    for (int round = 0; round < 600; ++round) {
        SCOPED_TRACE(round);
        // Larger sites in the second half: long groups and many listed keys.
        const int most = round < 300 ? 12 : 40;
        std::vector<RecordSpec> records;
        // Each site has 2 to most+1 records: up to 13 in the first 300 rounds, and up to 41 after.
        for (int i = 0, n = 2 + pick(most); i < n; ++i) {
            RecordSpec spec;
            // One record in six gets the external host, and one in three a query from three
            // values. Independently, one in six is marked external, one in five is an image and
            // one in five lacks a checksum.
            spec.uri = (pick(6) ? kSite : std::wstring(L"https://x.test/")) + paths[pick(7)] +
                       (pick(3) ? L"" : L"?q=" + std::to_wstring(pick(3)));
            spec.external = pick(6) == 0;
            spec.type = pick(5) ? L"text/html" : L"image/png";
            spec.checksum = pick(5) ? L"c" + std::to_wstring(pick(3)) : L"";
            spec.title = pick(4) ? L"t" + std::to_wstring(pick(2)) : L"";
            spec.description = pick(4) ? L"d" + std::to_wstring(pick(2)) : L"";
            spec.canonical = pick(3) ? L"" : L"k" + std::to_wstring(pick(2));
            records.push_back(spec);
        }
        CAppState state;
        LoadRecords(state, records);
        ExpectPlainWalkResults(state);
    }
}

// Sites whose pages mostly differ only after the "?" (page numbers, sort
// orders, session ids): long groups of one title, description or content in
// which most members cannot pair, beside a few other pages, folders with
// default pages, shared checksums and canonical links.
TEST(DuplicateChecksTest, GroupedWalkMatchesThePlainPairWalkOnQueryVariants) {
    CEnglishTexts texts;
    std::mt19937 random(11);
    // The fixed seed 11 keeps the 200 sites the same on every run.
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const wchar_t* paths[] = {L"list", L"list/", L"list/index.html", L"shop", L"a/x"};
    const wchar_t* queries[] = {L"?page=", L"?sort=", L"?sid="};
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        // Up to 31 records in the first 150 rounds, and up to 151 after.
        const int most = round < 150 ? 30 : 150;
        // Each site leans to a few paths and checksums so that most pairs fail.
        const int pathCount = 1 + pick(5), checksumCount = 1 + pick(4);
        std::vector<RecordSpec> records;
        for (int i = 0, n = 2 + pick(most); i < n; ++i) {
            RecordSpec spec;
            spec.uri = kSite + paths[pick(pathCount)];
            if (pick(5)) {
                // The record index makes each query value unique. Records on one path then differ
                // only after the ?, so they share one cut URI and cannot pair with each other or
                // with that path's plain record.
                spec.uri += queries[pick(3)] + std::to_wstring(i);
            }
            spec.external = pick(20) == 0;
            spec.type = pick(10) ? L"text/html" : L"image/png";
            spec.checksum = pick(10) ? L"c" + std::to_wstring(pick(checksumCount)) : L"";
            // Seven titles in eight are "Shop" and seven descriptions in eight are "All products".
            // Most pairs thus share the value and fail only on the page or checksum rules.
            spec.title = pick(8) ? L"Shop" : L"t" + std::to_wstring(pick(2));
            spec.description = pick(8) ? L"All products" : L"";
            spec.canonical = pick(4) ? L"" : L"k" + std::to_wstring(pick(2));
            records.push_back(spec);
        }
        CAppState state;
        LoadRecords(state, records);
        ExpectPlainWalkResults(state);
    }
}

// With no records, each summary is the ok image with its message, and the content details hold no
// rows at all.
TEST(DuplicateChecksTest, NothingFoundGivesTheOkCells) {
    CEnglishTexts texts;
    CAppState state;
    LoadRecords(state, {});
    EXPECT_EQ(state.BuildDuplicateContentSummary(),
              L"<img src=\"ok.png\"> No duplicate content found");
    EXPECT_EQ(state.BuildDuplicateTitlesSummary(),
              L"<img src=\"ok.png\"> No duplicate page title found");
    EXPECT_EQ(state.BuildDuplicateDescriptionsSummary(),
              L"<img src=\"ok.png\"> No duplicate description found");
    EXPECT_EQ(state.BuildDuplicateContentDetails(), L"");
}

}  // namespace
