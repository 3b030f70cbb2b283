/*
 * Tests the UI text table parser and the two built-in language tables by loading a source and then
 * reading entries by number. The parser cases all run through one global table. They rely on each
 * load replacing what the previous one left, which LoadingClearsThePreviousTable checks on its
 * own. The built-in tables are checked for exactly which entries carry text and for passing the
 * address guard, which swaps foreign addresses for kDamagedLanguageText.
 */
#include "core/ui_text.h"

#include <gtest/gtest.h>

#include "core/template_loader.h"

namespace {

// An expected text that is empty means the entry ends up without text.
struct TableCase {
    const char* name;
    std::wstring source;
    int number;
    std::wstring expected;
};

TEST(UiTextTest, ParserRules) {
    const TableCase cases[] = {
        {"first definition wins", L"0010=one\n0010=two\n", 10, L"one"},
        {"empty definition lets a later one fill", L"0011=\n0011=later\n", 11, L"later"},
        {"five digits ignored", L"00012=x\n", 12, L""},
        {"five digits do not define entry 1", L"00001=x\n", 1, L""},
        {"three letters ignored", L"abc=x\n", 0, L""},
        {"four letters define entry 0", L"abcd=zero\n", 0, L"zero"},
        {"negative number ignored", L"-012=x\n", 12, L""},
        {"comment line", L"//12=x\n0012=real\n", 12, L"real"},
        {"last line without LF dropped", L"0013=a\n0014=b", 14, L""},
        {"number out of range", L"2000=x\n", 0, L""},
        {"line break escape", L"0015=one\\ntwo\n", 15, L"one\ntwo"},
        {"quote escape", L"0016=say \\\"hi\\\"\n", 16, L"say \"hi\""},
        // The backslash-n replacement runs before the backslash-backslash one.
        {"double backslash then n", L"0017=a\\\\n\n", 17, L"a\\\n"},
        {"allowed address", L"0020=see http://www.torvix.example/x\n", 20,
         L"see http://www.torvix.example/x"},
        {"foreign address", L"0021=see http://evil.tld/\n", 21, kDamagedLanguageText},
        {"foreign www without scheme", L"0022=www.evil.tld\n", 22, kDamagedLanguageText},
        {"foreign address replaces earlier good text", L"0023=good\n0023=https://evil.tld\n", 23,
         kDamagedLanguageText},
        {"CR kept inside text", L"0024=a\r\n", 24, L"a\r"},
    };
    // No reset between cases is needed, because every LoadUiTextTable call drops the earlier
    // table.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading reports success even when every line of a case is ignored.
        EXPECT_TRUE(LoadUiTextTable(c.source));
        EXPECT_EQ(UiText(c.number), c.expected);
    }
}

TEST(UiTextTest, LoadingClearsThePreviousTable) {
    LoadUiTextTable(L"0100=old\n");
    LoadUiTextTable(L"0101=new\n");
    EXPECT_EQ(UiText(100), L"");
    EXPECT_EQ(UiText(101), L"new");
}

std::vector<int> NumbersWithText() {
    // Inclusive ranges, so for example {10, 13} yields 10, 11, 12 and 13; the ranges add up to 432
    // numbers, which the assertion below pins down.
    const std::pair<int, int> ranges[] = {
        {10, 13},   {19, 21},   {23, 23},   {25, 25},   {34, 37},   {39, 47},
        {57, 61},   {70, 70},   {80, 83},   {100, 129}, {200, 273}, {277, 295},
        {300, 335}, {384, 537}, {539, 545}, {547, 567}, {570, 573}, {620, 633}, {636, 638},
        {650, 655}, {700, 708}, {800, 822},
    };
    std::vector<int> numbers;
    for (auto [from, to] : ranges) {
        for (int n = from; n <= to; ++n) numbers.push_back(n);
    }
    return numbers;
}

TEST(UiTextTest, BuiltInTablesAreCompleteAndPassTheAddressGuard) {
    const auto numbers = NumbersWithText();
    ASSERT_EQ(numbers.size(), 432u);
    for (int resource : {kEnglishUiTextResource, kGermanUiTextResource}) {
        SCOPED_TRACE(resource);
        const std::wstring source = LoadTextResource(resource);
        // Both sources begin with an empty entry 0 and end with an empty entry 1999 written
        // without a line end.
        ASSERT_TRUE(source.starts_with(L"0000=\n"));
        ASSERT_TRUE(source.ends_with(L"\n1999="));
        // The source has no final line end, so the parser sees 1999 unfinished: that entry is empty anyway.
        LoadUiTextTable(source);
        size_t filled = 0;
        for (int n = 0; n < kUiTextCount; ++n) {
            if (UiText(n).empty()) continue;
            ++filled;
            EXPECT_NE(UiText(n), kDamagedLanguageText) << "entry " << n;
        }
        // Matching the count shows that no number outside the list has text, and the loop after it
        // shows that each listed number has text.
        EXPECT_EQ(filled, numbers.size());
        for (int n : numbers) EXPECT_FALSE(UiText(n).empty()) << "entry " << n;
        EXPECT_EQ(UiText(0), L"");
    }
}

TEST(UiTextTest, TellingRows) {
    LoadUiTextTable(LoadTextResource(kEnglishUiTextResource));
    EXPECT_EQ(UiText(70), L"My Website");
    EXPECT_EQ(UiText(59), L"Please restart the program to apply the new language!");
    EXPECT_EQ(UiText(41), L"You have installed the latest Version.\nThere is no Update available.");
    EXPECT_EQ(UiText(304), L"Idle");
    LoadUiTextTable(LoadTextResource(kGermanUiTextResource));
    EXPECT_EQ(UiText(70), L"Meine Website");
    EXPECT_EQ(UiText(59), L"Bitte starten Sie das Programm neu.");
    EXPECT_EQ(UiText(100), L"Website hinzufügen");
    EXPECT_EQ(UiText(800), L"Genauere Infos und Anleitung");
    // Entry 304 reads the same in both languages.
    EXPECT_EQ(UiText(304), L"Idle");
}

}  // namespace
