/*
 * Tests the sitemap builders and writers. BuildSitemapTxt and BuildSitemapXml turn the start
 * address and the record list into CRLF text or a urlset document, and WriteSitemapTxt and
 * WriteSitemapXml store them as files. CAppState's SaveSitemap methods ask the test window for a
 * path, write the file and open it. Records rebuilds m_state's list through InsertRecord, so the
 * builders see records in list order; the last test reaches the writers through RunNavigation.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/app_state.h"
#include "explorer/sitemap_txt_writer.h"
#include "explorer/sitemap_xml_writer.h"
#include "pages/command_dispatcher.h"
#include "platform/folders.h"
#include "platform/unicode.h"
#include "tests/page_test_support.h"

namespace {

// The defaults make a record the sitemap lists once it has a checksum: status 200, text/html,
// internal and no meta refresh.
struct RecordSpec {
    std::wstring uri;
    int status = 200;
    std::wstring contentType = L"text/html";
    std::wstring checksum;
    bool external = false;
    std::wstring metaRefresh;
};

class SitemapWriterTest : public CPageTestBase, public ::testing::Test {
protected:
    // Frees any earlier list first, so each call holds only these records, and returns the head of
    // the sorted list.
    const CUrlRecord* Records(const std::vector<RecordSpec>& specs) {
        m_state.FreeRecords();
        for (const RecordSpec& s : specs) {
            auto* record = new CUrlRecord;
            record->m_uri = s.uri;
            record->m_statusCode = s.status;
            record->m_contentType = s.contentType;
            record->m_checksum = s.checksum;
            record->m_external = s.external;
            record->m_metaRefresh = s.metaRefresh;
            m_state.InsertRecord(record);
        }
        return m_state.m_records;
    }
};

const std::wstring kStart = L"https://a.example/";

// Builds the expected XML: lines ending in CR LF, one tab-indented url block per address, and no
// line end after the closing urlset.
std::string Xml(const std::vector<std::string>& locs) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\r\n";
    for (const std::string& loc : locs)
        text += "\t<url>\r\n\t\t<loc>" + loc + "</loc>\r\n\t</url>\r\n";
    return text + "</urlset>";
}

// The start address comes first, and the record with that same address is not listed again. So
// index.html is the first page of content X and x.html of Y, while y.html repeats Y.
TEST_F(SitemapWriterTest, FirstPageOfEachContentAfterTheStartAddress) {
    const CUrlRecord* records = Records({
        {kStart, 200, L"text/html", L"X"},
        {kStart + L"index.html", 200, L"text/html", L"X"},
        {kStart + L"x.html", 200, L"text/html", L"Y"},
        {kStart + L"y.html", 200, L"text/html", L"Y"},
    });
    EXPECT_EQ(BuildSitemapTxt(kStart, records),
              "https://a.example/\r\nhttps://a.example/index.html\r\nhttps://a.example/x.html\r\n");
    EXPECT_EQ(BuildSitemapXml(kStart, records),
              Xml({"https://a.example/", "https://a.example/index.html",
                   "https://a.example/x.html"}));
}

TEST_F(SitemapWriterTest, WhichRecordsAreListed) {
    const CUrlRecord* records = Records({
        {kStart + L"301", 301, L"text/html", L"A"},
        {kStart + L"refresh", 200, L"text/html", L"B", false, L"0; url=/x"},
        {kStart + L"style.css", 200, L"text/css", L"C"},
        {L"https://other.example/", 200, L"text/html", L"D", true},
        {kStart + L"no-checksum", 200, L"text/html", L""},
        {kStart + L"charset", 200, L"text/html; charset=utf-8", L"E"},
        {kStart + L"upper-type", 200, L"TEXT/HTML", L"F"},
        {L"https://A.example/", 200, L"text/html", L"G"},
        {kStart + L"404", 404, L"text/html", L"H"},
    });
    EXPECT_EQ(BuildSitemapTxt(kStart, records),
              "https://a.example/\r\nhttps://A.example/\r\nhttps://a.example/charset\r\n");
}

TEST_F(SitemapWriterTest, StartRecordOfAProjectWrittenInCapitalsIsListedOnce) {
    // An older project file may hold the start address with capitals and a
    // default port; the crawl's record of it has neither.
    const CUrlRecord* records = Records({
        {L"https://a.example/", 200, L"text/html", L"X"},
        {L"https://a.example/b.html", 200, L"text/html", L"Y"},
    });
    EXPECT_EQ(BuildSitemapTxt(L"HTTPS://A.example:443/", records),
              "HTTPS://A.example:443/\r\nhttps://a.example/b.html\r\n");
}

TEST_F(SitemapWriterTest, EmptyListGivesTheStartAddressAlone) {
    EXPECT_EQ(BuildSitemapTxt(kStart, nullptr), "https://a.example/\r\n");
    EXPECT_EQ(BuildSitemapXml(kStart, nullptr), Xml({"https://a.example/"}));
}

struct EscapeCase {
    const char* name;
    std::wstring address;
    std::wstring expected;
};

TEST_F(SitemapWriterTest, XmlAddressEscaping) {
    // Control characters become %XX and the five XML specials become entities. U+FFFE and U+FFFF
    // become percent-encoded UTF-8, a lone surrogate is dropped, and tab and letters beyond ASCII
    // stay.
    const EscapeCase cases[] = {
        {"plain", L"https://a.example/p?q=1", L"https://a.example/p?q=1"},
        {"the five entities", L"/?a=1&b='2'&c=\"<3>\"",
         L"/?a=1&amp;b=&apos;2&apos;&amp;c=&quot;&lt;3&gt;&quot;"},
        {"control characters", std::wstring(L"/a") + L'\x01' + L'\x1F' + L"b", L"/a%01%1Fb"},
        {"tab stays", L"/a\tb", L"/a\tb"},
        {"non-characters", std::wstring(L"/") + L'\xFFFE' + L'\xFFFF', L"/%EF%BF%BE%EF%BF%BF"},
        {"lone surrogate dropped", std::wstring(L"/a") + static_cast<wchar_t>(0xD800) + L"b",
         L"/ab"},
        {"letters beyond ASCII stay", L"/gr\u00FC\u00DFe/\U0001F600",
         L"/gr\u00FC\u00DFe/\U0001F600"},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SitemapXmlAddress(c.address), c.expected);
    }
}

TEST_F(SitemapWriterTest, AmpersandIsEscapedInXmlOnly) {
    const CUrlRecord* records = Records({{kStart + L"?a=1&b=2", 200, L"text/html", L"Z"}});
    EXPECT_EQ(BuildSitemapTxt(kStart, records),
              "https://a.example/\r\nhttps://a.example/?a=1&b=2\r\n");
    EXPECT_EQ(BuildSitemapXml(kStart, records),
              Xml({"https://a.example/", "https://a.example/?a=1&amp;b=2"}));
}

// The files are UTF-8 without a byte-order mark, so ü becomes two bytes. Writing over the longer
// old text must leave none of its tail, and a folder that does not exist makes the writer return
// false.
TEST_F(SitemapWriterTest, FilesAreUtf8WithoutMark) {
    const CUrlRecord* records = Records({{kStart + L"\u00FC", 200, L"text/html", L"Z"}});
    const std::wstring txt = m_folder.Path() + L"sitemap.txt";
    const std::wstring xml = m_folder.Path() + L"sitemap.xml";
    WriteBytes(txt, "old content that is longer than the new one, to be replaced");
    ASSERT_TRUE(WriteSitemapTxt(txt, kStart, records));
    ASSERT_TRUE(WriteSitemapXml(xml, kStart, records));
    EXPECT_EQ(ReadBytes(txt), "https://a.example/\r\nhttps://a.example/\xC3\xBC\r\n");
    EXPECT_EQ(ReadBytes(xml), Xml({"https://a.example/", "https://a.example/\xC3\xBC"}));
    // No temporary file stays behind.
    EXPECT_EQ(ListFilesWithSuffix(m_folder.Path(), L"").size(), 2u);
    EXPECT_FALSE(WriteSitemapTxt(m_folder.Path() + L"missing/sitemap.txt", kStart, records));
}

// The test window records each call: the save dialog gets the default name, the filter and the
// extension, and the written file is then opened. With no records, the text file holds the start
// address alone.
TEST_F(SitemapWriterTest, SaveAsksForThePathWritesAndOpens) {
    m_state.m_project.m_uri = kStart;
    m_window.m_savePath = m_folder.Path() + L"my.xml";
    EXPECT_TRUE(m_state.SaveSitemapXml(m_window));
    m_window.m_savePath = m_folder.Path() + L"my.txt";
    EXPECT_TRUE(m_state.SaveSitemapTxt(m_window));
    EXPECT_EQ(m_window.m_calls,
              (std::vector<std::wstring>{
                  L"save dialog: sitemap.xml | XML File (*.xml)|*.xml|| | xml",
                  L"open: " + m_folder.Path() + L"my.xml",
                  L"save dialog: sitemap.txt | Text File (*.txt)|*.txt|| | txt",
                  L"open: " + m_folder.Path() + L"my.txt"}));
    EXPECT_EQ(ReadBytes(m_folder.Path() + L"my.txt"), "https://a.example/\r\n");
}

TEST_F(SitemapWriterTest, CancelWritesNothingAndFailureIsShown) {
    m_state.m_project.m_uri = kStart;
    // Without m_savePath set, the dialog is the only call and nothing is written, yet the method
    // returns true.
    EXPECT_TRUE(m_state.SaveSitemapTxt(m_window));
    EXPECT_EQ(m_window.m_calls.size(), 1u);
    EXPECT_TRUE(ListFilesWithSuffix(m_folder.Path(), L"").empty());

    m_window.m_calls.clear();
    const std::wstring bad = m_folder.Path() + L"missing/sitemap.xml";
    m_window.m_savePath = bad;
    // Writing into a missing folder fails; the method still returns true and shows the error, with
    // the path, as its second call.
    EXPECT_TRUE(m_state.SaveSitemapXml(m_window));
    ASSERT_EQ(m_window.m_calls.size(), 2u);
    EXPECT_EQ(m_window.m_calls[1], L"error: Error | Cannot create file: " + bad);
}

// The expected XML comes from the loaded fixture, which has more than eight lines; freeing the
// list afterwards forces the command to read the saved result itself.
TEST_F(SitemapWriterTest, CommandsReadTheSavedResultFirst) {
    const std::wstring project = LoadReportFixture(m_folder.Path(), m_state);
    const std::string expected = BuildSitemapXml(m_state.m_project.m_uri, m_state.m_records);
    ASSERT_GT(std::count(expected.begin(), expected.end(), '\n'), 8);
    m_state.FreeRecords();
    m_state.BuildProjectList();
    ASSERT_EQ(m_state.m_projectFiles, (std::vector<std::wstring>{project}));

    m_window.m_savePath = m_folder.Path() + L"out.xml";
    // With the one-entry project list just built, the sitemapxml command with query 0 writes a
    // file equal to the expected one.
    RunNavigation(m_state, L"http://quillmere.invalid/sitemapxml?0", L"", m_window);
    EXPECT_EQ(ReadBytes(m_folder.Path() + L"out.xml"), expected);

    // The bare word writes the text file of the current project.
    m_state.FreeRecords();
    m_window.m_savePath = m_folder.Path() + L"out.txt";
    // The records freed again are loaded back by the command, as the non-null list afterwards
    // shows.
    RunNavigation(m_state, L"http://quillmere.invalid/sitemap", L"", m_window);
    EXPECT_EQ(ReadBytes(m_folder.Path() + L"out.txt"),
              BuildSitemapTxt(m_state.m_project.m_uri, m_state.m_records));
    EXPECT_NE(m_state.m_records, nullptr);
}

}  // namespace
