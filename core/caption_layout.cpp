#include "core/caption_layout.h"

CCaptionLayout ComputeCaptionLayout(CaptionStyle style, int width, int height) {
    const CRect32 client{0, 0, width, height};
    CRect32 lowerHalf = client;
    lowerHalf.top = height * 50 / 100;
    const int lowerHeight = lowerHalf.bottom - lowerHalf.top;
    switch (style) {
    case CaptionStyle::kMenu:
        // A square of the control's height is left free for the icon part of the image.
        return {{height, 0, width, height}, height * 50 / 100, false, CaptionFace::kCalibri};
    case CaptionStyle::kCentered:
        return {client, height * 70 / 100, true, CaptionFace::kCalibri};
    case CaptionStyle::kToggle:
        return {lowerHalf, lowerHeight * 42 / 100, true, CaptionFace::kSegoeUi};
    case CaptionStyle::kButton:
        return {lowerHalf, lowerHeight * 45 / 100, true, CaptionFace::kCalibri};
    }
    return {};
}
