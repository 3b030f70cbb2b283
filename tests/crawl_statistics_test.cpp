/*
 * Checks that CCrawlStatistics::Count derives the same seventeen rows from a record list as
 * hand-worked expectations. It also checks that Remove and Add keep a running total equal to a
 * fresh count, and that FormatStatisticsRows groups digits by the interface language. RecordList
 * builds each case's linked list from compact specs, and the counts are read back through GetRows
 * or compared whole.
 */
#include "crawler/crawl_statistics.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/app_state.h"
#include "core/url_record.h"

namespace {

// The fields of one record that the counts read, in the order the case tables list them.
struct RecordSpec {
    bool done;
    bool external;
    int64_t size;
    const wchar_t* contentType;
    int status;
    int errors;
};

// Owns a linked list of records made from specs.
class RecordList {
public:
    // Each record is linked from the one before, so First reaches the whole list through m_next;
    // the raw links stay valid because moving a unique_ptr into the vector leaves the record where
    // it is.
    explicit RecordList(const std::vector<RecordSpec>& specs) {
        for (const auto& s : specs) {
            auto r = std::make_unique<CUrlRecord>();
            r->m_done = s.done;
            r->m_external = s.external;
            r->m_size = s.size;
            r->m_contentType = s.contentType;
            r->m_statusCode = s.status;
            r->m_errorCount = s.errors;
            if (!m_records.empty())
                m_records.back()->m_next = r.get();
            m_records.push_back(std::move(r));
        }
    }
    // An empty spec list gives nullptr, and Count has to accept it: the empty case expects a
    // value-initialised Rows with every count zero.
    const CUrlRecord* First() const { return m_records.empty() ? nullptr : m_records[0].get(); }
    CUrlRecord& operator[](size_t i) { return *m_records[i]; }

private:
    std::vector<std::unique_ptr<CUrlRecord>> m_records;
};

using Rows = CCrawlStatistics::Rows;

TEST(CrawlStatisticsTest, RowsOfRecordSets) {
    struct Case {
        const char* name;
        std::vector<RecordSpec> records;
        Rows expected;
    };
    // Worked byte sums. Row 5 adds the sizes of done internal records, 1000+200+30+5 = 1235, and
    // skips the pending 4 and the external 50000. Row 6 adds internal HTML and CSS whether done or
    // not, 1000+200+4 = 1204. The type with a charset suffix still counts there, but the
    // upper-case TEXT/HTML does not.
    const Case cases[] = {
        {"freshly opened window: the start record",
         {{false, false, 0, L"", 0, 0}},
         {1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"empty list", {}, {}},
        {"each status range on each side",
         {{true, false, 0, L"", 200, 0},
          {true, false, 0, L"", 299, 0},
          {true, false, 0, L"", 301, 0},
          {true, false, 0, L"", 404, 0},
          {true, false, 0, L"", 503, 0},
          {true, true, 0, L"", 204, 0},
          {true, true, 0, L"", 302, 0},
          {true, true, 0, L"", 410, 0},
          {true, true, 0, L"", 500, 0},
          {true, true, 0, L"", 599, 0}},
         {10, 10, 0, 5, 5, 0, 0, 2, 1, 1, 1, 0, 1, 1, 1, 2, 0}},
        {"codes outside the ranges count nowhere",
         {{true, false, 0, L"", 0, 0},
          {true, false, 0, L"", 199, 0},
          {true, false, 0, L"", 600, 0},
          {true, true, 0, L"", 100, 0},
          {true, true, 0, L"", 999, 0}},
         {5, 5, 0, 3, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"failed fetches: waiting for a retry and given up",
         {{false, false, 0, L"", 0, 1},
          {true, false, 0, L"", 0, 3},
          {true, true, 0, L"", 0, 2},
          {true, false, 0, L"", 200, 0}},
         {4, 3, 1, 3, 1, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 1}},
        {"byte sums: done internal, and internal HTML or CSS done or not",
         {{true, false, 1000, L"text/html; charset=utf-8", 200, 0},
          {true, false, 200, L"text/css", 200, 0},
          {true, false, 30, L"text/plain", 200, 0},
          {false, false, 4, L"text/html", 0, 0},
          {true, true, 50000, L"text/html", 200, 0},
          {true, false, 5, L"TEXT/HTML", 200, 0}},
         {6, 5, 1, 5, 1, 1235, 1204, 4, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
        {"external record skipped: processed, status 0",
         {{true, true, 0, L"", 0, 0}},
         {1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"byte sums past 32 bits",
         {{true, false, 5'000'000'000, L"text/html", 200, 0},
          {true, false, 5'000'000'000, L"text/html", 200, 0}},
         {2, 2, 0, 2, 0, 10'000'000'000, 10'000'000'000, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordList list(c.records);
        EXPECT_EQ(CCrawlStatistics::Count(list.First()).GetRows(), c.expected);
    }
}

TEST(CrawlStatisticsTest, RunningCountsFollowChangesLikeAWalk) {
    RecordList list(
        {{false, false, 0, L"", 0, 0}, {false, true, 0, L"", 0, 0}, {false, false, 0, L"", 0, 0}});
    CCrawlStatistics running = CCrawlStatistics::Count(list.First());
    struct Change {
        const char* name;
        size_t record;
        RecordSpec after;
    } changes[] = {
        {"page fetched", 0, {true, false, 700, L"text/html", 200, 0}},
        {"external answered", 1, {true, true, 90, L"image/png", 404, 0}},
        {"first failure", 2, {false, false, 0, L"", 0, 1}},
        {"given up", 2, {true, false, 0, L"", 0, 2}},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        CUrlRecord& r = list[c.record];
        // Remove runs before the fields change and Add after, so the old values leave the totals
        // and the new ones enter; changing the fields first would subtract the new values instead.
        running.Remove(r);
        r.m_done = c.after.done;
        r.m_size = c.after.size;
        r.m_contentType = c.after.contentType;
        r.m_statusCode = c.after.status;
        r.m_errorCount = c.after.errors;
        running.Add(r);
        // Each step is checked against a fresh Count of the whole list, so a wrong Remove or Add
        // shows up at the change that caused it.
        EXPECT_EQ(running, CCrawlStatistics::Count(list.First()));
    }
    EXPECT_EQ(running.GetRows(), (Rows{3, 3, 0, 2, 1, 700, 700, 1, 0, 0, 0, 1, 0, 0, 1, 0, 0}));
}

TEST(CrawlStatisticsTest, TextsGroupDigitsByLanguage) {
    Rows rows{};
    rows[0] = 12345;
    rows[5] = 9'876'543'210;
    rows[16] = 999;
    struct Case {
        const char* name;
        int language;
        const wchar_t* total;
        const wchar_t* bytes;
    } cases[] = {
        {"English", kLanguageEnglish, L"12,345", L"9,876,543,210"},
        {"German", kLanguageGerman, L"12.345", L"9.876.543.210"},
    };
    // The language is global state, so it is saved and put back for the tests that follow; the
    // checks use EXPECT, so a mismatch still reaches the restore.
    const int saved = g_appState.m_ui.m_language;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_appState.m_ui.m_language = c.language;
        const auto texts = FormatStatisticsRows(rows);
        EXPECT_EQ(texts[0], c.total);
        EXPECT_EQ(texts[5], c.bytes);
        EXPECT_EQ(texts[16], L"999");
        EXPECT_EQ(texts[1], L"0");
    }
    g_appState.m_ui.m_language = saved;
}

}  // namespace
