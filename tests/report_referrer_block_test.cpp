/*
 * Checks the HTML block that lists the records linking to a record, or the record it redirects to,
 * built from a list of record numbers. The test fills one state with 260 numbered records plus one
 * whose address holds HTML-special characters. It then runs every case against that same state,
 * setting the project's referrer limit before each call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app_state.h"
#include "tests/report_test_support.h"

namespace {

// Records 0 to count - 1 with the addresses https://a.test/<n>.
void AddRecords(CAppState& state, int count) {
    for (int i = 0; i < count; ++i) {
        auto* record = new CUrlRecord;
        record->m_uri = L"https://a.test/" + std::to_wstring(1000 + i);
        record->m_id = i;
        state.InsertRecord(record);
    }
}

std::wstring Lines(int from, int to) {
    std::wstring lines;
    for (int i = from; i < to; ++i) {
        const std::wstring url = L"https://a.test/" + std::to_wstring(1000 + i);
        lines += L"<br><a href=\"" + url + L"\">" + url + L"</a>";
    }
    return lines;
}

std::vector<uint32_t> Ids(int count) {
    std::vector<uint32_t> ids;
    for (int i = 0; i < count; ++i) ids.push_back(static_cast<uint32_t>(i));
    return ids;
}

// linkedFrom picks the "URI linked from:" form when true and the "Redirect to:" form when false;
// limit is written into the project before the call.
struct BlockCase {
    const char* name;
    std::vector<uint32_t> ids;
    bool linkedFrom;
    int limit;
    std::wstring expected;
};

TEST(ReferrerBlockTest, Forms) {
    CEnglishTexts texts;
    CAppState state;
    state.ResetProject();
    AddRecords(state, 260);
    auto* odd = new CUrlRecord;
    odd->m_uri = L"https://a.test/x?a=1&b=\"2\" <3>";
    odd->m_id = 500;
    state.InsertRecord(odd);
    const std::wstring from = L"<div class=\"rli\">URI linked from:";
    const BlockCase cases[] = {
        {"empty list gives nothing", {}, true, 200, L""},
        {"redirect target",
         {3},
         false,
         200,
         L"<div class=\"rre\">Redirect to:" + Lines(3, 4) + L"</div>\n"},
        {"list order kept", {2, 0}, true, 200, from + Lines(2, 3) + Lines(0, 1) + L"</div>\n"},
        {"exactly the limit: no more line", Ids(200), true, 200,
         from + Lines(0, 200) + L"</div>\n"},
        {"one over the limit", Ids(201), true, 200, from + Lines(0, 200) + L"<br>+1 more</div>\n"},
        {"far over the limit", Ids(260), true, 200, from + Lines(0, 200) + L"<br>+60 more</div>\n"},
        {"the project's limit counts", Ids(5), true, 2,
         from + Lines(0, 2) + L"<br>+3 more</div>\n"},
        {"unknown number: empty line", {9999}, true, 200, from + L"<br><a href=\"\"></a></div>\n"},
        {"address escaped in text and attribute",
         {500},
         true,
         200,
         from + L"<br><a href=\"https://a.test/x?a=1&amp;b=&quot;2&quot; &lt;3&gt;\">"
                L"https://a.test/x?a=1&amp;b=&quot;2&quot;&nbsp;&lt;3&gt;</a></div>\n"},
    };
    // At most limit links are listed and the rest reported as "+N more": 260 numbers with limit
    // 200 leave 60, and 5 with limit 2 leave 3.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state.m_project.m_referrerLimit = c.limit;
        EXPECT_EQ(state.BuildReferrerBlock(c.ids, c.linkedFrom), c.expected);
    }
}

}  // namespace
