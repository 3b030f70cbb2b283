/*
 * Checks how FitCaption fits a caption into the box that ComputeCaptionLayout gives for a style
 * and size. The caption stays unchanged on one line, is broken at a blank into two lines, or is
 * drawn at a smaller cell height. Each case builds its layout first and passes the width function
 * in, so the expected numbers follow from counting characters.
 */
#include "core/caption_layout.h"

#include <gtest/gtest.h>

namespace {

// A font whose every character is a third of its cell height wide.
int ThirdOfCellPerCharacter(const std::wstring& line, int cellHeight) {
    // Integer division truncates: at cell 18, "Close Search" (12 characters) measures 12 * 18 / 3
    // = 72 pixels, inside the 79 of room.
    return static_cast<int>(line.size()) * cellHeight / 3;
}

TEST(CaptionFitTest, OneLineTwoLinesOrASmallerFont) {
    struct Case {
        const char* name;
        CaptionStyle style;
        int width;
        int height;
        std::wstring caption;
        // The lines to draw and the cell height they are drawn at.
        CCaptionFit expected;
    };
    // Action buttons (87 x 81): 79 pixels of room, 6 pixels a character at
    // cell 18; two lines of 18 fit the 41 pixels of the lower half.
    const Case cases[] = {
        {"a caption that fits stays as it is", CaptionStyle::kButton, 87, 81, L"Close Search",
         {{L"Close Search"}, 18}},
        {"too wide: a second line at the blank", CaptionStyle::kButton, 87, 81,
         L"Suche schließen", {{L"Suche", L"schließen"}, 18}},
        {"the break that gives the narrowest lines", CaptionStyle::kButton, 87, 81,
         L"Eins zwei drei vier", {{L"Eins zwei", L"drei vier"}, 18}},
        {"no blank: a smaller font", CaptionStyle::kToggle, 87, 81, L"Weiterleitungsfilter",
         {{L"Weiterleitungsfilter"}, 11}},
        {"too low for two lines: one line in a smaller font", CaptionStyle::kCentered, 200, 41,
         L"Gruppe mit langem Text", {{L"Gruppe mit langem Text"}, 26}},
        {"two lines that only fit in a smaller font", CaptionStyle::kButton, 87, 81,
         L"Seitenübersicht laden", {{L"Seitenübersicht", L"laden"}, 15}},
        {"left-aligned keeps the margin on its right only", CaptionStyle::kMenu, 291, 67,
         L"Website analysieren!", {{L"Website analysieren!"}, 33}},
        {"empty", CaptionStyle::kButton, 87, 81, L"", {{L""}, 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CCaptionLayout layout = ComputeCaptionLayout(c.style, c.width, c.height);
        EXPECT_EQ(FitCaption(layout, c.caption, ThirdOfCellPerCharacter), c.expected);
    }
}

// With a width function that always answers 1000, no cell height fits, and FitCaption keeps the
// caption whole at cell 18, the size it uses when the caption fits.
TEST(CaptionFitTest, ACaptionNoSizeFitsIsDrawnAsItStands) {
    const CCaptionLayout layout = ComputeCaptionLayout(CaptionStyle::kButton, 87, 81);
    const auto tooWide = [](const std::wstring&, int) { return 1000; };
    EXPECT_EQ(FitCaption(layout, L"Suche schließen", tooWide),
              (CCaptionFit{{L"Suche schließen"}, 18}));
}

}  // namespace
