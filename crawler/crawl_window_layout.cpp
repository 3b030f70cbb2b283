/*
 * Places the crawl window's controls from a few measured sizes. It also keeps the four list column
 * widths in the WORK section of the configuration file, read with a default of 0 and written back
 * as decimal text.
 */
#include "crawler/crawl_window_layout.h"

#include "platform/ini.h"

namespace {

constexpr wchar_t kWorkSection[] = L"WORK";
constexpr const wchar_t* kColumnKeys[] = {L"C1", L"C2", L"C3", L"C4"};

}  // namespace

std::array<CRect32, kWorkRectCount> ComputeWorkWindowRects(const CWorkLayoutInput& in) {
    const int W = in.clientWidth;
    const int H = in.clientHeight;
    const int w = in.buttonWidth;
    // The button row sits directly on the progress bar. For example, with H 400, progress 20 and
    // buttons 30, the row runs from 350 to 380.
    const int rowBottom = H - in.progressHeight;
    const int rowTop = rowBottom - in.buttonHeight;
    const int l = in.labelHeight;
    std::array<CRect32, kWorkRectCount> r{};
    r[kWorkRectLabel] = {0, 0, W, l};
    r[kWorkRectProgress] = {0, rowBottom, W, H};
    r[kWorkRectStart] = {0, rowTop, w, rowBottom};
    r[kWorkRectPause] = {w, rowTop, 2 * w, rowBottom};
    r[kWorkRectReset] = {2 * w, rowTop, 3 * w, rowBottom};
    // Ok is right-aligned with its bottom on the row's bottom, so an Ok taller than the buttons
    // reaches above the row.
    r[kWorkRectOk] = {W - in.okWidth, rowBottom - in.okHeight, W, rowBottom};
    // Both lists fill from below the label to the row's top, split at two button widths.
    r[kWorkRectStatsList] = {0, l, 2 * w, rowTop};
    r[kWorkRectThreadList] = {2 * w, l, W, rowTop};
    return r;
}

CWorkColumnWidths InitialWorkColumnWidths(int buttonWidth) {
    const int w = buttonWidth;
    // For a width of 200 this gives 70, 300, 200 and 100.
    return {w / 2 - 30, w * 3 / 2, w, w / 2};
}

void RestoreWorkColumnWidths(CWorkColumnWidths& widths, const std::wstring& configFile) {
    for (size_t i = 0; i < widths.size(); ++i) {
        // Narrow columns are taken for damage and keep their first width.
        const int stored = IniReadInt(kWorkSection, kColumnKeys[i], 0, configFile);
        if (stored > 50)
            widths[i] = stored;
    }
}

void SaveWorkColumnWidths(const CWorkColumnWidths& widths, const std::wstring& configFile) {
    std::vector<std::pair<std::wstring, std::wstring>> keys;
    for (size_t i = 0; i < widths.size(); ++i) {
        keys.emplace_back(kColumnKeys[i], std::to_wstring(widths[i]));
    }
    IniWriteStrings(kWorkSection, keys, configFile);
}
