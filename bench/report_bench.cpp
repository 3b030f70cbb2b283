// Builds the report files headless: for an existing project, or for a
// synthetic crawl written as a project and result file first.
//
//   report_bench --project PATH
//   report_bench --synthetic N [--data DIR]

#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/template_loader.h"
#include "core/ui_text.h"
#include "platform/text_file.h"
#include "platform/unicode.h"

namespace {

constexpr unsigned kSeed = 20240305;
constexpr size_t kDefaultRecords = 100000;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double PeakRssMegabytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// A crawl of a shop as the crawler leaves it after its link pass: pages,
// files, external links and the usual share of broken, moved and failing
// addresses, numbered in URL order with consistent incoming and outgoing links.
class CSyntheticSite {
public:
    explicit CSyntheticSite(size_t count) : m_random(kSeed) {
        m_records.reserve(count);
        for (size_t i = 0; i < count; ++i) m_records.push_back(Make(i));
        std::sort(m_records.begin(), m_records.end(), [](const CUrlRecord* a, const CUrlRecord* b) {
            return CompareUtf16(a->m_uri, b->m_uri) < 0;
        });
        for (size_t i = 0; i < count; ++i) m_records[i]->m_id = static_cast<int>(i);
        Link();
    }

    // Hands the records to the state's list, which owns them from then on.
    void MoveInto(CAppState& state) {
        for (CUrlRecord* r : m_records) state.InsertRecord(r);
        m_records.clear();
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    CUrlRecord* Make(size_t i) {
        auto* r = new CUrlRecord;
        r->m_done = true;
        const std::wstring n = std::to_wstring(i);
        const int kind = Pick(0, 999);
        auto set = [r](int status, const wchar_t* line, const wchar_t* type) {
            r->m_statusCode = status;
            r->m_statusText = line;
            r->m_contentType = type;
        };
        if (kind < 640) {
            r->m_uri =
                L"https://www.shop.test/c" + std::to_wstring(Pick(1, 80)) + L"/p-" + n + L".html";
            set(200, L"HTTP/1.1 200 OK", L"text/html; charset=utf-8");
            r->m_checksum = L"md5-" + std::to_wstring(Pick(0, 1 << 30));
            r->m_title = L"Product " + n + L" – Größe & Farbe";
            r->m_size = Pick(8000, 250000);
        } else if (kind < 840) {
            r->m_uri = L"https://www.shop.test/media/" + n + L".jpg";
            set(200, L"HTTP/1.1 200 OK", L"image/jpeg");
            r->m_size = Pick(500, 2000000);
        } else if (kind < 930) {
            r->m_uri =
                L"https://partner-" + std::to_wstring(Pick(1, 300)) + L".example/ref?id=" + n;
            r->m_external = true;
            if (Pick(0, 9) == 0)
                set(404, L"HTTP/1.1 404 Not Found", L"text/html");
            else if (Pick(0, 9) == 0)
                set(503, L"HTTP/1.1 503 Service Unavailable", L"text/html");
            else
                set(200, L"HTTP/1.1 200 OK", L"text/html");
        } else if (kind < 960) {
            r->m_uri = L"https://www.shop.test/gone/" + n + L".html";
            set(404, L"HTTP/1.1 404 Not Found", L"text/html");
        } else if (kind < 985) {
            r->m_uri = L"https://www.shop.test/old/" + n + L".htm";
            if (Pick(0, 1))
                set(301, L"HTTP/1.1 301 Moved Permanently", L"text/html");
            else
                set(302, L"HTTP/1.1 302 Found", L"text/html");
        } else if (kind < 995) {
            r->m_uri = L"https://www.shop.test/account/" + n + L"?session=1&x=\"y\"";
            if (Pick(0, 1))
                set(403, L"HTTP/1.1 403 Forbidden", L"text/html");
            else
                set(410, L"HTTP/1.1 410 Gone", L"text/html");
        } else {
            r->m_uri = L"https://www.shop.test/api/" + n;
            set(500, L"HTTP/1.1 500 Internal Server Error", L"text/html");
        }
        return r;
    }

    // Pages link to a few dozen records; every page's footer links to the
    // same broken and moved addresses, so those gather tens of thousands of
    // referrers, as on real sites.
    void Link() {
        std::vector<CUrlRecord*> pages;
        std::vector<CUrlRecord*> footer;
        for (CUrlRecord* r : m_records) {
            if (!r->m_checksum.empty()) pages.push_back(r);
            if (footer.size() < 3 && r->m_statusCode >= 300 && !r->m_external) footer.push_back(r);
        }
        const int last = static_cast<int>(m_records.size()) - 1;
        for (CUrlRecord* page : pages) {
            for (int k = Pick(10, 40); k > 0; --k) Connect(page, m_records[Pick(0, last)]);
            for (CUrlRecord* target : footer) Connect(page, target);
        }
        for (CUrlRecord* r : m_records) {
            if (r->m_statusCode >= 300 && r->m_statusCode <= 399 && !pages.empty()) {
                r->m_linksOut.push_back(
                    static_cast<uint32_t>(pages[Pick(0, int(pages.size()) - 1)]->m_id));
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
std::wstring WriteSyntheticProject(CAppState& state, size_t count, const std::string& folder) {
    const std::wstring project = Utf8ToWide(folder) + L"/synthetic.vynq";
    WriteFileBytes(project, "\xFF\xFE");  // a Unicode project file, as new projects start
    state.ResetProject();
    state.m_project.m_filePath = project;
    state.m_project.m_name = L"Synthetic shop (" + std::to_wstring(count) + L" records)";
    state.m_project.m_uri = L"https://www.shop.test/";
    CSyntheticSite(count).MoveInto(state);
    if (!state.SaveResults()) std::fprintf(stderr, "cannot write the result file\n");
    state.FreeRecords();
    return project;
}

int BuildFor(CAppState& state, const std::wstring& project) {
    state.LoadProject(project);
    const auto loadStart = Clock::now();
    if (!state.LoadResults()) {
        std::fprintf(stderr, "cannot read the result file of %s\n", WideToUtf8(project).c_str());
        return 1;
    }
    const double loadSeconds = Seconds(loadStart);
    size_t records = 0;
    for (const CUrlRecord* r = state.m_records; r; r = r->m_next) ++records;
    const auto buildStart = Clock::now();
    const bool built = state.BuildReports();
    const double buildSeconds = Seconds(buildStart);
    std::printf("load_seconds=%.3f build_seconds=%.3f records=%zu peak_rss_mb=%.1f\n", loadSeconds,
                buildSeconds, records, PeakRssMegabytes());
    std::printf("reports=%s.report.html\n", WideToUtf8(project).c_str());
    if (!built) std::fprintf(stderr, "a report file could not be written\n");
    return built ? 0 : 1;
}

[[noreturn]] void Usage(const char* program) {
    std::fprintf(stderr, "usage: %s --project PATH | --synthetic N [--data DIR]\n", program);
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    std::string project;
    std::string data;
    size_t synthetic = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--project") == 0 && i + 1 < argc) {
            project = argv[++i];
        } else if (std::strcmp(argv[i], "--synthetic") == 0) {
            synthetic = kDefaultRecords;
            if (i + 1 < argc && argv[i + 1][0] != '-')
                synthetic = std::strtoul(argv[++i], nullptr, 10);
        } else if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
            data = argv[++i];
        } else {
            Usage(argv[0]);
        }
    }
    if (project.empty() == (synthetic == 0)) Usage(argv[0]);

    CAppState& state = g_appState;
    // The pages find their images in res/ of the source tree.
    state.m_paths.m_programFolder = Utf8ToWide(QUILLMERE_SOURCE_DIR "/");
    LoadUiTextTable(LoadTextResource(kEnglishUiTextResource));
    if (synthetic == 0) return BuildFor(state, Utf8ToWide(project));

    const bool isTemporary = data.empty();
    if (isTemporary) {
        char folder[] = "/tmp/quillmere-report-bench-XXXXXX";
        if (!::mkdtemp(folder)) {
            std::perror("mkdtemp");
            return 1;
        }
        data = folder;
    }
    std::error_code error;
    std::filesystem::create_directories(data, error);
    const int result = BuildFor(state, WriteSyntheticProject(state, synthetic, data));
    state.FreeRecords();
    if (isTemporary) std::filesystem::remove_all(data, error);
    return result;
}
