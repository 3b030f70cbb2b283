#pragma once

#include <array>
#include <string>

#include "core/app_state.h"
#include "explorer/grid_cells.h"

// Entries of the explorer's layout rectangles.
enum GridRect {
    kGridRectList,
    kGridRectFilterInfo,
    kGridRectInternal,
    kGridRectExternal,
    kGridRectOk,
    kGridRectRedirect,
    kGridRectClientError,
    kGridRectServerError,
    kGridRectReset,
    kGridRectSearch,
    kGridRectCloseSearch,
    kGridRectLinkIn,
    kGridRectLinkOut,
    kGridRectHtmlOnly,
    kGridRectExportTxt,
    kGridRectExportCsv,
    kGridRectFilterLabel,
    kGridRectSearchLabel,
    kGridRectExportLabel,
    kGridRectCount
};

// The rectangles for a client area, from the button size, the label height and
// the information line's height: one row of buttons under the group labels,
// the information line under it and the list filling the rest.
std::array<CRect32, kGridRectCount> ComputeGridRects(int clientWidth, int clientHeight,
                                                     int buttonWidth, int buttonHeight,
                                                     int labelHeight, int infoHeight);

// Initial column widths: the URI column four button widths, the others two.
std::array<int, kGridColumnCount> InitialColumnWidths(int buttonWidth);

// A stored width is taken only above 50 pixels; anything else keeps the initial one.
int RestoredColumnWidth(int stored, int initial);

// Column widths from [GRID] C1 to C20 of config.ini, over the initial widths.
std::array<int, kGridColumnCount> ReadColumnWidths(
    const std::wstring& configFile, const std::array<int, kGridColumnCount>& initial);

// Writes every column's width to [GRID] C1 to C20.
void SaveColumnWidths(const std::wstring& configFile,
                      const std::array<int, kGridColumnCount>& widths);
