/*
 * Checks two pure layout functions against fixed rectangles: the main window's button row with the
 * browser area below it, and the part of a caption that each drawing style uses. Each case is a
 * row in a table, traced by name, so a failure shows which size or style broke.
 */
#include "core/main_window_layout.h"

#include <gtest/gtest.h>

#include "core/caption_layout.h"

namespace {

TEST(MainWindowLayoutTest, ButtonRowAndBrowser) {
    struct Case {
        const char* name;
        int width;
        int height;
    };
    // The row is expected unchanged at every client size, even 10 by 10, so only the browser
    // rectangle follows width and height.
    const Case sizes[] = {{"minimum client", 1374, 531}, {"full HD", 1904, 1001}, {"tiny", 10, 10}};
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.name);
        // With 290 and 69 as widths, four buttons sit at 0, 290, 580 and 870, then three narrow
        // ones from 1160 (1160+69=1229, 1229+69=1298). All share the top 47, and 47+67 gives the
        // bottom 114.
        const auto r = ComputeMainWindowRects(c.width, c.height, 290, 67, 69);
        EXPECT_EQ(r[kMainRectWebsites], (CRect32{0, 47, 290, 114}));
        EXPECT_EQ(r[kMainRectReports], (CRect32{290, 47, 580, 114}));
        EXPECT_EQ(r[kMainRectExplorer], (CRect32{580, 47, 870, 114}));
        EXPECT_EQ(r[kMainRectSitemap], (CRect32{870, 47, 1160, 114}));
        EXPECT_EQ(r[kMainRectInfo], (CRect32{1160, 47, 1229, 114}));
        EXPECT_EQ(r[kMainRectHelp], (CRect32{1229, 47, 1298, 114}));
        EXPECT_EQ(r[kMainRectPrint], (CRect32{1298, 47, 1367, 114}));
        // For the 10 by 10 client the expected top of 114 lies below the bottom of 10; the
        // rectangle is not clamped.
        EXPECT_EQ(r[kMainRectBrowser], (CRect32{0, 114, c.width, c.height}));
    }
}

TEST(CaptionLayoutTest, Drawers) {
    struct Case {
        const char* name;
        CaptionStyle style;
        int width;
        int height;
        CCaptionLayout expected;
    };
    // Menu: the label starts at x=42, the height, which leaves a square for the icon. Odd height
    // 81: the lower part runs from 40 to 81, 41 rows against 40.
    const Case cases[] = {
        {"menu leaves the icon square free", CaptionStyle::kMenu, 290, 42,
         {{42, 0, 290, 42}, 21, false, CaptionFace::kCalibri}},
        {"centred label", CaptionStyle::kCentered, 1000, 41,
         {{0, 0, 1000, 41}, 28, true, CaptionFace::kCalibri}},
        {"toggle in the lower half", CaptionStyle::kToggle, 87, 42,
         {{0, 21, 87, 42}, 8, true, CaptionFace::kSegoeUi}},
        {"odd height: lower half is the larger part", CaptionStyle::kButton, 87, 81,
         {{0, 40, 87, 81}, 18, true, CaptionFace::kCalibri}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ComputeCaptionLayout(c.style, c.width, c.height), c.expected);
    }
}

}  // namespace
