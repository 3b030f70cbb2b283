/*
 * Checks that the application does not wait on a named pipe placed where one of its files is
 * expected. Each case makes a fresh documents folder with the data folder inside it, creates a
 * FIFO there under one file name, points a new CAppState at that folder and runs one load through
 * LoadsWithoutWaiting, which the test expects to return true. The cases cover the result file, the
 * project file, the settings file, the HTML report and the user-folders file read when finding the
 * documents folder, and each expects what a missing file would give.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>

#include "core/app_state.h"
#include "core/page_display.h"
#include "platform/folders.h"
#include "platform/unicode.h"
#include "tests/loads_without_waiting.h"
#include "tests/scoped_environment.h"
#include "tests/test_folder.h"

namespace {

// Stands in for the browser view so the report case can see what was shown; it keeps only the last
// page passed to DisplayPage.
class CPageRecorder : public IPageDisplay {
public:
    void DisplayPage(const std::wstring& html) override { m_page = html; }
    std::wstring m_page;
};

// A pipe (or any file that is no regular file) named like one of the program's
// files is not read: the load goes on as for a missing file.
TEST(SpecialFileLoadTest, APipeInPlaceOfAFileIsNotRead) {
    struct Case {
        const char* name;
        std::wstring file;  // beside the project file p.vynq in the data folder
        // Each case gets the test folder's path, which ends in a separator, and runs one load
        // while the pipe is in place.
        std::function<void(CAppState&, const std::wstring& documents)> load;
    };
    const Case cases[] = {
        {"result file", L"p.vynq.root",
         [](CAppState& state, const std::wstring& documents) {
             const std::wstring folder = documents + L"Torvix Quillmere/";
             state.LoadProject(folder + L"p.vynq");
             EXPECT_FALSE(state.LoadResults());
         }},
        {"project file", L"p.vynq",
         [](CAppState& state, const std::wstring& documents) {
             const std::wstring folder = documents + L"Torvix Quillmere/";
             state.LoadProject(folder + L"p.vynq");
             // With the project file unread, the case expects the defaults: 20 threads and
             // http-and-https off.
             EXPECT_EQ(state.m_project.m_threads, 20);
             EXPECT_FALSE(state.m_project.m_httpAndHttps);  // the read default
         }},
        {"settings file", L"config.ini",
         [](CAppState& state, const std::wstring& documents) {
             ASSERT_TRUE(state.InitializeFrom(L"/opt/app/quillmere", documents));
             EXPECT_TRUE(state.m_autoUpdate);
         }},
        {"report file", L"p.vynq.report.html",
         [](CAppState& state, const std::wstring& documents) {
             const std::wstring folder = documents + L"Torvix Quillmere/";
             CPageRecorder page;
             // The recorder is set just before the load and cleared after it, so the state does
             // not keep a pointer to this local once it goes out of scope.
             state.m_ui.m_browser = &page;
             state.LoadProject(folder + L"p.vynq");
             EXPECT_FALSE(state.ShowProjectFile(L".report.html"));
             EXPECT_NE(page.m_page.find(L"ERROR: CANNOT LOAD FILE:"), std::wstring::npos);
             state.m_ui.m_browser = nullptr;
         }},
        // Read at start-up for the documents folder, before any window shows.
        {"user folders file", L"user-dirs.dirs",
         [](CAppState&, const std::wstring& documents) {
             // The trailing separator is dropped to form HOME, and XDG_CONFIG_HOME points at the
             // data folder so that its user-dirs.dirs is the pipe; the expected answer is then
             // HOME/Documents.
             const std::string home = WideToUtf8(documents.substr(0, documents.size() - 1));
             ScopedEnvironment environment;
             environment.Set("HOME", home.c_str());
             environment.Set("XDG_CONFIG_HOME", (home + "/Torvix Quillmere").c_str());
             EXPECT_EQ(DocumentsFolder(), documents + L"Documents");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder documents;
        const std::wstring folder = documents.Path() + L"Torvix Quillmere/";
        // The data folder must exist before mkfifo can create the pipe inside it.
        ASSERT_EQ(::mkdir(WideToUtf8(folder).c_str(), 0755), 0);
        const std::string pipe = WideToUtf8(folder + c.file);
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
        CAppState state;
        state.m_paths.m_dataFolder = folder;
        EXPECT_TRUE(LoadsWithoutWaiting(pipe, [&] { c.load(state, documents.Path()); }));
    }
}

}  // namespace
