/*
 * Checks that FillPlaceholders replaces each listed placeholder in one pass over the template, so
 * an inserted value is never scanned again, while unknown names and lone '#' signs stay as
 * written.
 */
#include "pages/page_fill.h"

#include <gtest/gtest.h>

namespace {

TEST(PageFillTest, OnePassOverTheTemplate) {
    // #A2# maps to the name of another placeholder, which the "values are not filled again" row
    // uses.
    const PagePlaceholder values[] = {
        {L"#A#", L"alpha"}, {L"#A2#", L"#B#"}, {L"#B#", L"beta"}, {L"#EMPTY#", L""}};
    struct Case {
        const char* name;
        std::wstring page;
        std::wstring expected;
    };
    const Case cases[] = {
        {"every occurrence", L"#A#-#A#", L"alpha-alpha"},
        {"similar names", L"#A# #A2#", L"alpha #B#"},
        {"values are not filled again", L"#A2#", L"#B#"},
        {"unknown words stay", L"#C# #A#", L"#C# alpha"},
        {"colour before a placeholder", L"color:#808080;\">#B#", L"color:#808080;\">beta"},
        {"lone signs", L"# #A# #", L"# alpha #"},
        {"empty value", L"x#EMPTY#y", L"xy"},
        {"empty page", L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FillPlaceholders(c.page, values), c.expected);
    }
}

}  // namespace
