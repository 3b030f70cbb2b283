/*
 * Tests the explorer's grid geometry and how its column widths are kept. ComputeGridRects splits a
 * client area into button, label, information-line and list rectangles. RestoredColumnWidth
 * decides whether a stored width replaces a default. SaveColumnWidths and ReadColumnWidths carry
 * widths through the GRID section of an ini file. Each test feeds fixed sizes and compares exact
 * rectangles or values.
 */
#include "explorer/grid_layout.h"

#include <gtest/gtest.h>

#include "platform/ini.h"
#include "test_folder.h"

namespace {

TEST(GridLayoutTest, ButtonsRunLeftToRightUnderTheirLabels) {
    // The expected rectangles give each button a width of 87 and the button row a height of 81 (42
    // to 123). The 41-pixel label row sits above it, the 39-pixel information line below it (123
    // to 162), and the list takes the rest down to 700.
    const auto r = ComputeGridRects(1400, 700, 87, 81, 41, 39);
    struct Case {
        const char* name;
        GridRect rect;
        CRect32 expected;
    };
    // The x positions are multiples of 87: 5xx starts at 435 (5 × 87) and export csv at 1131 (13 ×
    // 87). The search and export labels each start one pixel left of where the label before them
    // ends.
    const Case cases[] = {
        {"internal", kGridRectInternal, {0, 42, 87, 123}},
        {"5xx", kGridRectServerError, {435, 42, 522, 123}},
        {"html only", kGridRectHtmlOnly, {522, 42, 609, 123}},
        {"reset", kGridRectReset, {609, 42, 696, 123}},
        {"search", kGridRectSearch, {696, 42, 783, 123}},
        {"link in", kGridRectLinkIn, {783, 42, 870, 123}},
        {"link out", kGridRectLinkOut, {870, 42, 957, 123}},
        {"close search", kGridRectCloseSearch, {957, 42, 1044, 123}},
        {"export csv", kGridRectExportCsv, {1131, 42, 1218, 123}},
        {"filter label", kGridRectFilterLabel, {0, 0, 696, 41}},
        {"search label", kGridRectSearchLabel, {695, 0, 1044, 41}},
        {"export label", kGridRectExportLabel, {1043, 0, 1218, 41}},
        {"information line", kGridRectFilterInfo, {0, 123, 1400, 162}},
        {"list", kGridRectList, {0, 162, 1400, 700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r[c.rect], c.expected);
    }
}

// A stored width of 50 or less, zero and negatives included, falls back to the default of 174,
// while 51 and anything wider is kept as it is.
TEST(GridLayoutTest, StoredWidthsAboveFiftyAreTaken) {
    struct Case {
        const char* name;
        int stored;
        int expected;
    };
    const Case cases[] = {{"missing", 0, 174},
                          {"fifty", 50, 174},
                          {"fifty-one", 51, 51},
                          {"wide", 900, 900},
                          {"negative", -80, 174}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RestoredColumnWidth(c.stored, 174), c.expected);
    }
}

// InitialColumnWidths(87) gives 348 (4 × 87) for column 0 and 174 (2 × 87) for column 19. Keys are
// numbered from one, so widths[1] is written as C2 and widths[19] as C20.
TEST(GridLayoutTest, ColumnWidthsGoThroughTheGridSection) {
    TestFolder folder;
    const std::wstring config = folder.Path() + L"config.ini";
    const auto initial = InitialColumnWidths(87);
    EXPECT_EQ(initial[0], 348);
    EXPECT_EQ(initial[19], 174);
    auto widths = initial;
    widths[1] = 10;  // narrowed by the user: saved as it is, not applied next time
    widths[2] = 51;
    // widths[1] is saved as 10, but it reads back as 174 because it is not above 50. widths[2] =
    // 51 survives.
    SaveColumnWidths(config, widths);
    EXPECT_EQ(IniReadString(L"GRID", L"C2", L"", config), L"10");
    EXPECT_EQ(IniReadString(L"GRID", L"C20", L"", config), L"174");
    // A value that is not a number in C4 falls back to the initial width for read[3].
    IniWriteString(L"GRID", L"C4", L"wide", config);
    const auto read = ReadColumnWidths(config, initial);
    EXPECT_EQ(read[1], 174);
    EXPECT_EQ(read[2], 51);
    EXPECT_EQ(read[3], 174);
}

}  // namespace
