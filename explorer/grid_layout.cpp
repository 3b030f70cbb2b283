/*
 * Computes the pixel rectangles of the explorer's controls and keeps the list's column widths in
 * the GRID section of the config file. The buttons sit in one row under three group labels, with
 * the information line and then the list below. Column widths are read back through
 * RestoredColumnWidth, so a width that was never saved, or is too narrow, falls back to the
 * initial width.
 */
#include "explorer/grid_layout.h"

#include "platform/ini.h"

namespace {

constexpr wchar_t kGridSection[] = L"GRID";

std::wstring ColumnKey(int column) {
    // Keys are one-based: column 0 is "C1".
    return L"C" + std::to_wstring(column + 1);
}

}  // namespace

std::array<CRect32, kGridRectCount> ComputeGridRects(int clientWidth, int clientHeight,
                                                     int buttonWidth, int buttonHeight,
                                                     int labelHeight, int infoHeight) {
    // This table, not the enum order, sets the buttons' order from left to right. Each button is
    // buttonWidth wide. Starting one pixel below the label height leaves a one-pixel gap under the
    // labels.
    static constexpr GridRect kButtonRow[] = {
        kGridRectInternal,    kGridRectExternal,    kGridRectOk,       kGridRectRedirect,
        kGridRectClientError, kGridRectServerError, kGridRectHtmlOnly, kGridRectReset,
        kGridRectSearch,      kGridRectLinkIn,      kGridRectLinkOut,  kGridRectCloseSearch,
        kGridRectExportTxt,   kGridRectExportCsv,
    };
    std::array<CRect32, kGridRectCount> r{};
    const int top = labelHeight + 1;
    int left = 0;
    for (GridRect button : kButtonRow) {
        r[button] = {left, top, left + buttonWidth, top + buttonHeight};
        left += buttonWidth;
    }
    // Each label spans its group of buttons. With buttons 80 wide, the filter label runs from 0 to
    // 640 (eight buttons), the search label from 639 to 960 and the export label from 959 to 1120.
    r[kGridRectFilterLabel] = {0, 0, r[kGridRectReset].right, labelHeight};
    r[kGridRectSearchLabel] = {r[kGridRectSearch].left - 1, 0, r[kGridRectCloseSearch].right,
                               labelHeight};
    r[kGridRectExportLabel] = {r[kGridRectExportTxt].left - 1, 0, r[kGridRectExportCsv].right,
                               labelHeight};
    // Equals labelHeight + 1 + buttonHeight.
    const int bandBottom = r[kGridRectInternal].bottom;
    r[kGridRectFilterInfo] = {0, bandBottom, clientWidth, bandBottom + infoHeight};
    r[kGridRectList] = {0, bandBottom + infoHeight, clientWidth, clientHeight};
    return r;
}

std::array<int, kGridColumnCount> InitialColumnWidths(int buttonWidth) {
    std::array<int, kGridColumnCount> widths{};
    for (int i = 0; i < kGridColumnCount; ++i)
        widths[i] = kGridColumns[i].widthUnits * buttonWidth;
    return widths;
}

int RestoredColumnWidth(int stored, int initial) {
    // With 50 or less, including a key's 0 default, the initial width is used: stored 40 with
    // initial 320 gives 320.
    return stored > 50 ? stored : initial;
}

std::array<int, kGridColumnCount> ReadColumnWidths(
    const std::wstring& configFile, const std::array<int, kGridColumnCount>& initial) {
    std::array<int, kGridColumnCount> widths = initial;
    for (int i = 0; i < kGridColumnCount; ++i) {
        widths[i] =
            RestoredColumnWidth(IniReadInt(kGridSection, ColumnKey(i), 0, configFile), initial[i]);
    }
    return widths;
}

void SaveColumnWidths(const std::wstring& configFile,
                      const std::array<int, kGridColumnCount>& widths) {
    // All keys are gathered so that they are written in a single call.
    std::vector<std::pair<std::wstring, std::wstring>> keys;
    for (int i = 0; i < kGridColumnCount; ++i)
        keys.emplace_back(ColumnKey(i), std::to_wstring(widths[i]));
    IniWriteStrings(kGridSection, keys, configFile);
}
