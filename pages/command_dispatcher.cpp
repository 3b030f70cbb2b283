/*
 * Runs the commands and navigations of the main window's pages against the application state.
 * RunNavigation classifies a clicked address, then either runs a command or opens an outside
 * address in the browser. RunCommand checks a project index against the project file list and
 * passes a project command, with that file's path, to the project handlers. It runs other commands
 * directly or hands them to RunCurrentProjectCommand. Most handlers change state, write it to the
 * configuration or project files, and then redraw a page through the window.
 */
#include "pages/command_dispatcher.h"

#include <vector>

#include "core/app_state.h"
#include "core/result_file.h"
#include "core/text_functions.h"
#include "core/ui_text.h"
#include "core/update_offer.h"
#include "pages/list_pages.h"
#include "pages/main_window_ops.h"
#include "pages/navigation.h"
#include "pages/project_commands.h"
#include "platform/folders.h"
#include "platform/ini.h"
#include "platform/safe_file.h"
#include "reports/report_build.h"

namespace {

void CheckForUpdate(IMainWindow& window) {
    // A nonzero result is the UI text shown; zero shows nothing.
    if (const int text = window.CheckForUpdate()) {
        window.ShowInformation(UiText(text), UiText(kUpdateCheckCaption));
    }
}

void ToggleAutoUpdate(CAppState& state, IMainWindow& window) {
    // The setting flips in memory and is written to the configuration file as "1" or "0" before
    // the info page is redrawn.
    state.m_autoUpdate = !state.m_autoUpdate;
    IniWriteString(L"CONFIG", L"AUTOUPDATE", state.m_autoUpdate ? L"1" : L"0",
                   state.m_paths.m_configFile);
    window.ShowInfoPage();
}

// The new language takes effect at the next start; the running program keeps
// its texts.
void SwitchLanguage(CAppState& state, IMainWindow& window) {
    CAppPaths& paths = state.m_paths;
    // Only two languages alternate: any name other than English switches to English.
    const bool toGerman = paths.m_languageName == L"English";
    paths.m_languageName = toGerman ? L"Deutsch (German)" : L"English";
    IniWriteString(L"CONFIG", L"LANGFILE", toGerman ? L"deutsch.lang" : L"english.lang",
                   paths.m_configFile);
    window.ShowInformation(UiText(59), UiText(60));
    window.ShowInfoPage();
}

void AddWebsite(CAppState& state, IMainWindow& window) {
    std::wstring designation = UiText(70);
    std::wstring location = L"https://";
    // A cancelled editor leaves the state untouched.
    if (!window.RunWebsiteEditor(designation, location)) return;
    state.NewProject();
    CProjectSettings& project = state.m_project;
    // A project file that could not be created is not written in another form.
    if (project.m_filePath.empty() || !FileExists(project.m_filePath)) {
        ShowFileError(window, project.m_filePath);
        return;
    }
    project.m_name = designation;
    // The address is stored as CanonicalizeUrl returns it, not as typed.
    project.m_uri = CanonicalizeUrl(location);
    state.SaveProject();
    ShowWebsitesPage(state, window);
}

// Every file a project owns besides its project file.
std::vector<std::wstring> ProjectFileSuffixes() {
    std::vector<std::wstring> suffixes = {kResultFileSuffix, kOverviewSuffix};
    for (const CReportCheckDef& check : ReportChecks()) suffixes.emplace_back(check.m_fileSuffix);
    return suffixes;
}

void DeleteWebsite(CAppState& state, const std::wstring& path, IMainWindow& window) {
    // Loaded first, so that the question can show the project's name and address.
    state.LoadProject(path);
    const CProjectSettings& project = state.m_project;
    const std::wstring question =
        UiText(118) + L"\n\n" + project.m_name + L"\n" + project.m_uri;
    if (!window.AskYesNo(question, UiText(119))) return;
    // A project file that stays must keep its result and reports.
    if (!DeleteFileIfPresent(path)) {
        ShowFileError(window, path);
        return;
    }
    std::wstring failed;
    // files gathers the project file and every suffixed file for the temporary-file cleanup below.
    std::vector<std::wstring> files = {path};
    for (const std::wstring& suffix : ProjectFileSuffixes()) {
        files.push_back(path + suffix);
        // A failed deletion is collected, one path per line, and the remaining files are still
        // tried; all failures show in one error.
        if (!DeleteFileIfPresent(path + suffix)) {
            failed += (failed.empty() ? L"" : L"\n") + path + suffix;
        }
    }
    // Saves of these files that were killed midway left their temporary files.
    RemoveStaleTemporaryFiles(files);
    if (!failed.empty()) ShowFileError(window, failed);
    ShowWebsitesPage(state, window);
}

// The commands that carry a project index.
void RunProjectCommand(CAppState& state, CommandId id, const std::wstring& path,
                       IMainWindow& window) {
    switch (id) {
        case CommandId::kEditWebsite:
            window.ShowWebsiteDetails(path);
            break;
        case CommandId::kRunWebsite:
            state.LoadProject(path);
            // The report opens only when the crawl window returns true.
            if (window.RunCrawlWindow()) ShowProjectReport(state, path, window);
            break;
        case CommandId::kDeleteWebsite:
            DeleteWebsite(state, path, window);
            break;
        case CommandId::kReportWebsite:
            ShowProjectReport(state, path, window);
            break;
        case CommandId::kOpenGridOf:
            state.LoadProject(path);
            window.RunExplorer();
            break;
        case CommandId::kSitemapXmlOf:
        case CommandId::kSitemapTxtOf:
            // Both sitemap forms load the project and then its results before saving.
            state.LoadProject(path);
            state.LoadResults();
            if (id == CommandId::kSitemapXmlOf) {
                state.SaveSitemapXml(window);
            } else {
                state.SaveSitemapTxt(window);
            }
            break;
        default:
            break;
    }
}

}  // namespace

void RunNavigation(CAppState& state, const std::wstring& url, const std::wstring& pageBaseUrl,
                   IMainWindow& window) {
    const CNavigation navigation =
        ClassifyNavigation(url, pageBaseUrl, state.m_projectFiles.size());
    if (navigation.m_kind == NavigationKind::kCommand) {
        RunCommand(state, *navigation.m_command, navigation.m_projectIndex, window);
    } else if (navigation.m_kind == NavigationKind::kOutsideAddress) {
        // Navigations of any other kind do nothing here.
        window.OpenInBrowser(url);
    }
}

void RunCommand(CAppState& state, const CCommandDef& command, int projectIndex,
                IMainWindow& window) {
    if (command.TakesProjectIndex()) {
        // A negative index, or one past the list, runs nothing.
        if (projectIndex < 0 || static_cast<size_t>(projectIndex) >= state.m_projectFiles.size()) {
            return;
        }
        // A copy: the commands rebuild the project list.
        const std::wstring path = state.m_projectFiles[projectIndex];
        // The command runs only when IsProjectFileThere confirms the file.
        if (IsProjectFileThere(state, path, window)) {
            RunProjectCommand(state, command.m_id, path, window);
        }
        return;
    }
    switch (command.m_id) {
        case CommandId::kCheckUpdate:
            CheckForUpdate(window);
            break;
        case CommandId::kAutoUpdate:
            ToggleAutoUpdate(state, window);
            break;
        case CommandId::kLanguage:
            SwitchLanguage(state, window);
            break;
        case CommandId::kAddWebsite:
            AddWebsite(state, window);
            break;
        // Closing details redraws the websites page; closing a report redraws the reports page.
        case CommandId::kCloseDetails:
            ShowWebsitesPage(state, window);
            break;
        case CommandId::kCloseReport:
            ShowReportsPage(state, window);
            break;
        default:
            // Any other command falls through to RunCurrentProjectCommand.
            RunCurrentProjectCommand(state, command, window);
            break;
    }
}
