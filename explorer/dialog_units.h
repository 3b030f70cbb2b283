#pragma once

#include "core/app_state.h"

// A control's rectangle in pixels from its place in dialog units of the
// design's dialog font, whose base units are 6 x 13 pixels: a horizontal unit
// is a quarter and a vertical unit an eighth of them.
inline CRect32 DialogUnitsToPixels(int left, int top, int width, int height) {
    const int x = left * 6 / 4;
    const int y = top * 13 / 8;
    return {x, y, x + width * 6 / 4, y + height * 13 / 8};
}
