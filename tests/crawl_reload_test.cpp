// A crawl, its result file read back, and the reports built from both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app_state.h"
#include "platform/unicode.h"
#include "reports/report_build.h"
#include "tests/headless_crawl_test.h"
#include "tests/http_test_server.h"

namespace {

// An html start tag spread over lines as page templates write it, and the
// language its page records.
struct StartTagCase {
    const char* name;
    std::string startTag;
    std::wstring language;
};

const StartTagCase kStartTags[] = {
    {"LF, lang first", "<html lang=\"en-US\"\n      class=\"no-js\">", L"en-us"},
    {"CR LF, lang first", "<html lang=\"de\"\r\n  dir=\"ltr\">", L"de"},
    {"LF, lang last", "<html class=\"no-js\"\n  lang=\"fr\">", L"fr"},
    {"LF, lang alone", "<html\n  lang=\"it\"\n>", L"it"},
    {"CR LF, lang alone", "<html\r\n  lang=\"es\"\r\n>", L"es"},
    {"tabs, lang first", "<html\tlang=\"nl\"\tdir=\"ltr\">", L"nl"},
    {"tabs and LF, lang last", "<html\n\tclass=\"x\"\n\tlang=\"pt-BR\">", L"pt-br"},
    {"lone CR, lang first", "<html lang=\"sv\"\rclass=\"a\">", L"sv"},
};

std::string StartTagPath(size_t i) {
    return "/tag" + std::to_string(i) + ".html";
}

// Other values a page or a header can break: a lone CR survives the head's
// normalisation, and character references decode to line breaks.
const char kOtherBreaks[] =
    "<html lang=\"en\"><head><title>Line\rbreak</title>"
    "<meta name=\"description\" content=\"First\rsecond\">"
    "<link rel=\"canonical\" href=\"/canon&#10;ical.html\"></head>"
    "<body><a href=\"mailto:in&#13;&#10;fo@example.test\">mail</a></body></html>";

std::vector<TestPage> StartTagSite() {
    std::string links;
    std::vector<TestPage> site;
    for (size_t i = 0; i < std::size(kStartTags); ++i) {
        links += "<a href=\"" + StartTagPath(i) + "\">" + kStartTags[i].name + "</a>";
        site.push_back({.path = StartTagPath(i),
                        .headers = {{"Content-Type", "text/html; charset=utf-8"}},
                        .body = kStartTags[i].startTag + "<head><title>" + kStartTags[i].name +
                                "</title></head><body></body></html>"});
    }
    site.push_back({.path = "/other.html",
                    .headers = {{"Content-Type", "text/html;\rcharset=utf-8"}},
                    .body = kOtherBreaks});
    site.push_back({.path = "/",
                    .headers = {{"Content-Type", "text/html; charset=utf-8"}},
                    .body = "<html lang=\"en\"><head><title>Start</title></head><body>" + links +
                            "<a href=\"other.html\">other</a></body></html>"});
    return site;
}

// What the result file keeps of a record, every text as it stands.
std::vector<std::wstring> KeptFields(const CUrlRecord& r) {
    std::vector<std::wstring> fields = {
        std::to_wstring(r.m_id),
        std::to_wstring(r.m_external),
        r.m_uri,
        std::to_wstring(r.m_statusCode),
        r.m_statusText,
        r.m_contentType,
        r.m_checksum,
        std::to_wstring(r.m_size),
        std::to_wstring(r.m_errorCount),
        r.m_title,
        r.m_charset,
        std::to_wstring(r.m_depth),
        r.m_description,
        r.m_keywords,
        std::to_wstring(r.m_hasJsonLd),
        r.m_metaRefresh,
        r.m_metaRobots,
        r.m_canonical,
        r.m_pageLanguage,
    };
    for (const auto& list : {r.m_linksIn, r.m_linksOut}) {
        std::wstring text;
        for (uint32_t id : list)
            text += std::to_wstring(id) + L",";
        fields.push_back(text);
    }
    // Empty anchor entries (anchors that were found) are not written.
    for (const std::wstring& anchor : r.m_anchors) {
        if (!anchor.empty())
            fields.push_back(anchor);
    }
    return fields;
}

std::vector<std::vector<std::wstring>> KeptRecords(const CAppState& state) {
    std::vector<std::vector<std::wstring>> records;
    for (const CUrlRecord* r = state.m_records; r; r = r->m_next)
        records.push_back(KeptFields(*r));
    return records;
}

std::vector<std::string> ReportFiles(const CProjectSettings& project) {
    std::vector<std::string> files = {ReadBytes(ReportFilePath(project, kOverviewSuffix))};
    for (const CReportCheckDef& check : ReportChecks()) {
        files.push_back(ReadBytes(ReportFilePath(project, check.m_fileSuffix)));
    }
    return files;
}

// The program loads the language codes at start; the reports judge by them.
class CrawlReloadTest : public HeadlessCrawlTest {
protected:
    void SetUp() override {
        HeadlessCrawlTest::SetUp();
        g_appState.LoadLanguageCodes();
        g_appState.m_project.m_threads = 3;
    }
};

TEST_F(CrawlReloadTest, LineBreaksFromPagesAndHeadersSurviveSaveAndReload) {
    HttpTestServer server(StartTagSite());
    const std::wstring base = server.Url("/");
    Crawl(base);
    for (size_t i = 0; i < std::size(kStartTags); ++i) {
        SCOPED_TRACE(kStartTags[i].name);
        const CUrlRecord* r = Find(server.Url(StartTagPath(i)));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->m_pageLanguage, kStartTags[i].language);
    }
    const CUrlRecord* other = Find(server.Url("/other.html"));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->m_title, L"Line break");
    EXPECT_EQ(other->m_description, L"First second");
    EXPECT_EQ(other->m_canonical, L"/canon ical.html");
    EXPECT_EQ(other->m_contentType, L"text/html;  charset=utf-8");
    // A URL drops its line breaks, as browsers and the URL functions do.
    EXPECT_NE(Find(L"mailto:info@example.test"), nullptr);

    const auto crawled = KeptRecords(g_appState);
    const auto reports = ReportFiles(g_appState.m_project);
    const std::string resultFile = ReadBytes(g_appState.m_project.m_filePath + L".root");
    size_t lineEnds = 0;
    for (size_t at = 0; (at = resultFile.find(std::string("\r\0\n\0", 4), at)) != std::string::npos;
         at += 4) {
        ++lineEnds;
    }
    EXPECT_EQ(lineEnds, crawled.size());

    ASSERT_TRUE(g_appState.LoadResults());
    EXPECT_EQ(KeptRecords(g_appState), crawled);
    ASSERT_TRUE(g_appState.BuildReports());
    const auto rebuilt = ReportFiles(g_appState.m_project);
    ASSERT_EQ(rebuilt.size(), reports.size());
    for (size_t i = 0; i < reports.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(reports[i].empty());
        EXPECT_EQ(rebuilt[i], reports[i]);
    }
}

}  // namespace
