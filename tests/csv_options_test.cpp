/*
 * The CSV export options are exercised here. FindCsvCharsetIndex maps a stored charset name onto
 * the kCsvCharsets list. ReadCsvOptions reads the CSVDEL and CSVCHARSET keys of the CONFIG section
 * of an ini file, with a language-dependent default for the delimiter. SaveCsvOptions writes both
 * keys so that a later read returns the same options.
 */
#include "explorer/csv_options.h"

#include <gtest/gtest.h>

#include "core/app_state.h"
#include "platform/ini.h"
#include "test_folder.h"

namespace {

TEST(CsvOptionsTest, StoredCharsetSelectsTheFirstNameBeginningWithIt) {
    struct Case {
        const char* name;
        std::wstring stored;
        std::wstring expected;  // empty: nothing selected
    };
    // Matching ignores letter case and takes the first list entry that begins with the stored
    // text: "UTF" finds utf-8, and "iso-8859-1" stops at its own entry although "iso-8859-13" also
    // begins with it. A blank stored name selects the default "unicode", and no match gives a
    // negative index.
    const Case cases[] = {
        {"exact", L"unicode", L"unicode"},
        {"other case", L"Unicode", L"unicode"},
        {"prefix", L"UTF", L"utf-8"},
        {"prefix of several", L"iso-8859-1", L"iso-8859-1"},
        {"longer prefix", L"iso-8859-13", L"iso-8859-13"},
        {"blank takes the default", L"", L"unicode"},
        {"unknown", L"latin-9", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int index = FindCsvCharsetIndex(c.stored);
        EXPECT_EQ(index < 0 ? std::wstring() : std::wstring(kCsvCharsets[index]), c.expected);
    }
    EXPECT_EQ(kCsvCharsets.front(), L"us-ascii");
    EXPECT_EQ(kCsvCharsets.back(), L"koi8-u");
}

TEST(CsvOptionsTest, DelimiterDefaultsByLanguageAndAnythingButCommaIsSemicolon) {
    TestFolder folder;
    const std::wstring config = folder.Path() + L"config.ini";
    struct Case {
        const char* name;
        const wchar_t* stored;  // null: key missing
        int language;
        bool semicolon;
    };
    // Blanks around the stored value are trimmed, and if nothing is left the default applies: a
    // semicolon for German, a comma for English. A comma stays a comma, and any other character,
    // such as a vertical bar, means semicolon.
    const Case cases[] = {
        {"missing, English", nullptr, kLanguageEnglish, false},
        {"missing, German", nullptr, kLanguageGerman, true},
        {"blanks count as missing", L"   ", kLanguageEnglish, false},
        {"tab counts as missing", L"\t", kLanguageGerman, true},
        {"comma", L" , ", kLanguageGerman, false},
        {"vertical bar", L"|", kLanguageEnglish, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is rewritten on every pass so no key from an earlier case survives; a missing
        // key leaves an empty CONFIG section.
        WriteBytes(config, c.stored ? "" : "[CONFIG]\r\n");
        if (c.stored)
            IniWriteString(L"CONFIG", L"CSVDEL", c.stored, config);
        const CCsvOptions options = ReadCsvOptions(config, c.language);
        EXPECT_EQ(options.m_semicolon, c.semicolon);
        // No CSVCHARSET key is written here, so the charset falls back to the default in every
        // case.
        EXPECT_EQ(options.m_charset, L"unicode");
    }
}

TEST(CsvOptionsTest, SavedOptionsReadBack) {
    TestFolder folder;
    const std::wstring config = folder.Path() + L"config.ini";
    CCsvOptions options;
    options.m_semicolon = true;
    SaveCsvOptions(config, options);  // no charset chosen: the default is stored
    EXPECT_EQ(IniReadString(L"CONFIG", L"CSVDEL", L"", config), L";");
    EXPECT_EQ(IniReadString(L"CONFIG", L"CSVCHARSET", L"", config), L"unicode");
    options.m_semicolon = false;
    options.m_charset = L"utf-8";
    SaveCsvOptions(config, options);
    // German would default to a semicolon, so reading a comma back shows the stored delimiter wins
    // over the language default.
    const CCsvOptions read = ReadCsvOptions(config, kLanguageGerman);
    EXPECT_FALSE(read.m_semicolon);
    EXPECT_EQ(read.m_charset, L"utf-8");
    EXPECT_EQ(read.Delimiter(), L',');
}

}  // namespace
