// Crawls a site to the end through the crawl window (run it under a display,
// e.g. xvfb-run) and prints one line of figures, the same as crawl_bench's,
// plus how long the UI thread was kept from its events at most.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/timer.h>

#include "bench/bench_util.h"
#include "core/app_state.h"
#include "core/template_loader.h"
#include "core/ui_text.h"
#include "crawler/work_dlg.h"
#include "platform/folders.h"
#include "platform/unicode.h"
#include "ui/static_menu.h"
#include "ui/ui_fonts.h"
#include "ui/ui_resources.h"

namespace {

// The application object that wxEntryStart needs. OnInit only returns true, so CallOnInit succeeds
// and main builds the dialog itself.
class CBenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// Sets up the state the main window would: folders, texts, fonts, icons.
void PrepareState(const std::string& data, CUiWindowResources& resources) {
    // Fills the global state that the crawl dialog reads. main calls this after wxEntryStart and
    // before making the dialog.
    CAppState& state = g_appState;
    state.m_paths.m_programFolder = Utf8ToWide(QUILLMERE_SOURCE_DIR) + L"/";
    state.m_paths.m_dataFolder = Utf8ToWide(data) + L"/";
    state.m_paths.m_cookieFolder = state.m_paths.m_dataFolder + L"Cookies/";
    state.m_paths.m_configFile = state.m_paths.m_dataFolder + L"config.ini";
    CreateFolder(state.m_paths.m_dataFolder);
    CreateFolder(state.m_paths.m_cookieFolder);
    LoadUiTextTable(LoadTextResource(kEnglishUiTextResource));
    state.LoadLanguageCodes();
    CreateSharedFonts(resources);
    // The small-icon list gets two blank 16 by 16 bitmaps of depth 32.
    resources.m_smallIcons.Create(16, 16, false, 0);
    for (int i = 0; i < 2; ++i)
        resources.m_smallIcons.Add(wxBitmap(16, 16, 32));
    // The state keeps only a pointer, and main owns resources on its stack. main declares it
    // before the dialog's scope, so it outlives the dialog.
    state.m_ui.m_windowResources = &resources;
}

}  // namespace

// Defines the wxApp factory without a main of its own. The main below calls wxEntryStart and
// wxEntryCleanup itself.
wxIMPLEMENT_APP_NO_MAIN(CBenchApp);

int main(int argc, char** argv) {
    // URL and THREADS are required. If DATA is missing or empty, a new temporary folder is made.
    if (argc < 3) {
        std::fprintf(stderr, "usage: crawl_window_bench URL THREADS [DATA]\n");
        return 2;
    }
    std::string data = argc > 3 ? argv[3] : "";
    if (data.empty()) {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/crawlw-XXXXXX";
        // mkdtemp overwrites the XXXXXX in place, so afterwards pattern names the folder it
        // created.
        if (!::mkdtemp(pattern.data()))
            return 1;
        data = pattern;
    }
    // Only the program name is passed to wx, so the URL and thread count are not read as toolkit
    // options.
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv)) {
        std::fputs("no display\n", stderr);
        return 1;
    }
    wxTheApp->CallOnInit();
    // SetActiveTarget returns the previous target, which is deleted here. From then on, log
    // messages go to standard error.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    CUiWindowResources resources;
    PrepareState(data, resources);
    CProjectSettings& project = g_appState.m_project;
    g_appState.NewProject();
    project.m_name = L"Benchmark";
    project.m_uri = Utf8ToWide(argv[1]);
    // THREADS is read with atoi, so text that is not a number becomes 0 threads.
    project.m_threads = std::atoi(argv[2]);
    project.m_maxDepth = 100;
    project.m_maxRetries = 1;
    project.m_timeout = 10;
    project.m_skipExternal = true;
    g_appState.SaveProject();

    size_t urls = 0;
    double seconds = 0;
    long maxGapMs = 0;
    {
        // Activating this loop lets loop.Exit in the timer end the Run below.
        wxEventLoop loop;
        wxEventLoopActivator active(&loop);
        auto* dialog = new CWorkDlg(nullptr);
        dialog->Show();
        const CStopwatch clock;
        // A 10 ms timer: the largest gap between its ticks is how long the UI
        // thread was kept from its events.
        wxLongLong last = wxGetLocalTimeMillis();
        wxTimer ticker;
        // Each tick records the gap since the last tick. The crawl counts as over once the OK
        // button is enabled again and the controller has stopped. Only then is the time read and
        // the records counted, before the loop is left.
        ticker.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            const wxLongLong now = wxGetLocalTimeMillis();
            maxGapMs = std::max(maxGapMs, static_cast<long>((now - last).GetValue()));
            last = now;
            if (dialog->OkButton().IsEnabled() && !dialog->Controller().IsControllerRunning()) {
                seconds = clock.Seconds();
                for (const CUrlRecord* r = g_appState.m_records; r; r = r->m_next)
                    ++urls;
                loop.Exit();
            }
        });
        ticker.Start(10);
        // CallAfter delays the start click until the loop runs, so the clock and ticker are
        // already going when the crawl begins. The click travels the dialog's event path as a real
        // button press would.
        dialog->CallAfter([dialog] {
            wxCommandEvent start(wxEVT_BUTTON, kIdStartButton);
            dialog->ProcessWindowEvent(start);
        });
        loop.Run();
        ticker.Stop();
        // Destroy only schedules deletion. Processing pending events and one idle pass let it
        // finish before wxEntryCleanup.
        dialog->Destroy();
        wxTheApp->ProcessPendingEvents();
        loop.ProcessIdle();
    }
    std::printf("urls=%zu seconds=%.2f urls_per_s=%.1f max_ui_gap_ms=%ld peak_rss_mb=%.1f\n", urls,
                seconds, seconds > 0 ? urls / seconds : 0.0, maxGapMs, PeakRssMb());
    wxEntryCleanup();
    return 0;
}
