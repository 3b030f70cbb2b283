/*
 * Shows the four project list pages from one routine, and opens a project's report overview. Each
 * page's template, headings, page button and row builder come from a CListPage record. ListRows
 * rebuilds the project file list before it builds rows, and the list is put into the template
 * after all other placeholders.
 */
#include "pages/list_pages.h"

#include "core/app_state.h"
#include "core/text_functions.h"
#include "core/ui_text.h"
#include "pages/main_window_ops.h"
#include "reports/report_build.h"

namespace {

using RowBuilder = std::wstring (CAppState::*)(const std::wstring& path, int n);

// What tells the four list pages apart.
struct CListPage {
    int m_template;
    int m_heading;
    int m_actionHeading;
    PageButton m_button;
    // Member pointer to the CAppState method that builds one row from a project path and its
    // index.
    RowBuilder m_row;
};

constexpr CListPage kWebsitesPage = {kWebsitesPageTemplate, 80, 103, PageButton::kWebsites,
                                     &CAppState::BuildWebsitesRow};
constexpr CListPage kReportsPage = {kReportsPageTemplate, 81, 103, PageButton::kReports,
                                    &CAppState::BuildReportsRow};
constexpr CListPage kExplorerPage = {kExplorerPageTemplate, 82, 103, PageButton::kExplorer,
                                     &CAppState::BuildExplorerRow};
constexpr CListPage kSitemapPage = {kSitemapPageTemplate, 83, 124, PageButton::kSitemap,
                                    &CAppState::BuildSitemapRow};

std::wstring ListRows(CAppState& state, const CListPage& page) {
    // BuildProjectList is called for every page because it refills m_projectFiles. The other pages
    // then drop its websites rows and build their own from that refreshed list.
    std::wstring rows = state.BuildProjectList();
    if (page.m_row != &CAppState::BuildWebsitesRow) {
        rows.clear();
        for (size_t n = 0; n < state.m_projectFiles.size(); ++n) {
            rows += (state.*page.m_row)(state.m_projectFiles[n], static_cast<int>(n));
        }
    }
    // No project files gives no rows, so the start box with UI text 19 is shown instead.
    if (rows.empty()) {
        rows = state.LoadPageTemplate(kStartBoxTemplate);
        ReplaceAll(rows, L"#STARTTEXT#", UiText(19));
    }
    return rows;
}

void ShowListPage(CAppState& state, IMainWindow& window, const CListPage& page) {
    // The page's own button is passed so that SetPageButtons can tell it apart from the others.
    SetPageButtons(window, &page.m_button);
    std::wstring html = state.LoadPageTemplate(page.m_template);
    ReplaceAll(html, L"#PREVWEBSITES#", UiText(page.m_heading));
    ReplaceAll(html, L"#ADDWEBSITE#", UiText(100));
    ReplaceAll(html, L"#WEBSITE#", UiText(101));
    ReplaceAll(html, L"#WEBSITE2#", UiText(102));
    ReplaceAll(html, L"#WEBSITE3#", UiText(page.m_actionHeading));
    // Last, so that nothing a project file holds is taken for a placeholder.
    ReplaceAll(html, L"#WEBSITELIST#", ListRows(state, page));
    state.ShowHtml(html);
}

}  // namespace

void ShowWebsitesPage(CAppState& state, IMainWindow& window) {
    ShowListPage(state, window, kWebsitesPage);
}

void ShowReportsPage(CAppState& state, IMainWindow& window) {
    ShowListPage(state, window, kReportsPage);
}

void ShowExplorerPage(CAppState& state, IMainWindow& window) {
    ShowListPage(state, window, kExplorerPage);
}

void ShowSitemapPage(CAppState& state, IMainWindow& window) {
    ShowListPage(state, window, kSitemapPage);
}

void ShowProjectReport(CAppState& state, const std::wstring& projectPath, IMainWindow& window) {
    SetPageButtons(window, nullptr);
    // The project must be loaded first, since ShowProjectFile then works on the project loaded
    // here.
    state.LoadProject(projectPath);
    state.ShowProjectFile(kOverviewSuffix);
}
