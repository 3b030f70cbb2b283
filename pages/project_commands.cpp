/*
 * Carries out the commands on the current project for the details and report pages, each ending on
 * a page shown through IMainWindow. RunCurrentProjectCommand first checks that a project is loaded
 * and its file still exists. It then routes numeric settings through the kValueSettings table and
 * every other command through a switch. Edits change CAppState's m_project in place and go through
 * SaveAndShowDetails, which checks the file again before saving and reloads the details page.
 * Crawl commands reload the project from its file when the crawl is cancelled.
 */
#include "pages/project_commands.h"

#include <algorithm>

#include "core/app_state.h"
#include "core/text_functions.h"
#include "core/ui_text.h"
#include "pages/edit_website_model.h"
#include "pages/list_pages.h"
#include "pages/main_window_ops.h"
#include "platform/folders.h"
#include "reports/report_build.h"

namespace {

// A numeric setting that the value editor edits.
struct CValueSetting {
    CommandId m_id;
    // The UI text numbers of the editor's title and label.
    int m_title;
    int m_label;
    // The int member of CProjectSettings that this row reads and writes, so one EditValue serves
    // every row.
    int CProjectSettings::*m_member;
    // The inclusive range is passed to the editor and reused for clamping; m_default is what the
    // editor offers as its default.
    int m_minimum;
    int m_maximum;
    int m_default;
};

// Looked up by CommandId before the switch, so an id listed here never reaches it; e.g.
// kEditThreads edits m_threads within 1 to 50, with 20 as the default.
constexpr CValueSetting kValueSettings[] = {
    {CommandId::kEditThreads, 256, 257, &CProjectSettings::m_threads, 1, 50, 20},
    {CommandId::kEditTimeout, 287, 288, &CProjectSettings::m_timeout, 1, 120, 10},
    {CommandId::kEditRetries, 258, 259, &CProjectSettings::m_maxRetries, 0, 10, 1},
    {CommandId::kEditDepth, 260, 261, &CProjectSettings::m_maxDepth, 0, 500, 100},
    {CommandId::kEditMaxTitle, 262, 263, &CProjectSettings::m_maxTitle, 1, 255, 70},
    {CommandId::kEditMaxDesc, 264, 265, &CProjectSettings::m_maxDesc, 1, 1000, 320},
};

// Saves an edit and shows the details page again; a project file that has
// vanished meanwhile is not written anew.
void SaveAndShowDetails(CAppState& state, IMainWindow& window) {
    // A copy, so the path stays fixed while ShowWebsiteDetails loads the project again.
    const std::wstring path = state.m_project.m_filePath;
    if (!IsProjectFileThere(state, path, window)) return;
    state.SaveProject();
    window.ShowWebsiteDetails(path);
}

void EditValue(CAppState& state, const CValueSetting& setting, IMainWindow& window) {
    // A reference into the current project: the editor opens on its present value, and the
    // confirmed value is written straight back.
    int& member = state.m_project.*setting.m_member;
    const std::optional<int> value =
        window.RunValueEditor(UiText(setting.m_title), UiText(setting.m_label), member,
                              setting.m_minimum, setting.m_maximum, setting.m_default);
    if (!value) return;
    // Clamped again although the editor returns a value within range, so this path stores no
    // out-of-range number; e.g. 60 threads becomes 50.
    member = std::clamp(*value, setting.m_minimum, setting.m_maximum);
    SaveAndShowDetails(state, window);
}

void EditDetails(CAppState& state, IMainWindow& window) {
    CProjectSettings& project = state.m_project;
    std::wstring designation = project.m_name;
    std::wstring location = project.m_uri;
    if (!window.RunWebsiteEditor(designation, location)) return;
    // On a false result an information box built by AddressKeptMessage is shown; saving and the
    // details page follow either way.
    if (!TakeWebsiteValues(project, {designation, location})) {
        window.ShowInformation(AddressKeptMessage(location), UiText(108));
    }
    SaveAndShowDetails(state, window);
}

void EditList(CAppState& state, ListEditMode mode, IMainWindow& window) {
    // Nothing is saved when the list editor is cancelled.
    if (window.RunListEditor(mode)) SaveAndShowDetails(state, window);
}

void EditUserAgent(CAppState& state, IMainWindow& window) {
    std::wstring userAgent = state.m_project.m_userAgent;
    // The dialog edits a local copy; the project changes only on confirmation.
    if (!window.RunUserAgentDialog(userAgent)) return;
    state.m_project.m_userAgent = userAgent;
    SaveAndShowDetails(state, window);
}

// Runs the crawl window from a details or report page; a cancelled crawl has
// reset the current project, which is read back from its file.
bool RunCrawlAgain(CAppState& state, const std::wstring& path, IMainWindow& window) {
    if (window.RunCrawlWindow()) return true;
    state.LoadProject(path);
    return false;
}

void RebuildReports(CAppState& state, IMainWindow& window) {
    // Without a readable result the old reports stay as they are.
    if (state.LoadResults()) state.BuildReports();
    // The reports page is shown whether or not the rebuild took place.
    ShowReportsPage(state, window);
}

}  // namespace

bool IsProjectFileThere(CAppState& state, const std::wstring& path, IMainWindow& window) {
    // A missing file switches to the Websites page, so the caller must stop without touching the
    // project.
    if (FileExists(path)) return true;
    ShowWebsitesPage(state, window);
    return false;
}

void RunCurrentProjectCommand(CAppState& state, const CCommandDef& command, IMainWindow& window) {
    // A copy: the commands load and reset the project.
    const std::wstring path = state.m_project.m_filePath;
    // An empty path means no project is loaded, and nothing is shown; a vanished file switches to
    // the Websites page inside IsProjectFileThere.
    if (path.empty() || !IsProjectFileThere(state, path, window)) return;
    CProjectSettings& project = state.m_project;
    // The value table is checked before the switch; returning a void call ends the command in one
    // statement.
    for (const CValueSetting& setting : kValueSettings) {
        if (setting.m_id == command.m_id) return EditValue(state, setting, window);
    }
    switch (command.m_id) {
        case CommandId::kEditDetails:
            return EditDetails(state, window);
        case CommandId::kRunDetails:
            // After a finished crawl the report is shown; after a cancelled one the project has
            // been read back and the details page is shown instead.
            if (RunCrawlAgain(state, path, window)) return ShowProjectReport(state, path, window);
            return window.ShowWebsiteDetails(path);
        case CommandId::kReportDetails:
            return ShowProjectReport(state, path, window);
        case CommandId::kToggleHttpAndHttps:
            // Flipped in memory, then saved, and the details page is redrawn.
            project.m_httpAndHttps = !project.m_httpAndHttps;
            return SaveAndShowDetails(state, window);
        case CommandId::kToggleSkipExternal:
            project.m_skipExternal = !project.m_skipExternal;
            return SaveAndShowDetails(state, window);
        case CommandId::kEditIncludes:
            return EditList(state, kEditIncludes, window);
        case CommandId::kEditExcludes:
            return EditList(state, kEditExcludes, window);
        case CommandId::kEditBlacklist:
            return EditList(state, kEditBlacklist, window);
        case CommandId::kEditHomePageNames:
            return EditList(state, kEditHomePageNames, window);
        case CommandId::kEditUserAgent:
            return EditUserAgent(state, window);
        case CommandId::kRunReport:
            // Unlike kRunDetails, the report is shown whether the crawl finished or was cancelled,
            // so the result is not used.
            RunCrawlAgain(state, path, window);
            return ShowProjectReport(state, path, window);
        case CommandId::kOpenGrid:
            return window.RunExplorer();
        case CommandId::kSitemap:
            // The result of LoadResults is not used, and SaveSitemapTxt runs either way.
            state.LoadResults();
            state.SaveSitemapTxt(window);
            return;
        case CommandId::kShowReport:
            state.ShowProjectFile(kOverviewSuffix);
            return;
        case CommandId::kShowCheckReport:
            // The command row's m_check selects the report check whose file suffix names the file
            // to open.
            state.ShowProjectFile(GetReportCheck(command.m_check).m_fileSuffix);
            return;
        case CommandId::kRebuildReport:
            return RebuildReports(state, window);
        // Ids that belong to no project command do nothing.
        default:
            return;
    }
}
