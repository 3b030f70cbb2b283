/*
 * Lays out the main window as rectangles for a client size: one row of buttons starting one pixel
 * below the header band, and the browser filling the whole client area under that row.
 */
#include "core/main_window_layout.h"

std::array<CRect32, kMainRectCount> ComputeMainWindowRects(int clientWidth, int clientHeight,
                                                           int buttonWidth, int buttonHeight,
                                                           int smallButtonWidth) {
    const int top = kHeaderBandHeight + 1;
    const int bottom = top + buttonHeight;
    const int wb = buttonWidth;
    const int ws = smallButtonWidth;
    std::array<CRect32, kMainRectCount> rects{};
    rects[kMainRectWebsites] = {0, top, wb, bottom};
    rects[kMainRectReports] = {wb, top, 2 * wb, bottom};
    rects[kMainRectExplorer] = {2 * wb, top, 3 * wb, bottom};
    rects[kMainRectSitemap] = {3 * wb, top, 4 * wb, bottom};
    // Info takes the first small slot after the four page buttons, so help and print sit one and
    // two small widths further on; with wb 100 and ws 40, info spans 400 to 440, help 440 to 480
    // and print 480 to 520.
    rects[kMainRectHelp] = {4 * wb + ws, top, 4 * wb + 2 * ws, bottom};
    rects[kMainRectPrint] = {4 * wb + 2 * ws, top, 4 * wb + 3 * ws, bottom};
    rects[kMainRectInfo] = {4 * wb, top, 4 * wb + ws, bottom};
    rects[kMainRectBrowser] = {0, bottom, clientWidth, clientHeight};
    return rects;
}
