// Builds the report files headless, as the program does after start-up: for
// an existing project, or for a synthetic crawl written as a project and
// result file first.
//
//   report_bench --project PATH [--language en|de] [--per-check]
//   report_bench --synthetic N [--data DIR] [--language en|de] [--per-check]
//   report_bench --hostile KIND [N] [--data DIR] [--language en|de] [--per-check]

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "core/app_state.h"
#include "platform/text_file.h"
#include "platform/unicode.h"
#include "reports/report_check.h"

namespace {

constexpr unsigned kSeed = 20240305;
constexpr size_t kDefaultRecords = 100000;
constexpr size_t kDefaultHostilePages = 5000;

// The hostile crawls: N pages with one title and different checksums; N pages
// that link "#top" on one page that lacks it; N pages of one title and
// description whose addresses differ only in the query, each with its own
// content ("?page=") or all with the same ("?sid="); N fragments missing on
// pages of 10,000 each; one page that links N external addresses.
constexpr const char* kHostileKinds[] = {"same-title",    "missing-top",  "query-title",
                                         "query-content", "many-anchors", "many-external"};

std::wstring Num(long long n) { return std::to_wstring(n); }

// A crawl of a shop as the crawler leaves it after its link pass: pages with
// their META values, files, external and e-mail links and the usual share of
// broken, moved and failing addresses, numbered in URL order with consistent
// incoming and outgoing links. Every check finds something.
class CSyntheticSite {
public:
    explicit CSyntheticSite(size_t count) : m_random(kSeed) {
        m_records.reserve(count);
        for (size_t i = 0; i < count; ++i) m_records.push_back(Make(i));
        SortAndNumber();
        Link();
    }

    // A hostile crawl of count pages (see kHostileKinds).
    CSyntheticSite(const std::string& kind, size_t count) : m_random(kSeed) {
        if (kind == "many-anchors" || kind == "many-external") {
            kind == "many-anchors" ? AddMissingAnchors(count) : AddExternalLinks(count);
            return;
        }
        for (size_t i = 0; i < count; ++i) {
            const std::wstring n = Num(static_cast<long long>(i));
            const bool isQuery = kind == "query-title" || kind == "query-content";
            const std::wstring query = kind == "query-title" ? L"?page=" : L"?sid=";
            CUrlRecord* r = Page(isQuery ? L"https://www.shop.test/list.html" + query + n
                                         : L"https://www.shop.test/p-" + n + L".html");
            if (kind != "missing-top") {
                r->m_title = L"Shop";
            }
            if (isQuery) {
                r->m_description = L"All products of the shop";
            }
            if (kind == "query-content") {
                r->m_checksum = L"md5-list";
            }
            m_records.push_back(r);
        }
        CUrlRecord* target = Page(L"https://www.shop.test/target.html");
        m_records.push_back(target);
        SortAndNumber();
        if (kind != "missing-top") return;
        for (CUrlRecord* r : m_records) {
            if (r != target) target->m_anchors.push_back(L"#top||LF||" + Num(r->m_id));
        }
    }

    // Hands the records to the state's list, which owns them from then on.
    void MoveInto(CAppState& state) {
        for (CUrlRecord* r : m_records) state.InsertRecord(r);
        m_records.clear();
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    bool OneIn(int n) { return Pick(1, n) == 1; }

    CUrlRecord* Page(const std::wstring& uri) {
        auto* r = new CUrlRecord;
        r->m_done = true;
        r->m_uri = uri;
        r->m_statusCode = 200;
        r->m_statusText = L"HTTP/1.1 200 OK";
        r->m_contentType = L"text/html; charset=utf-8";
        r->m_checksum = L"md5-" + Num(Pick(0, 1 << 30));
        r->m_title = L"Page " + uri;
        r->m_charset = L"utf-8";
        r->m_pageLanguage = L"en";
        return r;
    }

    void SetStatus(CUrlRecord* r, int status, const wchar_t* line, const wchar_t* type) {
        r->m_statusCode = status;
        r->m_statusText = line;
        r->m_contentType = type;
    }

    // A product page; some share content, titles or descriptions, some lack or
    // overdo them, some declare no or a conflicting charset or language.
    CUrlRecord* ProductPage(size_t i) {
        const int category = Pick(1, 80);
        CUrlRecord* r =
            Page(L"https://www.shop.test/c" + Num(category) + L"/p-" + Num(i) + L".html");
        r->m_size = Pick(8000, 250000);
        if (OneIn(20)) r->m_checksum = L"md5-shared-" + Num(Pick(0, 999));
        r->m_title = OneIn(20) ? L"Category " + Num(category)
                               : L"Product " + Num(i) + L" – Größe & Farbe";
        if (OneIn(50)) r->m_title.clear();
        if (OneIn(30)) r->m_title += L" – the best choice for every customer, delivered tomorrow";
        if (!OneIn(10)) r->m_description = L"All about product " + Num(i);
        if (OneIn(10)) r->m_description = L"Products of category " + Num(category);
        if (OneIn(50)) r->m_description += std::wstring(320, L'.');
        if (OneIn(10)) r->m_keywords = L"shop, product " + Num(i);
        if (OneIn(10)) r->m_canonical = r->m_uri;
        r->m_hasJsonLd = OneIn(5);
        if (OneIn(200)) r->m_metaRefresh = L"5; url=https://www.shop.test/";
        if (OneIn(40)) {
            r->m_charset.clear();
            r->m_contentType = L"text/html";
        } else if (OneIn(40)) {
            r->m_charset = L"iso-8859-1";
        }
        if (OneIn(20)) r->m_pageLanguage.clear();
        else if (OneIn(100)) r->m_pageLanguage = L"xx";
        else if (OneIn(2)) r->m_pageLanguage = L"de-DE";
        return r;
    }

    CUrlRecord* ExternalLink(size_t i) {
        auto* r = new CUrlRecord;
        r->m_done = true;
        r->m_external = true;
        const std::wstring partner = L"partner-" + Num(Pick(1, 300));
        if (OneIn(20)) {
            r->m_uri = L"mailto:info-" + Num(i) + L"@" + partner + L".example";
            return r;
        }
        r->m_uri = (OneIn(4) ? L"http://" : L"https://") + partner + L".example/ref?id=" + Num(i);
        r->m_size = Pick(0, 90000);
        if (OneIn(10))
            SetStatus(r, 404, L"HTTP/1.1 404 Not Found", L"text/html");
        else if (OneIn(10))
            SetStatus(r, 503, L"HTTP/1.1 503 Service Unavailable", L"text/html");
        else
            SetStatus(r, 200, L"HTTP/1.1 200 OK", L"text/html");
        return r;
    }

    CUrlRecord* Make(size_t i) {
        const int kind = Pick(0, 999);
        if (kind < 640) return ProductPage(i);
        if (kind >= 840 && kind < 930) return ExternalLink(i);
        auto* r = new CUrlRecord;
        r->m_done = true;
        const std::wstring n = Num(i);
        if (kind < 840) {
            r->m_uri = L"https://www.shop.test/media/" + n + L".jpg";
            SetStatus(r, 200, L"HTTP/1.1 200 OK", L"image/jpeg");
            r->m_size = Pick(500, 2000000);
        } else if (kind < 960) {
            r->m_uri = L"https://www.shop.test/gone/" + n + L".html";
            SetStatus(r, 404, L"HTTP/1.1 404 Not Found", L"text/html");
        } else if (kind < 985) {
            r->m_uri = L"https://www.shop.test/old/" + n + L".htm";
            if (Pick(0, 1))
                SetStatus(r, 301, L"HTTP/1.1 301 Moved Permanently", L"text/html");
            else
                SetStatus(r, 302, L"HTTP/1.1 302 Found", L"text/html");
        } else if (kind < 995) {
            r->m_uri = L"https://www.shop.test/account/" + n + L"?session=1&x=\"y\"";
            if (Pick(0, 1))
                SetStatus(r, 403, L"HTTP/1.1 403 Forbidden", L"text/html");
            else
                SetStatus(r, 410, L"HTTP/1.1 410 Gone", L"text/html");
        } else {
            r->m_uri = L"https://www.shop.test/api/" + n;
            SetStatus(r, 500, L"HTTP/1.1 500 Internal Server Error", L"text/html");
        }
        return r;
    }

    // count fragments that pages lack, 10,000 on each page, each asked for by
    // one link of the page before it.
    void AddMissingAnchors(size_t count) {
        constexpr size_t kPerPage = 10000;
        for (size_t i = 0; i * kPerPage < count; ++i) {
            m_records.push_back(Page(L"https://www.shop.test/doc-" + Num(i) + L".html"));
        }
        SortAndNumber();
        for (size_t k = 0; k < count; ++k) {
            CUrlRecord* page = m_records[k / kPerPage];
            const int referrer = (page->m_id + 1) % static_cast<int>(m_records.size());
            page->m_anchors.push_back(L"#section-" + Num(k) + L"||LF||" + Num(referrer));
        }
    }

    // One page that links count external addresses.
    void AddExternalLinks(size_t count) {
        m_records.push_back(Page(L"https://www.shop.test/links.html"));
        for (size_t i = 0; i < count; ++i) {
            m_records.push_back(ExternalLink(i));
        }
        SortAndNumber();
        const auto page = std::find_if(m_records.begin(), m_records.end(),
                                       [](const CUrlRecord* r) { return !r->m_external; });
        for (CUrlRecord* r : m_records) {
            if (r->m_external) {
                Connect(*page, r);
            }
        }
    }

    void SortAndNumber() {
        std::sort(m_records.begin(), m_records.end(), [](const CUrlRecord* a, const CUrlRecord* b) {
            return CompareUtf16(a->m_uri, b->m_uri) < 0;
        });
        for (size_t i = 0; i < m_records.size(); ++i) m_records[i]->m_id = static_cast<int>(i);
    }

    // Pages link to a few dozen records; every page's footer links to the
    // same broken and moved addresses, so those gather tens of thousands of
    // referrers, as on real sites. One page in ten links to fragments that
    // other pages lack.
    void Link() {
        std::vector<CUrlRecord*> pages;
        std::vector<CUrlRecord*> footer;
        for (CUrlRecord* r : m_records) {
            if (!r->m_checksum.empty()) pages.push_back(r);
            if (footer.size() < 3 && r->m_statusCode >= 300 && !r->m_external) footer.push_back(r);
        }
        if (pages.empty()) return;
        const int last = static_cast<int>(m_records.size()) - 1;
        const int lastPage = static_cast<int>(pages.size()) - 1;
        for (CUrlRecord* page : pages) {
            for (int k = Pick(10, 40); k > 0; --k) Connect(page, m_records[Pick(0, last)]);
            for (CUrlRecord* target : footer) Connect(page, target);
            if (OneIn(10)) {
                CUrlRecord* target = pages[Pick(0, lastPage)];
                target->m_anchors.push_back(L"#section-" + Num(Pick(1, 3)) + L"||LF||" +
                                            Num(page->m_id));
            }
        }
        for (CUrlRecord* r : m_records) {
            if (r->m_statusCode >= 300 && r->m_statusCode <= 399) {
                r->m_linksOut.push_back(static_cast<uint32_t>(pages[Pick(0, lastPage)]->m_id));
            }
        }
    }

    static void Connect(CUrlRecord* from, CUrlRecord* to) {
        from->m_linksOut.push_back(static_cast<uint32_t>(to->m_id));
        to->m_linksIn.push_back(static_cast<uint32_t>(from->m_id));
    }

    std::vector<CUrlRecord*> m_records;
    std::mt19937 m_random;
};

// Writes the synthetic project and result file into the folder; the project path.
std::wstring WriteSyntheticProject(CAppState& state, CSyntheticSite site, const std::wstring& name,
                                   const std::string& folder) {
    const std::wstring project = Utf8ToWide(folder) + L"/synthetic.vynq";
    WriteFileBytes(project, "\xFF\xFE");  // a Unicode project file, as new projects start
    state.ResetProject();
    state.m_project.m_filePath = project;
    state.m_project.m_name = name;
    state.m_project.m_uri = L"https://www.shop.test/";
    site.MoveInto(state);
    if (!state.SaveResults()) std::fprintf(stderr, "cannot write the result file\n");
    state.FreeRecords();
    return project;
}

// Seconds of each check's walk for its count and for its rows, and of the two
// content-type tables, over the records built from last.
void PrintCheckTimes(const CAppState& state) {
    const CCheckInput input(state);
    for (const CReportCheckDef& check : ReportChecks()) {
        const CStopwatch tally;
        const int count = TallyCheck(input, check).m_count;
        const double tallySeconds = tally.Seconds();
        const CStopwatch rows;
        const size_t length = BuildCheckRows(input, check).size();
        std::printf("check=%ls count=%d count_seconds=%.3f rows_seconds=%.3f rows_chars=%zu\n",
                    check.m_commandWord, count, tallySeconds, rows.Seconds(), length);
    }
    const CStopwatch tables;
    const size_t length =
        state.BuildContentTypeTable(false).size() + state.BuildContentTypeTable(true).size();
    std::printf("content_type_tables_seconds=%.3f chars=%zu\n", tables.Seconds(), length);
}

int BuildFor(CAppState& state, const std::wstring& project, bool perCheck) {
    state.LoadProject(project);
    const CStopwatch load;
    if (!state.LoadResults()) {
        std::fprintf(stderr, "cannot read the result file of %s\n", WideToUtf8(project).c_str());
        return 1;
    }
    const double loadSeconds = load.Seconds();
    size_t records = 0;
    for (const CUrlRecord* r = state.m_records; r; r = r->m_next) ++records;
    const CStopwatch build;
    const bool built = state.BuildReports();
    const double buildSeconds = build.Seconds();
    std::printf("load_seconds=%.3f build_seconds=%.3f records=%zu peak_rss_mb=%.1f\n", loadSeconds,
                buildSeconds, records, PeakRssMb());
    std::printf("reports=%s.report.html\n", WideToUtf8(project).c_str());
    if (perCheck) PrintCheckTimes(state);
    if (!built) std::fprintf(stderr, "a report file could not be written\n");
    return built ? 0 : 1;
}

[[noreturn]] void Usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s --project PATH | --synthetic N | --hostile KIND [N]"
                 " [--data DIR] [--language en|de] [--per-check]\nKIND:",
                 program);
    for (const char* kind : kHostileKinds) {
        std::fprintf(stderr, " %s", kind);
    }
    std::fprintf(stderr, "\n");
    std::exit(2);
}

struct Options {
    std::string project;
    std::string data;
    std::string hostile;
    size_t count = 0;
    bool german = false;
    bool perCheck = false;
};

Options ParseOptions(int argc, char** argv) {
    Options o;
    const auto countAfter = [&](int& i, size_t fallback) {
        if (i + 1 < argc && argv[i + 1][0] != '-') {
            return size_t{std::strtoul(argv[++i], nullptr, 10)};
        }
        return fallback;
    };
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--project") == 0 && i + 1 < argc) {
            o.project = argv[++i];
        } else if (std::strcmp(argv[i], "--synthetic") == 0) {
            o.count = countAfter(i, kDefaultRecords);
        } else if (std::strcmp(argv[i], "--hostile") == 0 && i + 1 < argc) {
            o.hostile = argv[++i];
            if (std::find(std::begin(kHostileKinds), std::end(kHostileKinds), o.hostile) ==
                std::end(kHostileKinds)) {
                Usage(argv[0]);
            }
            o.count = countAfter(i, kDefaultHostilePages);
        } else if (std::strcmp(argv[i], "--per-check") == 0) {
            o.perCheck = true;
        } else if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
            o.data = argv[++i];
        } else if (std::strcmp(argv[i], "--language") == 0 && i + 1 < argc) {
            const std::string language = argv[++i];
            if (language != "en" && language != "de") Usage(argv[0]);
            o.german = language == "de";
        } else {
            Usage(argv[0]);
        }
    }
    if (o.project.empty() == (o.count == 0)) Usage(argv[0]);
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    Options o = ParseOptions(argc, argv);
    CAppState& state = g_appState;
    // The pages find their images in res/ of the source tree. The UI texts and
    // the language codes are loaded as the start-up configuration loads them.
    state.m_paths.m_programFolder = Utf8ToWide(QUILLMERE_SOURCE_DIR "/");
    state.SelectUiLanguage(o.german ? kLanguageGerman : kLanguageEnglish);
    state.LoadLanguageCodes();
    if (!o.project.empty()) return BuildFor(state, Utf8ToWide(o.project), o.perCheck);

    const bool isTemporary = o.data.empty();
    if (isTemporary) {
        char folder[] = "/tmp/quillmere-report-bench-XXXXXX";
        if (!::mkdtemp(folder)) {
            std::perror("mkdtemp");
            return 1;
        }
        o.data = folder;
    }
    std::error_code error;
    std::filesystem::create_directories(o.data, error);
    const std::wstring count = Num(static_cast<long long>(o.count));
    const std::wstring kind = o.hostile.empty() ? L"Synthetic shop" : Utf8ToWide(o.hostile);
    const std::wstring name = kind + L" (" + count + L")";
    CSyntheticSite site =
        o.hostile.empty() ? CSyntheticSite(o.count) : CSyntheticSite(o.hostile, o.count);
    const int result = BuildFor(state, WriteSyntheticProject(state, std::move(site), name, o.data),
                                o.perCheck);
    state.FreeRecords();
    if (isTemporary) std::filesystem::remove_all(o.data, error);
    return result;
}
