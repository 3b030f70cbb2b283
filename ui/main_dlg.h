#pragma once

#include <array>
#include <string>

#include <wx/dialog.h>

#include "pages/main_window_ops.h"
#include "ui/explorer1.h"
#include "ui/static_menu.h"

// Control ids of the main window.
enum MainDlgId {
    kIdBrowser = 1000,
    kIdWebsitesButton = 1002,
    kIdReportsButton = 1003,
    kIdHelpButton = 1004,
    kIdExplorerButton = 1006,
    kIdSitemapButton = 1007,
    kIdPrintButton = 1009,
    kIdInfoButton = 1010,
};

// The program's one top-level window: the browser with every page of the user
// interface, and the side menu that switches between the pages, prints and
// opens the manual. Run modally; closing it ends the program.
class CMainDlg : public wxDialog, public IMainWindow {
public:
    CMainDlg();
    ~CMainDlg() override;

    // Start-up configuration, placement, shared fonts and icons, side menu and
    // the first page; the window is then ready to be shown.
    void InitMainWindow();

    // Brings the window back in its normal state and to the front; a second
    // program start asks for this.
    void OnShowUiMessage();

    void SetCaption();
    void ShowWebsitesPage();
    void ShowReportsPage();
    void ShowExplorerPage();
    void ShowSitemapPage();
    void ShowInfoPage() override;
    // Loads a project and shows its report overview.
    void ShowProjectReport(const std::wstring& projectFile);

    CExplorer1& Browser() { return m_browserControl; }
    CStaticMenu& WebsitesButton() { return *m_websitesButton; }
    CStaticMenu& ReportsButton() { return *m_reportsButton; }
    CStaticMenu& ExplorerButton() { return *m_explorerButton; }
    CStaticMenu& SitemapButton() { return *m_sitemapButton; }
    CStaticMenu& HelpButton() { return *m_helpButton; }
    CStaticMenu& PrintButton() { return *m_printButton; }
    CStaticMenu& InfoButton() { return *m_infoButton; }

    // What the commands ask of the window.
    void EnablePageButton(PageButton button, bool enabled) override;
    void ShowInformation(const std::wstring& text, const std::wstring& caption) override;
    bool AskYesNo(const std::wstring& text, const std::wstring& caption) override;
    void ShowError(const std::wstring& text, const std::wstring& caption) override;
    void OpenInBrowser(const std::wstring& url) override;
    std::optional<std::wstring> AskSavePath(const std::wstring& defaultName,
                                            const std::wstring& filter,
                                            const std::wstring& extension) override;
    void OpenWithDesktop(const std::wstring& path) override;
    bool RunCrawlWindow() override;
    void RunExplorer() override;
    bool RunWebsiteEditor(std::wstring& designation, std::wstring& location) override;
    bool RunListEditor(ListEditMode mode) override;
    std::optional<int> RunValueEditor(const std::wstring& title, const std::wstring& label,
                                      int value, int minimum, int maximum,
                                      int defaultValue) override;
    bool RunUserAgentDialog(std::wstring& userAgent) override;
    void ShowWebsiteDetails(const std::wstring& projectPath) override;
    int CheckForUpdate() override;

protected:
    // Every navigation of the page that is not the program's own load; it has
    // already been cancelled.
    virtual void OnBeforeNavigate2(const std::wstring& url);

private:
    void CreateSideMenu();
    void CreateSmallIcons();
    void LayOut();
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnCancel();
    void OnPrintClicked();
    void OnHelpClicked();
    CStaticMenu* PageButtonControl(PageButton button) const;

    CExplorer1 m_browserControl;
    CStaticMenu* m_websitesButton = nullptr;
    CStaticMenu* m_reportsButton = nullptr;
    CStaticMenu* m_helpButton = nullptr;
    CStaticMenu* m_explorerButton = nullptr;
    CStaticMenu* m_printButton = nullptr;
    CStaticMenu* m_sitemapButton = nullptr;
    CStaticMenu* m_infoButton = nullptr;
    bool m_initialized = false;
};
