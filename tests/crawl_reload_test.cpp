// A crawl, its result file read back, and the reports built from both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app_state.h"
#include "platform/unicode.h"
#include "reports/report_build.h"
#include "tests/crawl_results.h"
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

    ExpectReloadGivesSameRecordsAndReports(crawled, reports);
}

}  // namespace
