#pragma once

#include <string>

class CAppState;
class IMainWindow;

// Resource ids of the list page templates and the start box.
constexpr int kWebsitesPageTemplate = 142;
constexpr int kReportsPageTemplate = 168;
constexpr int kExplorerPageTemplate = 260;
constexpr int kSitemapPageTemplate = 261;
constexpr int kStartBoxTemplate = 270;

// The four list pages: each disables its own page button, enables the other
// four, rebuilds the project list and shows one row per project (the start
// box when there is none). The current project is reset afterwards.
void ShowWebsitesPage(CAppState& state, IMainWindow& window);
void ShowReportsPage(CAppState& state, IMainWindow& window);
void ShowExplorerPage(CAppState& state, IMainWindow& window);
void ShowSitemapPage(CAppState& state, IMainWindow& window);

// Loads a project and shows its report overview. The report page belongs to
// no page button, so all five are enabled.
void ShowProjectReport(CAppState& state, const std::wstring& projectPath, IMainWindow& window);
