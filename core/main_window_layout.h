#pragma once

#include <array>

#include "core/app_state.h"

// Height of the dark header band over the main window's button row.
constexpr int kHeaderBandHeight = 46;

// Entries of the main window's layout rectangles.
enum MainRect {
    kMainRectWebsites,
    kMainRectReports,
    kMainRectExplorer,
    kMainRectSitemap,
    kMainRectHelp,
    kMainRectPrint,
    kMainRectInfo,
    kMainRectBrowser,
    kMainRectCount
};

// Rectangles of the seven side-menu buttons and the browser for a client area,
// from the page buttons' size and the small buttons' width. The row reads
// Websites, reports, explorer, sitemap, info, help, print; the browser fills
// the rest below it.
std::array<CRect32, kMainRectCount> ComputeMainWindowRects(int clientWidth, int clientHeight,
                                                           int buttonWidth, int buttonHeight,
                                                           int smallButtonWidth);
