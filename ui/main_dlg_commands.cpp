// The main window's side of the commands: message boxes, dialogs and windows
// that the command dispatcher asks for.
#include <wx/msgdlg.h>

#include "core/app_state.h"
#include "crawler/work_dlg.h"
#include "explorer/export_prompts_dlg.h"
#include "explorer/grid_dlg.h"
#include "pages/command_dispatcher.h"
#include "pages/list_pages.h"
#include "platform/shell_open.h"
#include "ui/main_dlg.h"

void CMainDlg::OnBeforeNavigate2(const std::wstring& url) {
    RunNavigation(g_appState, url, m_browserControl.GetBaseUrl().ToStdWstring(), *this);
}

void CMainDlg::EnablePageButton(PageButton button, bool enabled) {
    if (CStaticMenu* menu = PageButtonControl(button)) {
        menu->Enable(enabled);
    }
}

void CMainDlg::ShowInformation(const std::wstring& text, const std::wstring& caption) {
    wxMessageBox(text, caption, wxOK | wxICON_INFORMATION, this);
}

bool CMainDlg::AskYesNo(const std::wstring& text, const std::wstring& caption) {
    return wxMessageBox(text, caption, wxYES_NO | wxICON_QUESTION, this) == wxYES;
}

void CMainDlg::ShowError(const std::wstring& text, const std::wstring& caption) {
    wxMessageBox(text, caption, wxOK | wxICON_ERROR, this);
}

void CMainDlg::OpenInBrowser(const std::wstring& url) { ShellOpen(url); }

std::optional<std::wstring> CMainDlg::AskSavePath(const std::wstring& defaultName,
                                                  const std::wstring& filter,
                                                  const std::wstring& extension) {
    return ChooseExportFile(this, CExportFileRequest{defaultName, extension, filter});
}

void CMainDlg::OpenWithDesktop(const std::wstring& path) { ShellOpen(path); }

bool CMainDlg::RunCrawlWindow() { return RunWorkDlg(this); }

void CMainDlg::RunExplorer() { RunGridDlg(this); }

bool CMainDlg::RunWebsiteEditor(std::wstring&, std::wstring&) {
    // Until the editor exists a new website takes the default name and address.
    return true;
}

bool CMainDlg::RunListEditor(ListEditMode) { return false; }

std::optional<int> CMainDlg::RunValueEditor(const std::wstring&, const std::wstring&, int, int,
                                            int, int) {
    return std::nullopt;
}

bool CMainDlg::RunUserAgentDialog(std::wstring&) { return false; }

void CMainDlg::ShowWebsiteDetails(const std::wstring&) {}

bool CMainDlg::CheckForUpdate() {
    g_appState.m_updateInfo.DownloadVersionInfo(L"VYNQ");
    return g_appState.OfferUpdate(this);
}

void CMainDlg::ShowWebsitesPage() { ::ShowWebsitesPage(g_appState, *this); }
void CMainDlg::ShowReportsPage() { ::ShowReportsPage(g_appState, *this); }
void CMainDlg::ShowExplorerPage() { ::ShowExplorerPage(g_appState, *this); }
void CMainDlg::ShowSitemapPage() { ::ShowSitemapPage(g_appState, *this); }

void CMainDlg::ShowProjectReport(const std::wstring& projectFile) {
    ::ShowProjectReport(g_appState, projectFile, *this);
}
