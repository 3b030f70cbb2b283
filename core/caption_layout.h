#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/app_state.h"

// How the owner-drawn button's caption drawers place their text.
enum class CaptionStyle {
    kMenu,      // side-menu buttons: left-aligned, right of the square icon part
    kCentered,  // group labels: centred over the whole image
    kToggle,    // filter toggles: centred in the lower half
    kButton,    // action buttons: centred in the lower half
};

enum class CaptionFace { kCalibri, kSegoeUi };

struct CCaptionLayout {
    CRect32 textRect;
    int fontHeight = 0;  // character cell height in pixels
    bool centred = false;
    CaptionFace face = CaptionFace::kCalibri;

    bool operator==(const CCaptionLayout&) const = default;
};

// Text rectangle, font and alignment of a caption on a control of this size.
CCaptionLayout ComputeCaptionLayout(CaptionStyle style, int width, int height);

// The lines of a caption and the cell height of the font they are drawn in.
struct CCaptionFit {
    std::vector<std::wstring> lines;
    int fontHeight = 0;

    bool operator==(const CCaptionFit&) const = default;
};

// Width in pixels of one line drawn in the layout's face at this cell height.
using CaptionMeasure = std::function<int(const std::wstring& line, int cellHeight)>;

// Sets a caption into its text rectangle, 4 pixels clear of each side it can
// reach: on one line in the layout's font when it fits, else on two lines
// broken at a blank, else in the largest smaller font that fits, one line
// before two. A caption that fits at no size stays as it is.
CCaptionFit FitCaption(const CCaptionLayout& layout, const std::wstring& caption,
                       const CaptionMeasure& measure);
