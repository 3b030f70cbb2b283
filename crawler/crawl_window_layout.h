#pragma once

#include <array>
#include <string>

#include "core/app_state.h"

// Entries of the crawl window's layout rectangles, in their stored order.
enum WorkRect {
    kWorkRectStart,
    kWorkRectPause,
    kWorkRectReset,
    kWorkRectThreadList,
    kWorkRectStatsList,
    kWorkRectProgress,
    kWorkRectOk,
    kWorkRectLabel,
    kWorkRectCount
};

// Sizes the crawl window's layout is computed from.
struct CWorkLayoutInput {
    int clientWidth = 0;
    int clientHeight = 0;
    int buttonWidth = 0;  // Start's size; Pause and Reset get it too
    int buttonHeight = 0;
    int progressHeight = 0;
    int okWidth = 0;
    int okHeight = 0;
    int labelHeight = 0;
};

// The label across the top, the progress bar across the bottom, the three
// buttons left and Ok right just above it, the statistics list two buttons
// wide and the thread list in the rest between.
std::array<CRect32, kWorkRectCount> ComputeWorkWindowRects(const CWorkLayoutInput& in);

// Columns: thread list's two, then the statistics list's two (C1 to C4).
using CWorkColumnWidths = std::array<int, 4>;

// The columns' first widths for a Start button this many pixels wide.
CWorkColumnWidths InitialWorkColumnWidths(int buttonWidth);

// Takes over each width stored in section WORK that is above 50.
void RestoreWorkColumnWidths(CWorkColumnWidths& widths, const std::wstring& configFile);
// Stores the four widths in section WORK as C1 to C4.
void SaveWorkColumnWidths(const CWorkColumnWidths& widths, const std::wstring& configFile);
