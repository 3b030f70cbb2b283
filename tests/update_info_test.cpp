/*
 * Tests CUpdateInfo and the update offer built on it. CUpdateInfo reads five tagged numbers from a
 * version text: major, minor, build, release month and year. It decides whether they name a
 * program newer than this one, and downloads the text from the maker's server. Download cases
 * start a local HttpTestServer and hand its base address to ScopedMakerServer for that case alone.
 * Offer cases replace the question dialog and shell opening with recorders. They reset the shared
 * g_appState.m_updateInfo before and after each test.
 */
#include "core/update_info.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/app_state.h"
#include "core/template_loader.h"
#include "core/ui_text.h"
#include "core/update_offer.h"
#include "platform/shell_open.h"
#include "tests/http_test_server.h"
#include "tests/maker_server_test_support.h"

namespace {

// The path a download for the code VYNQ requests, so each test site serves its version text there.
constexpr char kVersionPath[] = "/download/online-update-VYNQ.txt";

struct Version {
    int major, minor, build, month, year;
};

void ExpectValues(const CUpdateInfo& info, Version v) {
    EXPECT_EQ(info.m_major, v.major);
    EXPECT_EQ(info.m_minor, v.minor);
    EXPECT_EQ(info.m_build, v.build);
    EXPECT_EQ(info.m_releaseMonth, v.month);
    EXPECT_EQ(info.m_releaseYear, v.year);
}

// The values left by a read that found no complete set.
constexpr Version kNone{-1, -1, -1, -1, -1};

// Month 5 and year 2024 are fixed, so only the three version numbers vary between cases.
std::string VersionFile(int major, int minor, int build) {
    return "<V>" + std::to_string(major) + "</V><M>" + std::to_string(minor) + "</M><B>" +
           std::to_string(build) + "</B><R>5</R><Y>2024</Y>";
}

TEST(UpdateInfoTest, ReadsTheFiveValues) {
    struct Case {
        const char* name;
        std::wstring text;
        bool read;
        Version expected;
    };
    // Tags match in any letter case and any order, and the first tag of each name counts. A value
    // is read as a leading decimal with blanks and a sign allowed, stops at the first non-digit
    // and clamps to INT_MAX. An empty value, a missing tag or a closing tag before its opening one
    // fails the whole read.
    const Case cases[] = {
        {"lower-case tags",
         L"<v>3</v>\n<m>2</m><b>1</b><r>5</r><y>2024</y>",
         true,
         {3, 2, 1, 5, 2024}},
        {"any order, text around",
         L"ver <Y>2025</Y> <B>7</B> x <R>12</R><M>0</M><V>4</V> end",
         true,
         {4, 0, 7, 12, 2025}},
        {"Y missing", L"<V>3</V><M>2</M><B>1</B><R>5</R>", false, kNone},
        {"empty value", L"<V></V><M>2</M><B>1</B><R>5</R><Y>2024</Y>", false, kNone},
        {"closing tag before the opening one", L"</V><V>3<M>2</M><B>1</B><R>5</R><Y>2024</Y>",
         false, kNone},
        {"x reads as 0 and is present",
         L"<V>x</V><M>2</M><B>1</B><R>5</R><Y>2024</Y>",
         true,
         {0, 2, 1, 5, 2024}},
        {"blanks and signs",
         L"<V> +3</V><M>-2</M><B>1x</B><R> 5 </R><Y>2024</Y>",
         true,
         {3, -2, 1, 5, 2024}},
        {"larger than 32 bits clamps",
         L"<V>99999999999</V><M>0</M><B>0</B><R>1</R><Y>1</Y>",
         true,
         {INT_MAX, 0, 0, 1, 1}},
        {"first tags count",
         L"<V>3</V><V>9</V><M>2</M><B>1</B><R>5</R><Y>2024</Y>",
         true,
         {3, 2, 1, 5, 2024}},
        {"error page", L"<html><body>Not Found</body></html>", false, kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CUpdateInfo info;
        // Starting from 9 shows that a failed read sets every value back to -1 instead of leaving
        // old ones.
        info.m_major = 9;  // a read without values resets everything
        EXPECT_EQ(info.ReadVersionText(c.text), c.read);
        ExpectValues(info, c.expected);
    }
}

TEST(UpdateInfoTest, OnlyANewerVersionIsOffered) {
    struct Case {
        const char* name;
        int major, minor, build;
        bool newer;
    };
    // Versions compare as major*10000 + minor*100 + build against the program's 3.2.0, which is
    // 30200. 3.1.250 gives 30350 and is newer, while 2.99.99 gives 29999 and is not. A -1 or
    // negative value is never newer, and INT_MAX values do not overflow.
    const Case cases[] = {
        {"3.2.1", 3, 2, 1, true},
        {"3.2.0 is ours", 3, 2, 0, false},
        {"3.1.250 counts as 30350", 3, 1, 250, true},
        {"2.99.99 counts as 29999", 2, 99, 99, false},
        {"4.0.0", 4, 0, 0, true},
        {"no values", -1, -1, -1, false},
        {"one value missing", 4, -1, 0, false},
        {"huge numbers do not overflow", INT_MAX, INT_MAX, INT_MAX, true},
        {"negative", -5, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CUpdateInfo info;
        info.m_major = c.major;
        info.m_minor = c.minor;
        info.m_build = c.build;
        EXPECT_EQ(info.IsNewerThanProgram(), c.newer);
    }
}

TEST(UpdateInfoTest, DownloadFromTheServer) {
    std::string longFile(3000, ' ');
    longFile.replace(1500, 0, VersionFile(3, 3, 0));  // tags across the 1024-byte pieces
    struct Case {
        const char* name;
        std::vector<TestPage> site;
        VersionDownload expected;
        Version values;
    };
    // The 404 answer's body holds values but is never read, which gives kFailed rather than kRead;
    // a text lacking one tag gives kNoValues.
    const Case cases[] = {
        {"newer",
         {{kVersionPath, 200, {}, VersionFile(3, 2, 1)}},
         VersionDownload::kRead,
         {3, 2, 1, 5, 2024}},
        {"same",
         {{kVersionPath, 200, {}, VersionFile(3, 2, 0)}},
         VersionDownload::kRead,
         {3, 2, 0, 5, 2024}},
        {"long body",
         {{kVersionPath, 200, {}, longFile}},
         VersionDownload::kRead,
         {3, 3, 0, 5, 2024}},
        {"value missing",
         {{kVersionPath, 200, {}, "<V>3</V><M>2</M><B>1</B><R>5</R>"}},
         VersionDownload::kNoValues,
         kNone},
        {"error page",
         {{kVersionPath, 404, {}, VersionFile(9, 0, 0)}},
         VersionDownload::kFailed,
         kNone},
        {"redirect followed",
         {{kVersionPath, 302, {{"Location", "/moved.txt"}}, ""},
          {"/moved.txt", 200, {}, VersionFile(3, 2, 7)}},
         VersionDownload::kRead,
         {3, 2, 7, 5, 2024}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpTestServer server(c.site);
        ScopedMakerServer maker(server.Base());
        CUpdateInfo info;
        // Starting from 1 shows that every case here, the 404 one included, replaces the earlier
        // values, unlike an unreachable server in the next test.
        info.m_major = 1;
        EXPECT_EQ(info.Download(L"VYNQ"), c.expected);
        ExpectValues(info, c.values);
        // The bool form asks the server again and is true only where Download gave kRead.
        EXPECT_EQ(info.DownloadVersionInfo(L"VYNQ"), c.expected == VersionDownload::kRead);
    }
}

TEST(UpdateInfoTest, ServerDownKeepsTheEarlierValues) {
    // The maker address points at ClosedPort(), so the download fails without any answer.
    ScopedMakerServer maker("http://127.0.0.1:" + std::to_string(ClosedPort()));
    CUpdateInfo info;
    // Values read before the failed download must survive it.
    info.ReadVersionText(L"<V>3</V><M>3</M><B>0</B><R>1</R><Y>2025</Y>");
    EXPECT_EQ(info.Download(L"VYNQ"), VersionDownload::kFailed);
    ExpectValues(info, {3, 3, 0, 1, 2025});
}

// The offer's question and the opened addresses, recorded.
class UpdateOfferTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The offer's caption, question and updates address all come from the English text table,
        // entries 40, 42 and 23.
        LoadUiTextTable(LoadTextResource(kEnglishUiTextResource));
        SetQuestionHandler([this](void*, const std::wstring& text, const std::wstring& caption) {
            m_questions.push_back(caption + L"|" + text);
            // Each question is recorded as caption|text and answered with m_answerYes, so a test
            // can switch the answer between calls.
            return m_answerYes;
        });
        SetShellOpenHandler([this](const std::wstring& target) {
            m_opened.push_back(target);
            return true;
        });
        // g_appState is shared by every test, so earlier version values must not leak into this
        // one.
        g_appState.m_updateInfo = CUpdateInfo();
    }
    void TearDown() override {
        SetQuestionHandler(nullptr);
        SetShellOpenHandler(nullptr);
        g_appState.m_updateInfo = CUpdateInfo();
    }

    bool m_answerYes = true;
    std::vector<std::wstring> m_questions;
    std::vector<std::wstring> m_opened;
};

TEST_F(UpdateOfferTest, OfferOpensOnlyTheUpdatesPageOfTheTextTable) {
    g_appState.m_updateInfo.ReadVersionText(L"<V>3</V><M>2</M><B>1</B><R>5</R><Y>2024</Y>");
    // OfferUpdate returns true whenever a newer version is known, whatever the answer; a yes opens
    // entry 23 of the table.
    EXPECT_TRUE(g_appState.OfferUpdate(nullptr));
    ASSERT_EQ(m_questions.size(), 1u);
    EXPECT_EQ(m_questions[0], UiText(40) + L"|" + UiText(42));
    EXPECT_EQ(m_opened, std::vector<std::wstring>{UiText(23)});

    m_answerYes = false;
    // A second offer asks again, and the no answer opens nothing more.
    EXPECT_TRUE(g_appState.OfferUpdate(nullptr));
    EXPECT_EQ(m_opened.size(), 1u);
}

TEST_F(UpdateOfferTest, NothingNewerAsksNothing) {
    g_appState.m_updateInfo.ReadVersionText(L"<V>3</V><M>2</M><B>0</B><R>5</R><Y>2024</Y>");
    EXPECT_FALSE(g_appState.OfferUpdate(nullptr));
    EXPECT_TRUE(m_questions.empty());
}

TEST_F(UpdateOfferTest, ManualCheckAnswers) {
    struct Case {
        const char* name;
        std::vector<TestPage> site;  // empty: server down
        bool earlierNewer;
        int expectedText;
    };
    // An expected text of 0 means the offer question was asked instead of a message. A file
    // without values clears an earlier newer version, so the result is the latest-version message.
    // An unreachable server keeps that earlier version and offers it.
    const Case cases[] = {
        {"newer", {{kVersionPath, 200, {}, VersionFile(3, 2, 1)}}, false, 0},
        {"latest", {{kVersionPath, 200, {}, VersionFile(3, 2, 0)}}, false, kLatestVersionText},
        {"file without values", {{kVersionPath, 200, {}, "nothing"}}, true, kLatestVersionText},
        {"server down", {}, false, kUpdateCheckFailedText},
        {"server down after a newer one was found", {}, true, 0},
        {"error answer", {{kVersionPath, 500, {}, "oops"}}, false, kUpdateCheckFailedText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_questions.clear();
        g_appState.m_updateInfo = CUpdateInfo();
        if (c.earlierNewer) {
            g_appState.m_updateInfo.ReadVersionText(L"<V>4</V><M>0</M><B>0</B><R>1</R><Y>2025</Y>");
        }
        // An empty site list starts no server; the maker address then points at ClosedPort().
        std::optional<HttpTestServer> server;
        if (!c.site.empty())
            server.emplace(c.site);
        ScopedMakerServer maker(server ? server->Base()
                                       : "http://127.0.0.1:" + std::to_string(ClosedPort()));
        EXPECT_EQ(CheckForUpdateNow(nullptr), c.expectedText);
        // Exactly one question is asked when the result is 0, and none otherwise.
        EXPECT_EQ(m_questions.size(), c.expectedText == 0 ? 1u : 0u);
    }
    EXPECT_FALSE(UiText(kUpdateCheckFailedText).empty());
}

}  // namespace
