/*
 * Tests CUrlHashTable, which maps a URL text to a CUrlRecord. The table is given raw pointers, and
 * the tests keep each record alive in a unique_ptr while the table is used. Lookup is exact and
 * case-sensitive, a second record with an already added URL leaves the first in place, and the
 * empty URL works as an ordinary key.
 */
#include "core/url_hash_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<CUrlRecord> Record(std::wstring url) {
    auto record = std::make_unique<CUrlRecord>();
    record->m_uri = std::move(url);
    return record;
}

TEST(UrlHashTableTest, FindsExactUrlsAndKeepsTheFirstRecordOfAUrl) {
    CUrlHashTable table;
    EXPECT_EQ(table.Find(L"http://a.tld/"), nullptr);
    const auto first = Record(L"http://a.tld/x");
    const auto second = Record(L"http://a.tld/x");
    const auto empty = Record(L"");
    table.TryAdd(first.get());
    // Same URL as first: Find keeps returning first, not second.
    table.TryAdd(second.get());
    table.TryAdd(empty.get());
    struct Case {
        const wchar_t* url;
        const CUrlRecord* found;
    } cases[] = {
        {L"http://a.tld/x", first.get()}, {L"", empty.get()},
        {L"http://a.tld/", nullptr},      {L"http://a.tld/x/", nullptr},
        {L"HTTP://A.TLD/X", nullptr},     {L"http://a.tld/y", nullptr},
    };
    for (const auto& c : cases) {
        // Each wide character is narrowed on its own, which keeps these ASCII URLs readable in the
        // trace.
        SCOPED_TRACE(std::string(c.url, c.url + std::wcslen(c.url)));
        EXPECT_EQ(table.Find(c.url), c.found);
    }
    table.Clear();
    EXPECT_EQ(table.Find(L"http://a.tld/x"), nullptr);
}

// Many URLs that differ in one character, in every position of the hashed
// words, stay apart as the table grows.
TEST(UrlHashTableTest, ManySimilarUrlsAreAllFound) {
    CUrlHashTable table;
    std::vector<std::unique_ptr<CUrlRecord>> records;
    // 20000 URLs differing in their trailing number, every third with .html and every seventh with
    // a query holding non-ASCII and a character beyond the BMP, so lengths and contents vary as
    // the table grows.
    for (int i = 0; i < 20000; ++i) {
        std::wstring url = L"https://www.example-shop.tld/category/page" + std::to_wstring(i);
        if (i % 3 == 0)
            url += L".html";
        if (i % 7 == 0)
            url += L"?q=\x00e4\x20ac\x1F600";
        records.push_back(Record(url));
        table.TryAdd(records.back().get());
    }
    size_t misplaced = 0;
    for (const auto& record : records) {
        if (table.Find(record->m_uri) != record.get())
            ++misplaced;
        // The URL with one extra character must not be found, so a stored URL never matches a
        // longer text.
        if (table.Find(record->m_uri + L"x") != nullptr)
            ++misplaced;
    }
    EXPECT_EQ(misplaced, 0u);
}

}  // namespace
