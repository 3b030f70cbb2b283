// Crawls a site headless to the end (post-crawl pass, result file, reports) and
// prints the project path, the phases of the end of the crawl and one line of
// figures.
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "bench/bench_util.h"
#include "core/app_state.h"
#include "core/template_loader.h"
#include "core/ui_text.h"
#include "crawler/crawl_controller.h"
#include "platform/folders.h"
#include "platform/http_share.h"
#include "platform/unicode.h"

namespace {

// Notes when the end-of-crawl sequence passes from one phase to the next: it
// disables the window, runs the post-crawl pass, shows "Save Data ..." while it
// saves, "Please wait ..." while it builds the reports, then enables the window.
class CPhaseTimingWindow : public CNullCrawlWindow {
public:
    enum Phase { kPostCrawl, kSave, kReports, kPhaseCount };

    void EnableWindow(bool enabled) override { Mark(enabled ? kPhaseCount : kPostCrawl); }
    void SetLocation(int row, const std::wstring& text) override {
        if (row != 0) return;
        if (text == UiText(330)) Mark(kSave);
        if (text == UiText(331)) Mark(kReports);
    }
    double Seconds(Phase phase) const { return m_marks[phase + 1] - m_marks[phase]; }

private:
    void Mark(int phase) { m_marks[phase] = m_clock.Seconds(); }

    CStopwatch m_clock;
    double m_marks[kPhaseCount + 1] = {};
};

// The rows of the missing-anchor report (a page and a fragment it lacks, as
// "page TAB fragment"), and the links behind them.
struct CMissingAnchors {
    std::set<std::string> rows;
    size_t links = 0;

    void Add(const CUrlRecord& r) {
        for (const std::wstring& entry : r.m_anchors) {
            const size_t split = entry.find(L"||LF||");
            if (split == std::wstring::npos) continue;
            ++links;
            rows.insert(WideToUtf8(r.m_uri) + "\t" + WideToUtf8(entry.substr(0, split)));
        }
    }
};

struct Options {
    std::string url;
    int threads = 50;
    int depth = 100;
    int retries = 1;
    int timeout = 10;
    int skipExternal = 1;
    std::string data;
    std::string caFile;
    std::string anchors;
};

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const char* value = argv[i + 1];
        if (name == "--url") {
            o.url = value;
        } else if (name == "--threads") {
            o.threads = std::atoi(value);
        } else if (name == "--depth") {
            o.depth = std::atoi(value);
        } else if (name == "--retries") {
            o.retries = std::atoi(value);
        } else if (name == "--timeout") {
            o.timeout = std::atoi(value);
        } else if (name == "--skip-external") {
            o.skipExternal = std::atoi(value);
        } else if (name == "--data") {
            o.data = value;
        } else if (name == "--ca-file") {
            o.caFile = value;
        } else if (name == "--anchors") {
            o.anchors = value;
        } else {
            return false;
        }
    }
    return argc % 2 == 1 && !o.url.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: crawl_bench --url URL [--threads N] [--depth D] [--retries R]\n"
                     "       [--timeout S] [--skip-external 0|1] [--data DIR] [--ca-file PEM]\n"
                     "       [--anchors FILE]\n");
        return 2;
    }
    if (options.data.empty()) {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/crawl-XXXXXX";
        if (!::mkdtemp(pattern.data())) return 1;
        options.data = pattern;
    }
    // A test CA for a site on loopback, trusted by this benchmark run only.
    if (!options.caFile.empty() && !SystemTrustStore().AddFile(options.caFile)) {
        std::fprintf(stderr, "crawl_bench: cannot read %s\n", options.caFile.c_str());
        return 1;
    }
    CAppState& state = g_appState;
    state.m_paths.m_dataFolder = Utf8ToWide(options.data) + L"/";
    state.m_paths.m_cookieFolder = state.m_paths.m_dataFolder + L"Cookies/";
    CreateFolder(state.m_paths.m_dataFolder);
    CreateFolder(state.m_paths.m_cookieFolder);
    LoadUiTextTable(LoadTextResource(kEnglishUiTextResource));
    // The reports judge lang values by the codes the program loads at start.
    state.LoadLanguageCodes();

    state.NewProject();
    CProjectSettings& project = state.m_project;
    project.m_name = L"Benchmark";
    project.m_uri = Utf8ToWide(options.url);
    project.m_threads = options.threads;
    project.m_maxDepth = options.depth;
    project.m_maxRetries = options.retries;
    project.m_timeout = options.timeout;
    project.m_skipExternal = options.skipExternal != 0;
    state.SaveProject();
    std::printf("%s\n", WideToUtf8(project.m_filePath).c_str());

    CPhaseTimingWindow window;
    const CStopwatch clock;
    size_t urls = 0;
    size_t pages = 0;
    size_t unanswered = 0;
    CMissingAnchors missing;
    double controllerCpu = 0;
    {
        CCrawlController controller(state, window);
        controller.SetThreadCount(project.m_threads);
        controller.ResetCrawl();
        controller.Start();
        controller.WaitForController();
        controllerCpu = controller.ControllerCpuSeconds();
        for (const CUrlRecord* r = state.m_records; r; r = r->m_next) {
            ++urls;
            // Given up without a response (external URLs left unfetched aside).
            if (r->m_statusCode == 0 && r->m_errorCount > 0)
                ++unanswered;
            if (!r->m_external && r->m_contentType.find(L"text/html") != std::wstring::npos) ++pages;
            missing.Add(*r);
        }
    }
    const double seconds = clock.Seconds();
    const double cpu = ProcessCpuSeconds();
    std::printf("controller_cpu_seconds=%.2f\n", controllerCpu);
    std::printf("post_crawl_seconds=%.3f save_seconds=%.3f reports_seconds=%.3f\n",
                window.Seconds(CPhaseTimingWindow::kPostCrawl),
                window.Seconds(CPhaseTimingWindow::kSave),
                window.Seconds(CPhaseTimingWindow::kReports));
    std::printf("cpu_seconds=%.2f cpu_ms_per_url=%.3f\n", cpu, urls ? cpu * 1000 / urls : 0.0);
    std::printf("no_response=%zu\n", unanswered);
    std::printf("urls=%zu pages=%zu seconds=%.2f urls_per_s=%.1f peak_rss_mb=%.1f\n", urls, pages,
                seconds, seconds > 0 ? urls / seconds : 0.0, PeakRssMb());
    std::printf("missing_anchor_rows=%zu missing_anchor_links=%zu\n", missing.rows.size(),
                missing.links);
    if (!options.anchors.empty()) {
        FILE* out = std::fopen(options.anchors.c_str(), "w");
        if (!out) return 1;
        for (const std::string& row : missing.rows) std::fprintf(out, "%s\n", row.c_str());
        std::fclose(out);
    }
    return 0;
}
