#pragma once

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
