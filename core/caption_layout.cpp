#include "core/caption_layout.h"

#include <algorithm>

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

namespace {

// Free pixels a caption keeps from each side of its text rectangle that it
// can reach, so that captions of buttons side by side stay apart.
constexpr int kCaptionMargin = 4;

// The two lines with the narrower wider line among the breaks at a blank;
// none for a caption without an inner blank.
std::vector<std::wstring> BalancedTwoLines(const std::wstring& caption, int cellHeight,
                                           const CaptionMeasure& measure) {
    std::vector<std::wstring> best;
    int bestWidth = 0;
    for (size_t blank = caption.find(L' '); blank != std::wstring::npos;
         blank = caption.find(L' ', blank + 1)) {
        std::wstring first = caption.substr(0, blank);
        std::wstring second = caption.substr(blank + 1);
        if (first.empty() || second.empty())
            continue;
        const int width = std::max(measure(first, cellHeight), measure(second, cellHeight));
        if (best.empty() || width < bestWidth) {
            best = {std::move(first), std::move(second)};
            bestWidth = width;
        }
    }
    return best;
}

}  // namespace

CCaptionFit FitCaption(const CCaptionLayout& layout, const std::wstring& caption,
                       const CaptionMeasure& measure) {
    const CRect32& rect = layout.textRect;
    const int room = rect.right - rect.left - kCaptionMargin * (layout.centred ? 2 : 1);
    const int height = rect.bottom - rect.top;
    const auto fits = [&](const std::vector<std::wstring>& lines, int cell) {
        if (static_cast<int>(lines.size()) * cell > height)
            return false;
        for (const std::wstring& line : lines) {
            if (measure(line, cell) > room)
                return false;
        }
        return true;
    };
    for (int cell = layout.fontHeight; cell > 0; --cell) {
        if (fits({caption}, cell))
            return {{caption}, cell};
        std::vector<std::wstring> two = BalancedTwoLines(caption, cell, measure);
        if (!two.empty() && fits(two, cell))
            return {std::move(two), cell};
    }
    return {{caption}, layout.fontHeight};
}
