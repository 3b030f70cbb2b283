// Crawls a site headless to the end (post-crawl pass, result file, reports) and
// prints the project path and one line of figures.
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "bench/bench_util.h"
#include "core/app_state.h"
#include "core/template_loader.h"
#include "core/ui_text.h"
#include "crawler/crawl_controller.h"
#include "platform/folders.h"
#include "platform/unicode.h"

namespace {

struct Options {
    std::string url;
    int threads = 50;
    int depth = 100;
    int retries = 1;
    int timeout = 10;
    int skipExternal = 1;
    std::string data;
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
                     "       [--timeout S] [--skip-external 0|1] [--data DIR]\n");
        return 2;
    }
    if (options.data.empty()) {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/crawl-XXXXXX";
        if (!::mkdtemp(pattern.data())) return 1;
        options.data = pattern;
    }
    CAppState& state = g_appState;
    state.m_paths.m_dataFolder = Utf8ToWide(options.data) + L"/";
    state.m_paths.m_cookieFolder = state.m_paths.m_dataFolder + L"Cookies/";
    CreateFolder(state.m_paths.m_dataFolder);
    CreateFolder(state.m_paths.m_cookieFolder);
    LoadUiTextTable(LoadTextResource(kEnglishUiTextResource));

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

    CNullCrawlWindow window;
    const CStopwatch clock;
    size_t urls = 0;
    size_t pages = 0;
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
            if (!r->m_external && r->m_contentType.find(L"text/html") != std::wstring::npos) ++pages;
        }
    }
    const double seconds = clock.Seconds();
    std::printf("controller_cpu_seconds=%.2f\n", controllerCpu);
    std::printf("urls=%zu pages=%zu seconds=%.2f urls_per_s=%.1f peak_rss_mb=%.1f\n", urls, pages,
                seconds, seconds > 0 ? urls / seconds : 0.0, PeakRssMb());
    return 0;
}
