// The main window's side of the commands: message boxes, dialogs and windows
// that the command dispatcher asks for.
#include <wx/msgdlg.h>

#include "core/app_state.h"
#include "core/link_target.h"
#include "core/update_offer.h"
#include "crawler/work_dlg.h"
#include "explorer/export_prompts_dlg.h"
#include "explorer/grid_dlg.h"
#include "pages/command_dispatcher.h"
#include "pages/details_page.h"
#include "pages/list_pages.h"
#include "platform/shell_open.h"
#include "ui/edit_array_dlg.h"
#include "ui/edit_website_dlg.h"
#include "ui/main_dlg.h"
#include "ui/min_max_default_dlg.h"
#include "ui/user_agent_dlg.h"

// Hands the already cancelled navigation to RunNavigation together with the browser's current base
// URL and this window, whose IMainWindow methods the resulting command calls back to show pages,
// boxes and dialogs.
void CMainDlg::OnBeforeNavigate2(const std::wstring& url) {
    RunNavigation(g_appState, url, m_browserControl.GetBaseUrl().ToStdWstring(), *this);
}

void CMainDlg::EnablePageButton(PageButton button, bool enabled) {
    // PageButtonControl may give null for a button with no control of its own; such a request
    // changes nothing.
    if (CStaticMenu* menu = PageButtonControl(button)) {
        menu->Enable(enabled);
    }
}

void CMainDlg::ShowInformation(const std::wstring& text, const std::wstring& caption) {
    wxMessageBox(text, caption, wxOK | wxICON_INFORMATION, this);
}

bool CMainDlg::AskYesNo(const std::wstring& text, const std::wstring& caption) {
    // Only the Yes button counts as consent; any other way of closing the box gives false.
    return wxMessageBox(text, caption, wxYES_NO | wxICON_QUESTION, this) == wxYES;
}

void CMainDlg::ShowError(const std::wstring& text, const std::wstring& caption) {
    wxMessageBox(text, caption, wxOK | wxICON_ERROR, this);
}

void CMainDlg::OpenInBrowser(const std::wstring& url) { OpenInDefaultBrowser(url); }

std::optional<std::wstring> CMainDlg::AskSavePath(const std::wstring& defaultName,
                                                  const std::wstring& filter,
                                                  const std::wstring& extension) {
    // The request takes the extension before the filter, while this method receives the filter
    // first, so the two are swapped here on purpose.
    return ChooseExportFile(this, CExportFileRequest{defaultName, extension, filter});
}

void CMainDlg::OpenWithDesktop(const std::wstring& path) { ShellOpen(path); }

bool CMainDlg::RunCrawlWindow() { return RunWorkDlg(this); }

void CMainDlg::RunExplorer() { RunGridDlg(this); }

bool CMainDlg::RunWebsiteEditor(std::wstring& designation, std::wstring& location) {
    return RunEditWebsite(this, designation, location);
}

bool CMainDlg::RunListEditor(ListEditMode mode) { return RunEditArray(this, mode); }

std::optional<int> CMainDlg::RunValueEditor(const std::wstring& title, const std::wstring& label,
                                            int value, int minimum, int maximum,
                                            int defaultValue) {
    return RunMinMaxDefault(this, title, label, value, minimum, maximum, defaultValue);
}

bool CMainDlg::RunUserAgentDialog(std::wstring& userAgent) {
    return RunUserAgentDlg(this, userAgent);
}

void CMainDlg::ShowWebsiteDetails(const std::wstring& projectPath) {
    // Only the websites, reports and explorer buttons are enabled before the details page is
    // shown; the sitemap and info buttons keep their state.
    for (PageButton button : {PageButton::kWebsites, PageButton::kReports, PageButton::kExplorer}) {
        EnablePageButton(button, true);
    }
    g_appState.ShowHtml(BuildWebsiteDetailsPage(projectPath));
}

int CMainDlg::CheckForUpdate() { return CheckForUpdateNow(this); }

// The leading :: picks the free functions of the same name over these members, which would
// otherwise call themselves without end.
void CMainDlg::ShowWebsitesPage() { ::ShowWebsitesPage(g_appState, *this); }
void CMainDlg::ShowReportsPage() { ::ShowReportsPage(g_appState, *this); }
void CMainDlg::ShowExplorerPage() { ::ShowExplorerPage(g_appState, *this); }
void CMainDlg::ShowSitemapPage() { ::ShowSitemapPage(g_appState, *this); }

// As above, :: selects the free function; the project file and this window go to it with the
// shared application state.
void CMainDlg::ShowProjectReport(const std::wstring& projectFile) {
    ::ShowProjectReport(g_appState, projectFile, *this);
}
