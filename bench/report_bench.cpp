// Builds the report files headless, as the program does after start-up: for
// an existing project, or for a synthetic crawl written as a project and
// result file first.
//
//   report_bench --project PATH [--language en|de] [--per-check] [--load-only]
//   report_bench --synthetic N [--data DIR] [--language en|de] [--per-check] [--load-only]
//   report_bench --hostile KIND [N] [--data DIR] [--language en|de] [--per-check] [--load-only]

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include "bench/bench_util.h"
#include "bench/heap_peak.h"
#include "bench/report_sites.h"
#include "core/app_state.h"
#include "platform/text_file.h"
#include "platform/unicode.h"
#include "reports/report_check.h"

namespace {

constexpr size_t kDefaultRecords = 100000;
constexpr size_t kDefaultHostilePages = 5000;

// Writes the synthetic project and a result file of the records that
// insertRecords puts into the list; the project path.
std::wstring WriteSyntheticProject(CAppState& state,
                                   const std::function<void(CAppState&)>& insertRecords,
                                   const std::wstring& name, const std::string& folder) {
    const std::wstring project = Utf8ToWide(folder) + L"/synthetic.vynq";
    WriteFileBytes(project, "\xFF\xFE");  // a Unicode project file, as new projects start
    state.ResetProject();
    state.m_project.m_filePath = project;
    state.m_project.m_name = name;
    state.m_project.m_uri = L"https://www.shop.test/";
    insertRecords(state);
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

double Mb(size_t bytes) {
    return static_cast<double>(bytes) / (1 << 20);
}

// Loads the project's result file and, unless told not to, builds its
// reports. The heap figures count every allocation (heap_peak.cpp): the peak
// of the load, what the loaded records hold, and the peak of the build with
// the records in it.
int BuildFor(CAppState& state, const std::wstring& project, bool perCheck, bool isLoadOnly) {
    ResetHeapPeak();
    state.LoadProject(project);
    const CStopwatch load;
    if (!state.LoadResults()) {
        std::fprintf(stderr, "cannot read the result file of %s\n", WideToUtf8(project).c_str());
        return 1;
    }
    const double loadSeconds = load.Seconds();
    size_t records = 0;
    for (const CUrlRecord* r = state.m_records; r; r = r->m_next) ++records;
    std::printf("load_seconds=%.3f records=%zu load_heap_peak_mb=%.1f records_heap_mb=%.1f\n",
                loadSeconds, records, Mb(HeapPeakBytes()), Mb(HeapBytesInUse()));
    if (isLoadOnly) {
        std::printf("peak_rss_mb=%.1f\n", PeakRssMb());
        return 0;
    }
    ResetHeapPeak();
    const CStopwatch build;
    const bool built = state.BuildReports();
    const double buildSeconds = build.Seconds();
    std::printf("build_seconds=%.3f build_heap_peak_mb=%.1f peak_rss_mb=%.1f\n", buildSeconds,
                Mb(HeapPeakBytes()), PeakRssMb());
    std::printf("reports=%s.report.html\n", WideToUtf8(project).c_str());
    if (perCheck) PrintCheckTimes(state);
    if (!built) std::fprintf(stderr, "a report file could not be written\n");
    return built ? 0 : 1;
}

[[noreturn]] void Usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s --project PATH | --synthetic N | --hostile KIND [N]"
                 " [--data DIR] [--language en|de] [--per-check] [--load-only]\nKIND:",
                 program);
    for (const char* kind : HostileSiteKinds()) {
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
    bool isLoadOnly = false;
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
            const std::span<const char* const> kinds = HostileSiteKinds();
            if (std::find(kinds.begin(), kinds.end(), o.hostile) == kinds.end()) {
                Usage(argv[0]);
            }
            o.count = countAfter(i, kDefaultHostilePages);
        } else if (std::strcmp(argv[i], "--per-check") == 0) {
            o.perCheck = true;
        } else if (std::strcmp(argv[i], "--load-only") == 0) {
            o.isLoadOnly = true;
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
    if (!o.project.empty()) {
        return BuildFor(state, Utf8ToWide(o.project), o.perCheck, o.isLoadOnly);
    }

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
    const std::wstring kind = o.hostile.empty() ? L"Synthetic shop" : Utf8ToWide(o.hostile);
    const std::wstring name = kind + L" (" + std::to_wstring(o.count) + L")";
    const auto insertRecords = [&o](CAppState& into) {
        if (o.hostile.empty()) {
            InsertSyntheticShop(into, o.count);
        } else {
            InsertHostileSite(into, o.hostile, o.count);
        }
    };
    const int result = BuildFor(state, WriteSyntheticProject(state, insertRecords, name, o.data),
                                o.perCheck, o.isLoadOnly);
    state.FreeRecords();
    if (isTemporary) std::filesystem::remove_all(o.data, error);
    return result;
}
