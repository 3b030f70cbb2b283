#include "crawler/crawl_controller.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <stdexcept>
#include <thread>

#include "core/result_file.h"
#include "core/template_loader.h"
#include "core/ui_text.h"
#include "crawler/crawl_http_share.h"
#include "html/html_scan.h"
#include "platform/unicode.h"
#include "tests/headless_crawl_test.h"
#include "tests/http_test_server.h"
#include "tests/nginx_test_server.h"
#include "tests/test_folder.h"

namespace {

using namespace std::chrono_literals;

// Compares the controller's running statistics with a walk of the list at
// every call, as the window would show them.
class CStatisticsCheckingWindow : public CNullCrawlWindow {
public:
    void UpdateStatistics() override {
        ++m_calls;
        const auto walked = CCrawlStatistics::Count(g_appState.m_records);
        if (!(m_controller->Statistics() == walked)) ++m_mismatches;
        m_last = walked.GetRows();
    }

    const CCrawlController* m_controller = nullptr;
    int m_calls = 0;
    int m_mismatches = 0;
    CCrawlStatistics::Rows m_last{};
};

TestPage Html(std::string path, std::string body) {
    return TestPage{.path = path,
                    .headers = {{"Content-Type", "text/html; charset=utf-8"}},
                    .body = "<html><head><title>Page " + path + "</title></head><body>" + body +
                            "</body></html>"};
}

std::vector<TestPage> FixtureSite() {
    return {
        Html("/",
             "<a href=\"a.html\">A</a><a href=\"b.html#sec\">B</a><a href=\"b.html#missing\">M</a>"
             "<a href=\"a.html?\">A again</a><a href=\"mailto:info@example-shop.tld\">mail</a>"
             "<a href=\"ftp://files.example-shop.tld/f.zip\">ftp</a>"
             "<a href=\"javascript:void(0)\">js</a><a href=\"tel:+49123\">tel</a>"
             "<a href=\"https://www.example-shop.tld/ext\">ext</a>"
             "<img src=\"img.png\"><a href=\"gone.html\">gone</a>"),
        Html("/a.html", "<a href=\"/\">home</a><a href=\"b.html#sec\">B</a>"
                        "<a href=\"deep/c.html\">C</a>"),
        Html("/b.html", "<h2 id=\"sec\">Section</h2><a href=\"a.html\">A</a>"),
        Html("/deep/c.html", "<a href=\"d.html\">D</a>"),
        Html("/deep/d.html", "<p>end</p>"),
        TestPage{.path = "/img.png", .headers = {{"Content-Type", "image/png"}}, .body = "PNG"},
    };
}

// The fixture site with slow answers, which keep fetches in flight when a
// crawl is interrupted.
std::vector<TestPage> SlowFixtureSite() {
    std::vector<TestPage> site = FixtureSite();
    for (auto& page : site) {
        page.mode = TestPageMode::kDribble;
        page.dribbleBytes = 64;
        page.dribblePause = 5ms;
    }
    return site;
}

// Takes from the calling thread the rights by which root reads any file, so
// that a file of mode 000 cannot be read, as for every other user; gives them
// back at the end. Without those rights it changes nothing.
class CWithoutReadOverride {
public:
    CWithoutReadOverride() {
        ::syscall(SYS_capget, &m_header, m_saved);
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        ::syscall(SYS_capset, &m_header, lowered);
    }
    ~CWithoutReadOverride() { ::syscall(SYS_capset, &m_header, m_saved); }
    CWithoutReadOverride(const CWithoutReadOverride&) = delete;
    CWithoutReadOverride& operator=(const CWithoutReadOverride&) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
};

// Every file of a folder with its bytes.
std::map<std::string, std::string> FolderFiles(const std::wstring& folder) {
    std::map<std::string, std::string> files;
    for (const std::string& name : FolderEntries(folder)) {
        files[name] = ReadBytes(folder + Utf8ToWide(name));
    }
    return files;
}

// The names of the files that are new, gone or changed since `before`.
std::vector<std::string> ChangedFiles(const std::map<std::string, std::string>& before,
                                      const std::wstring& folder) {
    std::map<std::string, std::string> after = FolderFiles(folder);
    std::vector<std::string> changed;
    for (const auto& [name, bytes] : before) {
        const auto it = after.find(name);
        if (it == after.end() || it->second != bytes) changed.push_back(name);
        if (it != after.end()) after.erase(it);
    }
    for (const auto& entry : after) changed.push_back(entry.first);
    return changed;
}

// A site of the given pages, all linked from "/", each page with its own title.
std::vector<TestPage> LinkedPages(int count, const std::string& filler = "") {
    std::string links;
    std::vector<TestPage> site;
    for (int i = 0; i < count; ++i) {
        const std::string path = "/p" + std::to_string(i) + ".html";
        links += "<a href=\"" + path + "\">" + path + "</a>";
        site.push_back(Html(path, filler));
    }
    site.push_back(Html("/", links));
    return site;
}

// Expects every record of the crawl answered 200 at the first try, with its
// page's own title.
void ExpectEveryPageItsOwnAnswer(const std::wstring& base, size_t pages) {
    size_t records = 0;
    for (const CUrlRecord* r = g_appState.m_records; r; r = r->m_next, ++records) {
        SCOPED_TRACE(WideToUtf8(r->m_uri));
        EXPECT_EQ(r->m_statusCode, 200);
        EXPECT_EQ(r->m_statusText, L"HTTP/1.1 200 OK");
        EXPECT_EQ(r->m_errorCount, 0);
        EXPECT_EQ(r->m_title, L"Page " + r->m_uri.substr(base.size()));
    }
    EXPECT_EQ(records, pages);
}

class CrawlControllerTest : public HeadlessCrawlTest {
protected:
    // The result lines of an uninterrupted crawl with three slots.
    std::vector<std::wstring> UninterruptedLines(const std::wstring& uri) {
        g_appState.m_project.m_threads = 3;
        Crawl(uri);
        return Lines();
    }

    // Crawls the site from one slot without retries, served by a test server
    // that keeps its connections, and expects every page its own answer.
    void ExpectOneSlotGivesEveryPageItsAnswer(const std::vector<TestPage>& site) {
        HttpTestServer server(site, true);
        g_appState.m_project.m_threads = 1;
        g_appState.m_project.m_maxRetries = 0;
        Crawl(server.Url("/"));
        ExpectEveryPageItsOwnAnswer(server.Url(""), site.size());
    }

    // Every record as its result-file line, in list order.
    static std::vector<std::wstring> Lines() {
        std::vector<std::wstring> lines;
        for (const CUrlRecord* r = g_appState.m_records; r; r = r->m_next) {
            lines.push_back(FormatResultLine(*r));
        }
        return lines;
    }
};

TEST_F(CrawlControllerTest, FixtureSiteGivesTheDefinedRecords) {
    HttpTestServer server(FixtureSite());
    const std::wstring base = server.Url("/");
    Crawl(base);

    std::vector<std::wstring> urls;
    for (const CUrlRecord* r = g_appState.m_records; r; r = r->m_next) urls.push_back(r->m_uri);
    // Sorted by UTF-16 code units; fragments and one trailing "?" are cut off;
    // javascript: and tel: links give no record.
    EXPECT_EQ(urls, (std::vector<std::wstring>{
                        L"ftp://files.example-shop.tld/f.zip", base, base + L"a.html",
                        base + L"b.html", base + L"deep/c.html", base + L"deep/d.html",
                        base + L"gone.html", base + L"img.png",
                        L"https://www.example-shop.tld/ext", L"mailto:info@example-shop.tld"}));

    struct Expected {
        std::wstring url;
        int id;
        int depth;
        int status;
        bool external;
        std::vector<uint32_t> linksIn;
    };
    const Expected expected[] = {
        {L"ftp://files.example-shop.tld/f.zip", 0, 1, 0, true, {1}},
        {base, 1, 0, 200, false, {2}},
        {base + L"a.html", 2, 1, 200, false, {1, 3}},
        {base + L"b.html", 3, 1, 200, false, {1, 2}},
        {base + L"deep/c.html", 4, 2, 200, false, {2}},
        {base + L"deep/d.html", 5, 3, 200, false, {4}},
        {base + L"gone.html", 6, 1, 404, false, {1}},
        {base + L"img.png", 7, 1, 200, false, {1}},
        {L"https://www.example-shop.tld/ext", 8, 1, 0, true, {1}},
        {L"mailto:info@example-shop.tld", 9, 1, 0, true, {1}},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(WideToUtf8(e.url));
        const CUrlRecord* r = Find(e.url);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->m_id, e.id);
        EXPECT_EQ(r->m_depth, e.depth);
        EXPECT_EQ(r->m_statusCode, e.status);
        EXPECT_EQ(r->m_external, e.external);
        EXPECT_EQ(r->m_linksIn, e.linksIn);
        EXPECT_TRUE(r->m_done);
        EXPECT_TRUE(r->m_pageText.empty() && !r->m_anchorTargets);
    }
    // Links out keep the found order (anchors before images), as exact URLs:
    // the fragment links match no record.
    EXPECT_EQ(Find(base)->m_linksOut, (std::vector<uint32_t>{2, 9, 0, 8, 6, 7}));
    // The found anchor is dropped; the missing one names the referring record.
    const CUrlRecord* b = Find(base + L"b.html");
    std::vector<std::wstring> anchors;
    for (const auto& a : b->m_anchors) {
        if (!a.empty()) anchors.push_back(a);
    }
    EXPECT_EQ(anchors, (std::vector<std::wstring>{L"#missing||LF||1"}));
    EXPECT_EQ(Find(base)->m_title, L"Page /");
    EXPECT_EQ(Find(base + L"img.png")->m_contentType, L"image/png");
    // mailto:, ftp:// and skipped external URLs are done without a request.
    for (const auto& request : server.Requests()) EXPECT_NE(request.path, "/ext");
    EXPECT_TRUE(m_window.m_fileErrors.empty());
    EXPECT_TRUE(m_window.m_buttons[ICrawlWindow::Button::Ok]);

    // The result file and the reports were written.
    EXPECT_FALSE(ReadBytes(g_appState.m_project.m_filePath + L".root").empty());
    EXPECT_FALSE(ReadBytes(g_appState.m_project.m_filePath + L".report.html").empty());
    EXPECT_FALSE(g_appState.m_project.m_lastScan.empty());
}

// Links wrapped across lines or holding runs of blanks are requested as a
// browser requests them, not as the scan's clean-up of the page wrote them.
TEST_F(CrawlControllerTest, LinkValuesAreRequestedAsABrowserRequestsThem) {
    HttpTestServer server({
        {.path = "/",
         .headers = {{"Content-Type", "text/html"}},
         .body = "<html><head><link rel=\"canonical\" href=\"/new\nline.html\"></head><body>"
                 "<a href=\"new\nline.html\">1</a><a href=\"a  b.html\">2</a>"
                 "<a href='t\tab.html'>3</a><a href=\" \n trim.html\r\n \">4</a>"
                 "<img src=\"i\r\nmg  1.png\"></body></html>"},
        {.path = "/newline.html", .headers = {{"Content-Type", "text/html"}}, .body = "n"},
        {.path = "/a%20%20b.html", .headers = {{"Content-Type", "text/html"}}, .body = "a"},
        {.path = "/tab.html", .headers = {{"Content-Type", "text/html"}}, .body = "t"},
        {.path = "/trim.html", .headers = {{"Content-Type", "text/html"}}, .body = "t"},
        {.path = "/img%20%201.png", .headers = {{"Content-Type", "image/png"}}, .body = "p"},
    });
    Crawl(server.Url("/"));
    std::vector<std::string> paths;
    for (const auto& request : server.Requests()) {
        if (std::find(paths.begin(), paths.end(), request.path) == paths.end())
            paths.push_back(request.path);
    }
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"/", "/a%20%20b.html", "/img%20%201.png",
                                               "/newline.html", "/tab.html", "/trim.html"}));
    for (const auto* path : {L"newline.html", L"a%20%20b.html", L"tab.html", L"trim.html"}) {
        SCOPED_TRACE(testing::Message() << path);
        const CUrlRecord* r = Find(server.Url("/") + path);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->m_statusCode, 200);
    }
    EXPECT_EQ(Find(server.Url("/"))->m_canonical, L"/newline.html");
}

TEST_F(CrawlControllerTest, MaxDepthLimitsWhichLinksAreMerged) {
    HttpTestServer server(FixtureSite());
    const std::wstring base = server.Url("/");
    struct Case {
        int maxDepth;
        size_t records;
    } cases[] = {{0, 1}, {1, 8}, {2, 9}, {3, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxDepth);
        g_appState.m_project.m_maxDepth = c.maxDepth;
        Crawl(base);
        EXPECT_EQ(Lines().size(), c.records);
    }
}

TEST_F(CrawlControllerTest, UnreachableUrlIsTriedMaxRetriesPlusOneTimes) {
    HttpTestServer server(FixtureSite());
    const std::wstring closed = L"http://127.0.0.1:" + std::to_wstring(ClosedPort()) + L"/";
    g_appState.m_project.m_maxRetries = 1;
    Crawl(closed);
    ASSERT_NE(g_appState.m_records, nullptr);
    EXPECT_EQ(g_appState.m_records->m_next, nullptr);
    EXPECT_EQ(g_appState.m_records->m_statusCode, 0);
    EXPECT_EQ(g_appState.m_records->m_errorCount, 2);
}

// One slot, no retry, on a server that keeps connections open and sends more
// than it announces for every page: each URL still gets its own answer.
TEST_F(CrawlControllerTest, PagesThatRunPastTheirLengthLeaveTheNextFetchItsOwnAnswer) {
    enum class Excess { kSameRead, kLate, kBodyOnHead };
    for (const Excess excess : {Excess::kSameRead, Excess::kLate, Excess::kBodyOnHead}) {
        SCOPED_TRACE(int(excess));
        std::vector<TestPage> site = {
            Html("/", "<a href=\"a.html\">A</a><a href=\"b.html\">B</a><a href=\"c.html\">C</a>"),
            Html("/a.html", "caf\xC3\xA9"), Html("/b.html", "th\xC3\xA9"),
            Html("/c.html", "\xC3\xA9t\xC3\xA9")};
        for (TestPage& page : site) {
            if (excess == Excess::kBodyOnHead) {
                page.bodyOnHead = true;
                continue;
            }
            // Counted in characters: each e-acute one byte short.
            size_t characters = 0;
            for (const char c : page.body) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            page.headers.emplace_back("Content-Length", std::to_string(characters));
            if (excess == Excess::kLate) {
                page.mode = TestPageMode::kLateTail;
                page.dribbleBytes = page.body.size() - characters;
                // Well inside the 75 ms a fetch waits before it sends: the
                // tail comes while the connection is idle, or at worst with
                // the rest of its answer, never after the next request.
                page.dribblePause = 5ms;
            }
        }
        HttpTestServer server(site, true);
        g_appState.m_project.m_maxRetries = 0;
        Crawl(server.Url("/"));
        size_t records = 0;
        for (const CUrlRecord* r = g_appState.m_records; r; r = r->m_next, ++records) {
            SCOPED_TRACE(WideToUtf8(r->m_uri));
            EXPECT_EQ(r->m_statusCode, 200);
            EXPECT_EQ(r->m_errorCount, 0);
            EXPECT_EQ(r->m_title, L"Page " + r->m_uri.substr(server.Url("").size()));
        }
        EXPECT_EQ(records, site.size());
    }
}

// Pages large enough to be read in paced parts, many slots at once on
// connections nginx keeps open, no retries: no page is lost.
TEST_F(CrawlControllerTest, LargePagesOnKeptConnectionsAreAllAnswered) {
    std::string filler;
    while (filler.size() < (size_t{120} << 10)) filler += "<p>Some text of a large page.</p>\n";
    const auto site = LinkedPages(60, filler);
    TestFolder root;
    for (const TestPage& page : site) {
        WriteBytes(root.Path() + Utf8ToWide(page.path == "/" ? "/index.html" : page.path),
                   page.body);
    }
    NginxTestServer server(root.Path());
    ASSERT_NE(server.Port(), 0) << "nginx did not start";
    g_appState.m_project.m_threads = 20;
    g_appState.m_project.m_maxRetries = 0;
    Crawl(server.Url("/"));
    ExpectEveryPageItsOwnAnswer(server.Url(""), site.size());
}

// A HEAD answered with a body that comes a moment after its head: the GET that
// follows at once on the same connection must not take that body for its
// answer.
TEST_F(CrawlControllerTest, HeadAnsweredWithALateBodyLeavesTheGetItsOwnAnswer) {
    auto site = LinkedPages(2);
    for (TestPage& page : site) {
        page.bodyOnHead = true;
        page.mode = TestPageMode::kLateTail;
        page.dribbleBytes = page.body.size();
        page.dribblePause = 50ms;
    }
    ExpectOneSlotGivesEveryPageItsAnswer(site);
}

// One slot, no retries, twenty URLs on servers that spoil every kept
// connection shortly after each answer: each request lost on one is sent again
// on a new connection, however many came before it on the slot.
TEST_F(CrawlControllerTest, RequestsLostOnKeptConnectionsAreSentAgainEveryTime) {
    struct Case {
        const char* name;
        bool close;
        std::string tail;
        std::chrono::milliseconds pause;
    };
    const Case cases[] = {
        {"connection closed 3 ms after each answer", true, "", 3ms},
        {"bytes sent 10 ms after each answer", false, "stray tail\r\n", 10ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto site = LinkedPages(19);
        for (TestPage& page : site) {
            page.closeAfterAnswer = c.close;
            page.tailAfterAnswer = c.tail;
            page.afterAnswerPause = c.pause;
        }
        ExpectOneSlotGivesEveryPageItsAnswer(site);
    }
}

TEST_F(CrawlControllerTest, PauseThenStartGivesTheUninterruptedResult) {
    HttpTestServer server(SlowFixtureSite());
    const std::wstring base = server.Url("/");
    const auto uninterrupted = UninterruptedLines(base);

    g_appState.m_project.m_uri = base;
    CCrawlController controller(g_appState, m_window);
    controller.SetThreadCount(3);
    controller.ResetCrawl();
    for (int pauses = 0; pauses < 3; ++pauses) {
        ASSERT_TRUE(controller.Start());
        std::this_thread::sleep_for(150ms);
        controller.Pause();
        controller.WaitForController();
        EXPECT_TRUE(m_window.m_buttons[ICrawlWindow::Button::Reset]);
    }
    ASSERT_TRUE(controller.Start());
    controller.WaitForController();
    EXPECT_EQ(Lines(), uninterrupted);
}

// Throws once from the thread-list refresh after a fetch has been handed out,
// which ends the crawl loop without a Pause.
class CFailingOnceWindow : public CRecordingWindow {
public:
    void RefreshThreadList() override {
        if (m_failed || !m_controller) return;
        for (const auto& slot : m_controller->m_slots) {
            if (slot.m_busy && !slot.m_finished) {
                m_failed = true;
                throw std::runtime_error("window gone");
            }
        }
    }

    const CCrawlController* m_controller = nullptr;
    bool m_failed = false;
};

TEST_F(CrawlControllerTest, FetchesInFlightWhenTheLoopFailsAreCrawledByTheNextStart) {
    HttpTestServer server(SlowFixtureSite());
    const std::wstring base = server.Url("/");
    const auto uninterrupted = UninterruptedLines(base);

    g_appState.m_project.m_uri = base;
    CFailingOnceWindow window;
    CCrawlController controller(g_appState, window);
    window.m_controller = &controller;
    controller.SetThreadCount(3);
    controller.ResetCrawl();
    ASSERT_TRUE(controller.Start());
    controller.WaitForController();
    ASSERT_TRUE(window.m_failed);
    EXPECT_FALSE(controller.AllRecordsDone());

    // A record lost from the dispatch order would keep this run from ending.
    ASSERT_TRUE(controller.Start());
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (controller.IsControllerRunning() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    const bool ended = !controller.IsControllerRunning();
    if (!ended) controller.RequestReset();
    controller.WaitForController();
    ASSERT_TRUE(ended);
    EXPECT_TRUE(controller.AllRecordsDone());
    EXPECT_EQ(Lines(), uninterrupted);
}

TEST_F(CrawlControllerTest, NoSlotsMeansNothingIsFetchedUntilPause) {
    HttpTestServer server(FixtureSite());
    g_appState.m_project.m_uri = server.Url("/");
    CCrawlController controller(g_appState, m_window);
    controller.SetThreadCount(0);
    controller.ResetCrawl();
    ASSERT_TRUE(controller.Start());
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(controller.IsControllerRunning());
    EXPECT_TRUE(server.Requests().empty());
    controller.Pause();
    controller.WaitForController();
    EXPECT_FALSE(controller.IsControllerRunning());
    EXPECT_TRUE(m_window.m_buttons[ICrawlWindow::Button::Start]);
}

TEST_F(CrawlControllerTest, FailedResultFileIsReported) {
    HttpTestServer server({Html("/", "<p>only</p>")});
    g_appState.m_project.m_filePath = m_folder.Path() + L"missing-folder/p.vynq";
    Crawl(server.Url("/"));
    ASSERT_EQ(m_window.m_fileErrors.size(), 1u);
    EXPECT_EQ(m_window.m_fileErrors[0], g_appState.m_project.m_filePath + L".root");
    EXPECT_EQ(g_appState.m_project.m_lastScan, L"");
    // Not a completed crawl: no Ok, and no reports over unsaved results.
    EXPECT_FALSE(m_window.m_buttons[ICrawlWindow::Button::Ok]);
    EXPECT_TRUE(m_window.m_buttons[ICrawlWindow::Button::Reset]);
    EXPECT_TRUE(ReadBytes(g_appState.m_project.m_filePath + L".report.html").empty());
}

// A project file that cannot be read loads as defaults, without a start
// address: Start crawls nothing, and the last crawl's files stay as they are.
TEST_F(CrawlControllerTest, ProjectFileThatCannotBeReadKeepsTheLastResults) {
    std::string garbage;
    for (int i = 0; i < 4096; ++i) garbage += static_cast<char>(i * 37 % 251);
    struct Case {
        const char* name;
        const std::string* bytes;  // written over the project file, unless null
        mode_t mode;
    };
    const Case cases[] = {
        {"unreadable", nullptr, 0},
        {"garbage", &garbage, 0644},
    };
    HttpTestServer server({Html("/", "<a href=\"a.html\">A</a>"), Html("/a.html", "<p>a</p>")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_appState.NewProject();
        Crawl(server.Url("/"));
        const std::wstring path = g_appState.m_project.m_filePath;
        ASSERT_FALSE(ReadBytes(path + L".report.html").empty());
        if (c.bytes) WriteBytes(path, *c.bytes);
        ASSERT_EQ(::chmod(WideToUtf8(path).c_str(), c.mode), 0);
        const auto files = FolderFiles(m_folder.Path());
        const size_t requests = server.Requests().size();
        {
            const CWithoutReadOverride asAnyUser;
            g_appState.LoadProject(path);
        }
        ASSERT_EQ(g_appState.m_project.m_uri, L"");

        CCrawlController controller(g_appState, m_window);
        controller.SetThreadCount(g_appState.m_project.m_threads);
        controller.ResetCrawl();
        EXPECT_FALSE(controller.Start());
        controller.WaitForController();
        EXPECT_EQ(ChangedFiles(files, m_folder.Path()), std::vector<std::string>{});
        EXPECT_EQ(server.Requests().size(), requests);
        ::chmod(WideToUtf8(path).c_str(), 0644);
    }
}

TEST_F(CrawlControllerTest, RunningStatisticsEqualAWalkAtEveryPass) {
    HttpTestServer other({TestPage{.path = "/x", .status = 302, .headers = {{"Location", "/y"}}}});
    const std::string closed = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/";
    // Only loopback addresses: external URLs are fetched in this crawl.
    std::vector<TestPage> site = {
        Html("/", "<a href=\"a.html\">a</a><a href=\"gone.html\">g</a>"
                  "<a href=\"style.css\">s</a><a href=\"" + other.Base() + "/x\">x</a>"
                  "<a href=\"" + other.Base() + "/z\">z</a><a href=\"" + closed + "\">c</a>"
                  "<a href=\"mailto:info@example-shop.tld\">m</a>"),
        Html("/a.html", "<a href=\"/\">home</a>"),
        TestPage{.path = "/gone.html", .status = 410, .body = "gone"},
        TestPage{.path = "/style.css", .headers = {{"Content-Type", "text/css"}},
                 .body = "p{}"},
    };
    HttpTestServer server(site);
    g_appState.m_project.m_uri = server.Url("/");
    g_appState.m_project.m_skipExternal = false;
    g_appState.m_project.m_maxRetries = 1;
    CStatisticsCheckingWindow window;
    CCrawlController controller(g_appState, window);
    window.m_controller = &controller;
    controller.SetThreadCount(4);
    controller.ResetCrawl();
    ASSERT_TRUE(controller.Start());
    controller.WaitForController();
    ASSERT_TRUE(controller.AllRecordsDone());
    EXPECT_GT(window.m_calls, 3);
    EXPECT_EQ(window.m_mismatches, 0);
    // The walk after the end-of-crawl sequence still gives the same rows.
    EXPECT_EQ(CCrawlStatistics::Count(g_appState.m_records).GetRows(), window.m_last);
    const auto rows = controller.Statistics().GetRows();
    EXPECT_EQ(rows[0], rows[1]);  // every URL processed
    EXPECT_EQ(rows[2], 0);
    EXPECT_EQ(rows[9], 1);   // gone.html answered 410
    EXPECT_EQ(rows[11], 0);  // the closed port is external here
    EXPECT_EQ(rows[13], 1);  // the external redirect
    EXPECT_EQ(rows[14], 2);  // /z and the redirect's target /y answered 404
    EXPECT_EQ(rows[16], 1);  // the closed port, given up
}

TEST_F(CrawlControllerTest, ExternalUrlsGetOnlyAHeadWhenNotSkipped) {
    HttpTestServer other({TestPage{.path = "/x", .headers = {{"Content-Type", "text/html"}},
                                   .body = "<a href=\"/y\">y</a>"}});
    HttpTestServer server({Html("/", "<a href=\"" + other.Base() + "/x\">x</a>")});
    g_appState.m_project.m_skipExternal = false;
    Crawl(server.Url("/"));
    EXPECT_EQ(other.MethodsFor("/x"), (std::vector<std::string>{"HEAD"}));
    const CUrlRecord* x = Find(other.Url("/x"));
    ASSERT_NE(x, nullptr);
    EXPECT_TRUE(x->m_external);
    EXPECT_EQ(x->m_statusCode, 200);
    EXPECT_EQ(Find(other.Url("/y")), nullptr);  // an external page's links are not taken
}

// Links to one page whose host is written in capitals or not give one record,
// fetched once.
TEST_F(CrawlControllerTest, HostInCapitalsNamesTheSamePage) {
    HttpTestServer server({
        Html("/",
             "<a href=\"http://LOCALHOST:{{port}}/p.html\">1</a>"
             "<a href=\"http://localhost:{{port}}/p.html\">2</a>"
             "<a href=\"HTTP://LocalHost:{{port}}/p.html\">3</a><a href=\"p.html\">4</a>"),
        Html("/p.html", "<a href=\"http://LOCALHOST:{{port}}/\">home</a>"),
    });
    const std::wstring base = L"http://localhost:" + std::to_wstring(server.Port()) + L"/";
    Crawl(base);
    std::vector<std::wstring> urls;
    for (const CUrlRecord* r = g_appState.m_records; r; r = r->m_next)
        urls.push_back(r->m_uri);
    EXPECT_EQ(urls, (std::vector<std::wstring>{base, base + L"p.html"}));
    // One fetch each: the HEAD, then the GET.
    EXPECT_EQ(server.MethodsFor("/p.html"), (std::vector<std::string>{"HEAD", "GET"}));
    EXPECT_EQ(server.MethodsFor("/"), (std::vector<std::string>{"HEAD", "GET"}));
    const CUrlRecord* page = Find(base + L"p.html");
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->m_external);
    EXPECT_EQ(page->m_linksIn, (std::vector<uint32_t>{static_cast<uint32_t>(Find(base)->m_id)}));
}

// A project file of an older build may hold its start address in capitals or
// with the default port. The start record is written as the site's links write
// it: a link to the start address finds it, and the site's pages are internal.
TEST_F(CrawlControllerTest, StartAddressAsAnOlderProjectFileHoldsIt) {
    struct Case {
        const char* name;
        std::wstring projectUri;
        std::wstring start;
    } cases[] = {
        {"capitals", L"HTTP://Example.TLD/Shop/", L"http://example.tld/Shop/"},
        {"http default port", L"http://Example.tld:80/Shop/", L"http://example.tld/Shop/"},
        {"https default port", L"https://example.tld:443/Shop/", L"https://example.tld/Shop/"},
        {"empty port", L"http://example.tld:/Shop/", L"http://example.tld/Shop/"},
        {"other port", L"http://Example.tld:8080/Shop/", L"http://example.tld:8080/Shop/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_appState.m_project.m_uri = c.projectUri;
        CCrawlController controller(g_appState, m_window);
        controller.ResetCrawl();
        std::lock_guard lock(g_appState.m_recordsLock);
        CUrlRecord* start = g_appState.m_records;
        EXPECT_EQ(start->m_uri, c.start);
        // The start page links to itself as the project file spells it.
        const std::vector<std::wstring> links = {GateFoundLink(start->m_uri, c.projectUri, {}),
                                                 GateFoundLink(start->m_uri, L"A.html", {})};
        controller.MergeFoundLinks(links, start, 1);
        std::vector<std::wstring> urls;
        for (const CUrlRecord* r = g_appState.m_records; r; r = r->m_next)
            urls.push_back(r->m_uri);
        EXPECT_EQ(urls, (std::vector<std::wstring>{c.start, c.start + L"A.html"}));
        const CUrlRecord* page = g_appState.m_recordIndex.FindUrl(c.start + L"A.html");
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(page->m_external);
    }
}

TEST_F(CrawlControllerTest, CollectionOfAFailedFetch) {
    const std::wstring url = L"http://www.your-website.tld/";
    g_appState.m_project.m_uri = url;
    g_appState.m_project.m_maxRetries = 2;
    CCrawlController controller(g_appState, m_window);
    controller.SetThreadCount(60);
    EXPECT_EQ(controller.m_threadCount, 50);
    controller.ResetCrawl();
    CUrlRecord& record = *g_appState.m_records;
    struct Case {
        const char* name;
        int slotFailures;
        bool pause;
        int count;
        bool done;
    } cases[] = {
        {"counted", 2, false, 2, false},
        {"given up past MAXRETRIES", 3, false, 3, true},
        {"interrupted fetch counts nothing", 3, true, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        record.m_done = false;
        record.m_title = L"kept";
        record.m_pageLanguage = L"de";
        record.m_statusCode = 200;
        record.m_contentType = L"text/html";
        record.m_description = L"gone";
        CFetchSlot& slot = controller.m_slots[0];
        slot.m_uri = url;
        slot.m_errorCount = c.slotFailures;
        slot.m_abort = true;
        slot.m_busy = true;
        slot.m_finished = true;
        controller.m_pauseRequested = c.pause;
        EXPECT_EQ(controller.CollectFinishedSlots(), 1u);
        EXPECT_EQ(record.m_errorCount, c.count);
        EXPECT_EQ(record.m_done, c.done);
        EXPECT_FALSE(record.m_dispatched);
        EXPECT_EQ(record.m_statusCode, 0);
        EXPECT_EQ(record.m_contentType, L"");
        EXPECT_EQ(record.m_description, L"");
        EXPECT_EQ(record.m_title, L"kept");  // title and language are not cleared
        EXPECT_EQ(record.m_pageLanguage, L"de");
        EXPECT_FALSE(slot.m_busy);
    }
}

struct MergeCase {
    const char* name;
    std::vector<std::wstring> links;
    std::vector<std::wstring> urls;
};

TEST_F(CrawlControllerTest, MergeRules) {
    const std::wstring site = L"http://www.your-website.tld/";
    const MergeCase cases[] = {
        {"fragments give one record", {site + L"a#x", site + L"a#y", site + L"a#x", site + L"a#"},
         {site, site + L"a"}},
        {"one question mark removed", {site + L"p?#top", site + L"q??"},
         {site, site + L"p", site + L"q?"}},
        {"other schemes dropped", {L"javascript:x()", L"tel:1", L"", L"news:x"}, {site}},
        {"schemes in any case", {L"HTTPS://x.tld/", L"MailTo:a@b.tld"},
         {L"HTTPS://x.tld/", L"MailTo:a@b.tld", site}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_appState.m_project.m_uri = site;
        CCrawlController controller(g_appState, m_window);
        controller.ResetCrawl();
        std::lock_guard lock(g_appState.m_recordsLock);
        controller.MergeFoundLinks(c.links, g_appState.m_records, 1);
        std::vector<std::wstring> urls;
        for (const CUrlRecord* r = g_appState.m_records; r; r = r->m_next) urls.push_back(r->m_uri);
        EXPECT_EQ(urls, c.urls);
    }
}

TEST_F(CrawlControllerTest, MergeAnchorsReferrersAndDepth) {
    const std::wstring site = L"http://www.your-website.tld/";
    g_appState.m_project.m_uri = site;
    g_appState.m_project.m_skipExternal = true;
    CCrawlController controller(g_appState, m_window);
    controller.ResetCrawl();
    std::lock_guard lock(g_appState.m_recordsLock);
    CUrlRecord* home = g_appState.m_records;
    controller.MergeFoundLinks({site + L"a#x", site + L"a#y", site + L"a#x", site + L"a#",
                                L"http://ext.tld/e", L"http://ext.tld/e#f"},
                               home, 3);
    CUrlRecord* a = g_appState.m_recordIndex.FindUrl(site + L"a");
    CUrlRecord* e = g_appState.m_recordIndex.FindUrl(L"http://ext.tld/e");
    ASSERT_TRUE(a && e);
    EXPECT_EQ(a->m_referrerRecords, (std::vector<CUrlRecord*>{home}));
    ASSERT_EQ(a->m_anchorRefs.size(), 2u);
    EXPECT_EQ(a->m_anchorRefs[0].first, L"#x");
    EXPECT_EQ(a->m_anchorRefs[1].first, L"#y");
    EXPECT_EQ(a->m_depth, 3);
    EXPECT_FALSE(a->m_done);
    // An external record is created without an anchor; the second link adds one.
    EXPECT_TRUE(e->m_external);
    EXPECT_TRUE(e->m_done);
    ASSERT_EQ(e->m_anchorRefs.size(), 1u);
    EXPECT_EQ(e->m_anchorRefs[0].first, L"#f");
    // A link from a page of lower depth lowers the record's depth.
    controller.MergeFoundLinks({site + L"a"}, a, 2);
    EXPECT_EQ(a->m_depth, 2);
    // Beyond MAXDEPTH nothing is merged.
    g_appState.m_project.m_maxDepth = 1;
    EXPECT_FALSE(controller.MergeFoundLinks({site + L"new"}, home, 2));
    EXPECT_EQ(g_appState.m_recordIndex.FindUrl(site + L"new"), nullptr);
}

// Pages of about a megabyte, each with a table of contents of fragment links to
// itself and links to fragments of the others; sent gzip-encoded, so that the
// 64 KiB per second limit does not make the test slow.
TEST_F(CrawlControllerTest, LargePagesWithManyFragmentLinks) {
    auto bigPage = [](const std::string& path, const std::string& links, int sections) {
        std::string body = links;
        for (int i = 0; i < sections; ++i) {
            const std::string id = "s" + std::to_string(i);
            body += "<a href=\"#" + id + "\">" + id + "</a>";
        }
        for (int i = 0; i < sections; ++i) {
            body += "<h2 id=\"s" + std::to_string(i) + "\">Section</h2><p>" +
                    std::string(300, 'x') + "</p>\n";
        }
        TestPage page = Html(path, body);
        page.gzip = true;
        return page;
    };
    HttpTestServer server({
        bigPage("/",
                "<a href=\"a.html#s2999\">a</a><a href=\"b.html#S7\">b</a>"
                "<a href=\"b.html#s3000\">x</a>",
                3000),
        bigPage("/a.html", "<a href=\"b.html#nope\">n</a><a href=\"/#s0\">h</a>", 3000),
        bigPage("/b.html", "<a href=\"a.html#s1\">a</a><a href=\"/#s1\">h</a>", 3000),
    });
    g_appState.m_project.m_threads = 3;
    Crawl(server.Url("/"));
    const std::wstring base = server.Url("/");
    const CUrlRecord* home = Find(base);
    const CUrlRecord* a = Find(base + L"a.html");
    const CUrlRecord* b = Find(base + L"b.html");
    ASSERT_TRUE(home && a && b);
    EXPECT_EQ(home->m_id, 0);
    EXPECT_EQ(a->m_id, 1);
    EXPECT_EQ(b->m_id, 2);
    for (const CUrlRecord* r : {home, a, b}) {
        EXPECT_EQ(r->m_statusCode, 200);
        EXPECT_GT(r->m_size, 1'000'000);
        EXPECT_TRUE(r->m_pageText.empty() && !r->m_anchorTargets);
    }
    // Found references are emptied; missing ones name the referring page. The
    // fragment links of a page to itself count too.
    EXPECT_EQ(std::count(home->m_anchors.begin(), home->m_anchors.end(), L""), 3002);
    EXPECT_EQ(home->m_anchors.size(), 3002u);
    EXPECT_EQ(a->m_anchors.size(), 3002u);
    EXPECT_EQ(std::count(a->m_anchors.begin(), a->m_anchors.end(), L""), 3002);
    std::vector<std::wstring> missing;
    for (const auto& entry : b->m_anchors) {
        if (!entry.empty()) missing.push_back(entry);
    }
    EXPECT_EQ(missing, (std::vector<std::wstring>{L"#s3000||LF||0", L"#nope||LF||1"}));
    EXPECT_EQ(b->m_anchors.size(), 3003u);
}

}  // namespace
