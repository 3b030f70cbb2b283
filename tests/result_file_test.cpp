/*
 * Tests the record list of CAppState and its result file. InsertRecord keeps m_records, a list
 * linked through m_next, in address order. FindRecordId and GetRecordUri look records up by
 * address and by id. SaveResults writes one tagged line per record to the project path plus .root,
 * and LoadResults reads that file back into a new list. The tests cover byte-exact round trips,
 * flattened line breaks, failed saves that keep the old files and the last-scan stamp, and reading
 * edge cases such as encodings and 16 MiB read parts.
 */
#include "core/result_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "core/app_state.h"
#include "platform/unicode.h"
#include "tests/test_folder.h"
#include "tests/test_mount.h"

namespace {

namespace fs = std::filesystem;

std::string FixtureBytes(const char* name) {
    return ReadBytes(Utf8ToWide(std::string(QUILLMERE_FIXTURES) + "/" + name));
}

// Walks from the head of m_records along m_next, so the addresses come out in list order.
std::vector<std::wstring> Urls(const CAppState& state) {
    std::vector<std::wstring> urls;
    for (const CUrlRecord* r = state.m_records; r; r = r->m_next) urls.push_back(r->m_uri);
    return urls;
}

// Makes a heap record with an address and an id; the tests hand each one to InsertRecord and never
// delete it themselves.
CUrlRecord* NewRecord(const std::wstring& url, int id = 0) {
    auto* record = new CUrlRecord;
    record->m_uri = url;
    record->m_id = id;
    return record;
}

// The order follows UTF-16 code units: Z (0x5A) comes before a (0x61), and U+1F600, stored as the
// surrogates D83D DE00, comes before U+FF01 because D83D is below FF01; the two b records keep
// their insertion order.
TEST(UrlRecordListTest, InsertKeepsOrdinalOrderAndInsertionOrderOfEquals) {
    CAppState state;
    CUrlRecord* firstB = NewRecord(L"b", 1);
    CUrlRecord* secondB = NewRecord(L"b", 2);
    for (CUrlRecord* r : {NewRecord(L"c"), NewRecord(L"a"), firstB, secondB, NewRecord(L"Z"),
                          NewRecord(L"\U0001F600"), NewRecord(L"\uFF01")}) {
        EXPECT_TRUE(state.InsertRecord(r));
    }
    EXPECT_EQ(Urls(state), (std::vector<std::wstring>{L"Z", L"a", L"b", L"b", L"c", L"\U0001F600",
                                                      L"\uFF01"}));
    EXPECT_EQ(firstB->m_next, secondB);
    EXPECT_EQ(state.FindRecordId(L"b"), 1);  // the first in list order
}

TEST(UrlRecordListTest, FindRecordIdAndGetRecordUri) {
    CAppState state;
    state.InsertRecord(NewRecord(L"http://a.tld/Page", 4));
    state.InsertRecord(NewRecord(L"http://a.tld/other", 7));
    EXPECT_EQ(state.FindRecordId(L"http://a.tld/Page"), 4);
    EXPECT_EQ(state.FindRecordId(L"http://a.tld/page"), -1);  // case counts
    EXPECT_EQ(state.GetRecordUri(7), L"http://a.tld/other");
    EXPECT_EQ(state.GetRecordUri(5), L"");
    // Numbers given after the lookup was built are found once announced.
    for (CUrlRecord* r = state.m_records; r; r = r->m_next) r->m_id += 100;
    state.InvalidateRecordIds();
    EXPECT_EQ(state.GetRecordUri(107), L"http://a.tld/other");
    // FreeRecords empties the list, and both lookups then give their not-found values, -1 and the
    // empty string.
    state.FreeRecords();
    EXPECT_EQ(state.FindRecordId(L"http://a.tld/Page"), -1);
    EXPECT_EQ(state.GetRecordUri(104), L"");
}

class ResultFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data folder is set before NewProject; FailedSaveKeepsTheOldFileAndLast relies on the
        // result file lying in m_folder when it makes that folder read-only.
        m_state.m_paths.m_dataFolder = m_folder.Path();
        m_state.NewProject();
    }
    std::wstring ResultPath() const { return m_state.m_project.m_filePath + L".root"; }

    TestFolder m_folder;
    CAppState m_state;
};

// Reading the fixture and saving it again must give the same bytes, so every field read is written
// back as it was, in the same order and encoding.
TEST_F(ResultFileTest, FixtureReadsAndWritesBackByteForByte) {
    const std::string fixture = FixtureBytes("project.vynq.root");
    WriteBytes(ResultPath(), fixture);
    ASSERT_TRUE(m_state.LoadResults());
    ASSERT_NE(m_state.m_records, nullptr);

    const CUrlRecord& home = *m_state.m_records;
    EXPECT_EQ(home.m_uri, L"https://www.example-shop.tld/shop/");
    EXPECT_EQ(home.m_title, L"Größe – Übersicht");
    EXPECT_EQ(home.m_description, L"Schöne Dinge für Küche &amp; Garten");  // stored unescaped
    EXPECT_EQ(home.m_linksOut, (std::vector<uint32_t>{1, 2}));
    EXPECT_TRUE(home.m_hasJsonLd);
    EXPECT_FALSE(home.m_external);
    EXPECT_TRUE(home.m_done);
    EXPECT_FALSE(home.m_dispatched);
    const CUrlRecord& broken = *home.m_next;
    EXPECT_EQ(broken.m_statusCode, 404);
    EXPECT_EQ(broken.m_anchors, (std::vector<std::wstring>{L"#top0", L"#Fuß1"}));
    const CUrlRecord& mail = *broken.m_next;
    EXPECT_TRUE(mail.m_external);
    EXPECT_EQ(mail.m_next, nullptr);

    // Removing the file first makes the comparison read what SaveResults wrote, not the fixture
    // left in place.
    fs::remove(WideToUtf8(ResultPath()));
    ASSERT_TRUE(m_state.SaveResults());
    EXPECT_EQ(ReadBytes(ResultPath()), fixture);
}

TEST_F(ResultFileTest, LineBreaksInValuesNeverBreakTheRecordLine) {
    // Member pointers over the twelve string fields, so each one gets the same value holding a CR
    // LF, a lone CR and a lone LF.
    std::wstring CUrlRecord::*const texts[] = {
        &CUrlRecord::m_uri,         &CUrlRecord::m_statusText, &CUrlRecord::m_contentType,
        &CUrlRecord::m_checksum,    &CUrlRecord::m_title,      &CUrlRecord::m_charset,
        &CUrlRecord::m_description, &CUrlRecord::m_keywords,   &CUrlRecord::m_metaRefresh,
        &CUrlRecord::m_metaRobots,  &CUrlRecord::m_canonical,  &CUrlRecord::m_pageLanguage,
    };
    CUrlRecord* broken = NewRecord(L"");
    for (auto text : texts)
        broken->*text = L"a\r\nb\rc\nd";
    // The anchor also carries the literal text ||LF||, which must load back unchanged beside the
    // blank that replaced its line feed.
    broken->m_anchors = {L"#x\ny||LF||0"};
    m_state.InsertRecord(broken);
    m_state.InsertRecord(NewRecord(L"z", 1));
    ASSERT_TRUE(m_state.SaveResults());

    // Two records, two lines: CR LF, a lone CR and a lone LF each became one blank.
    const std::string bytes = ReadBytes(ResultPath());
    // Each record line ends in one CR LF, so two records give exactly two of each byte; a line
    // break left inside a value would raise a count.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 2);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 2);
    ASSERT_TRUE(m_state.LoadResults());
    // The first record's empty address became "a b c d", which sorts before "z".
    EXPECT_EQ(Urls(m_state), (std::vector<std::wstring>{L"a b c d", L"z"}));
    for (auto text : texts)
        EXPECT_EQ(m_state.m_records->*text, L"a b c d");
    EXPECT_EQ(m_state.m_records->m_anchors, (std::vector<std::wstring>{L"#x y||LF||0"}));
}

// SaveResults stamps m_lastScan with 19 characters, dots at index 2 and 5 under the German
// interface, and saves the project too, since LoadProject reads the same stamp back.
TEST_F(ResultFileTest, SaveStampsLastAndSavesTheProject) {
    m_state.InsertRecord(NewRecord(L"http://www.your-website.tld/"));
    m_state.m_ui.m_language = kLanguageGerman;
    ASSERT_TRUE(m_state.SaveResults());
    const std::wstring last = m_state.m_project.m_lastScan;
    ASSERT_EQ(last.size(), 19u);
    EXPECT_EQ(last[2], L'.');
    EXPECT_EQ(last[5], L'.');
    m_state.LoadProject(m_state.m_project.m_filePath);
    EXPECT_EQ(m_state.m_project.m_lastScan, last);
}

// With no records, SaveResults returns false, creates no result file and leaves m_lastScan empty.
TEST_F(ResultFileTest, EmptyListWritesNothing) {
    EXPECT_FALSE(m_state.SaveResults());
    EXPECT_FALSE(fs::exists(WideToUtf8(ResultPath())));
    EXPECT_EQ(m_state.m_project.m_lastScan, L"");
}

TEST_F(ResultFileTest, FailedSaveKeepsTheOldFileAndLast) {
    if (::geteuid() == 0) {
        // root writes into read-only folders; a missing folder fails for everybody.
        m_state.m_project.m_filePath = m_folder.Path() + L"gone/x.vynq";
    } else {
        // An old result file must survive; mode 0500 then keeps the save from creating or
        // replacing files in the folder.
        WriteBytes(ResultPath(), "old");
        ::chmod(WideToUtf8(m_folder.Path()).c_str(), 0500);
    }
    m_state.m_project.m_lastScan = L"before";
    m_state.InsertRecord(NewRecord(L"http://www.your-website.tld/"));
    EXPECT_FALSE(m_state.SaveResults());
    EXPECT_EQ(m_state.m_project.m_lastScan, L"before");
    ::chmod(WideToUtf8(m_folder.Path()).c_str(), 0700);
    // Only the non-root run wrote an old file to compare; mode 0700 above lets the folder be read
    // and removed again.
    if (::geteuid() != 0) {
        EXPECT_EQ(ReadBytes(ResultPath()), "old");
    }
}

// Where the save cannot go, the old result and project files stay byte for byte
// and no temporary file is left.
TEST(ResultFileSaveTest, FailedSavesKeepTheOldFiles) {
    // There are three ways to block the save, and the last two need a small file system of their
    // own.
    enum class Block { kProtectedFiles, kReadOnlyFolder, kFullFileSystem };
    struct Case {
        const char* name;
        Block block;
    };
    const Case cases[] = {
        // Root may write anything; a file that denies writing to all is refused all the same.
        {"write-protected result and project files", Block::kProtectedFiles},
        {"read-only folder", Block::kReadOnlyFolder},
        {"full file system", Block::kFullFileSystem},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A 64 KiB file system: the 2000 titles of 100 characters alone come to 200,000
        // characters, far beyond it.
        TestMount mount(64 * 1024);
        // Mounting needs rights the run may lack; without them only the protected-files case runs
        // and the others print a skip note.
        if (c.block != Block::kProtectedFiles && !mount.IsMounted()) {
            std::printf("skipped \"%s\": no right to mount a file system\n", c.name);
            continue;
        }
        TestFolder plain;
        const std::wstring folder = c.block == Block::kProtectedFiles ? plain.Path() : mount.Path();
        const std::wstring project = folder + L"p.vynq";
        // A UTF-16LE project file with its byte-order mark, whose LAST value makes LoadProject set
        // m_lastScan to "before".
        const std::string projectBytes =
            "\xFF\xFE" + WideToUtf16Le(L"[WEBSITE]\r\nLAST=before\r\n");
        WriteBytes(project, projectBytes);
        WriteBytes(project + L".root", "old");
        CAppState state;
        state.LoadProject(project);
        // Far more than the file system holds.
        for (int i = 0; i < 2000; ++i) {
            CUrlRecord* record = NewRecord(L"http://a.tld/" + std::to_wstring(i));
            record->m_title = std::wstring(100, L't');
            state.InsertRecord(record);
        }
        if (c.block == Block::kProtectedFiles) {
            ::chmod(WideToUtf8(project).c_str(), 0444);
            ::chmod(WideToUtf8(project + L".root").c_str(), 0444);
        }
        if (c.block == Block::kReadOnlyFolder) {
            ASSERT_TRUE(mount.MakeReadOnly());
        }

        EXPECT_FALSE(state.SaveResults());
        EXPECT_EQ(state.m_project.m_lastScan, L"before");
        EXPECT_EQ(ReadBytes(project + L".root"), "old");
        EXPECT_EQ(ReadBytes(project), projectBytes);
        EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"p.vynq", "p.vynq.root"}));
    }
}

struct LoadCase {
    const char* name;
    std::string bytes;
    std::vector<std::wstring> urls;
};

// Puts the UTF-16LE byte-order mark FF FE in front of the text's UTF-16LE bytes.
std::string Utf16(const std::wstring& text) { return "\xFF\xFE" + WideToUtf16Le(text); }

// Each case is loaded afresh and yields only its own records. 9 << 20 characters take 18 MiB as
// UTF-16LE and so cross the 16 MiB border. In the last case, 17 MiB of 0x0A bytes read without a
// mark as UTF-16LE pair into units of 0x0A0A, none a line feed, so no line ends and no record is
// made.
TEST_F(ResultFileTest, LoadEdgeCases) {
    const LoadCase cases[] = {
        {"last line without line end is lost", Utf16(L"<URI>b</URI>\r\n<URI>a</URI>"), {L"b"}},
        {"empty line is a record sorted first", Utf16(L"<URI>b</URI>\r\n\r\n"), {L"", L"b"}},
        {"unsorted file comes out sorted", Utf16(L"<URI>c</URI>\r\n<URI>a</URI>\r\n"), {L"a", L"c"}},
        {"no byte-order mark is UTF-16LE", WideToUtf16Le(L"<URI>x</URI>\n"), {L"x"}},
        {"UTF-8 with its mark", "\xEF\xBB\xBF<URI>\xC3\xA4</URI>\r\n", {L"\u00E4"}},
        {"empty file", "", {}},
        // Loading takes addresses as written, even those older builds wrote with
        // capitals or a default port next to the same page in canonical form.
        {"addresses kept as older builds wrote them",
         Utf16(L"<URI>http://example.tld/</URI>\r\n<URI>HTTP://Example.tld:80/</URI>\r\n"),
         {L"HTTP://Example.tld:80/", L"http://example.tld/"}},
        // The reader takes the file in parts of 16 MiB; this line spans two.
        {"line longer than a read",
         Utf16(L"<URI>b</URI><TIT>" + std::wstring(size_t{9} << 20, L'x') +
               L"</TIT>\r\n<URI>a</URI>\r\n"),
         {L"a", L"b"}},
        {"line feed bytes without a mark end no line", std::string(size_t{17} << 20, '\n'), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(ResultPath(), c.bytes);
        ASSERT_TRUE(m_state.LoadResults());
        EXPECT_EQ(Urls(m_state), c.urls);
    }
}

// The external flag loads from either tag, ISE or ISEXT, and FormatResultLine writes each record
// back with the tag it was read with; SIN "2oo" gives status 2 from its leading digits.
TEST_F(ResultFileTest, ExternalFlagAndDamagedLines) {
    WriteBytes(ResultPath(), Utf16(L"<ID>3</ID><ISE>1</ISE><URI>e</URI>\r\n"
                                   L"<ID>4</ID><ISEXT>0</ISEXT><URI>i</URI><SIN>2oo</SIN>\r\n"));
    ASSERT_TRUE(m_state.LoadResults());
    const CUrlRecord& e = *m_state.m_records;
    const CUrlRecord& i = *e.m_next;
    EXPECT_TRUE(e.m_external);
    EXPECT_FALSE(i.m_external);
    EXPECT_EQ(i.m_statusCode, 2);
    EXPECT_EQ(m_state.GetRecordUri(4), L"i");
    EXPECT_EQ(FormatResultLine(e).substr(0, 30), L"<ID>3</ID><ISE>1</ISE><URI>e</");
    EXPECT_EQ(FormatResultLine(i).substr(0, 34), L"<ID>4</ID><ISEXT>0</ISEXT><URI>i</");
}

// Without a project path, LoadResults fails and keeps the list; with a path but no result file, it
// fails and empties the list.
TEST_F(ResultFileTest, NoProjectOrNoFile) {
    m_state.InsertRecord(NewRecord(L"kept"));
    const std::wstring path = m_state.m_project.m_filePath;
    m_state.m_project.m_filePath.clear();
    EXPECT_FALSE(m_state.LoadResults());
    EXPECT_EQ(Urls(m_state), (std::vector<std::wstring>{L"kept"}));
    m_state.m_project.m_filePath = path;  // no result file beside it
    EXPECT_FALSE(m_state.LoadResults());
    EXPECT_EQ(m_state.m_records, nullptr);
}

TEST_F(ResultFileTest, LargeListRoundTripsAcrossReadChunks) {
    // Long lines with characters outside the BMP cross the reader's chunk borders.
    for (int i = 0; i < 6000; ++i) {
        CUrlRecord* r = NewRecord(L"https://www.example-shop.tld/p" + std::to_wstring(i), i);
        r->m_title = std::wstring(700, L'\U0001F600') + L"Ü";
        // 4294967295 is the largest uint32_t, so link numbers must round-trip at full width.
        r->m_linksIn = {static_cast<uint32_t>(i), 4294967295u};
        m_state.InsertRecord(r);
    }
    ASSERT_TRUE(m_state.SaveResults());
    const std::string first = ReadBytes(ResultPath());
    // Below 16 MiB the file would fit in one read and cross no border, and the test would prove
    // nothing.
    ASSERT_GT(first.size(), size_t{16} << 20);  // more than one read chunk
    ASSERT_TRUE(m_state.LoadResults());
    // Saving under a new path writes a fresh file from the loaded list, which must match the first
    // byte for byte.
    const std::wstring copy = m_state.m_project.m_filePath + L"-copy";
    m_state.m_project.m_filePath = copy;
    ASSERT_TRUE(m_state.SaveResults());
    EXPECT_EQ(ReadBytes(copy + L".root"), first);
}

}  // namespace
