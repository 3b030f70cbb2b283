/*
 * Tests the INI functions: one-shot reads (IniReadString, IniReadInt), CIniReader with an optional
 * cap on value length, and edits through IniWriteString and IniWriteStrings. Each test gets its
 * own folder, made by mkdtemp in SetUp and removed in TearDown. Helpers write raw bytes and list
 * the folder, so tests can compare exact file contents and prove that no leftover file remains.
 * Case tables cover parsing rules, the UTF-8 and UTF-16LE encodings with their byte-order marks,
 * line endings, where a new key is inserted, permissions, failures that must leave nothing behind,
 * and several threads writing to one file.
 */
#include "platform/ini.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/text_file.h"
#include "platform/unicode.h"

using namespace std::string_literals;

namespace {

// Text as a UTF-16LE file with its byte-order mark.
std::string Utf16File(std::wstring_view text) {
    // The result is raw bytes, ready for WriteFile or for comparison with ReadFileBytes.
    return "\xFF\xFE" + WideToUtf16Le(text);
}

class IniTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp rewrites the XXXXXX in the buffer in place, so after the call pattern holds the
        // real folder name; the ASSERT stops the test before any file is written if creation
        // fails.
        std::string pattern = ::testing::TempDir() + "ini_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    // remove_all also clears files that a failing case left behind, so the next test starts empty.
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // Only builds the path, because the INI functions take wide paths; nothing is checked on disk.
    std::wstring PathOf(const std::string& name) const { return Utf8ToWide(m_folder + "/" + name); }
    // EXPECT rather than ASSERT records a failed write but lets the test go on; the path is
    // returned so calls can be chained.
    std::wstring WriteFile(const std::string& name, const std::string& bytes) const {
        const std::wstring path = PathOf(name);
        EXPECT_TRUE(WriteFileBytes(path, bytes));
        return path;
    }
    // Returns bare file names in directory order, unsorted; callers compare against lists of one
    // name, so the order never matters.
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    std::string m_folder;
};

// Holds the awkward inputs the read cases rely on: both CRLF and bare LF line ends, a key before
// any section, keys differing only in case, a header with blanks inside the brackets, a comment
// that looks like a key, a line with no equals sign, UTF-8 text and a second section named like
// the first.
const std::string kSettings =
    "; settings of the program\r\n"
    "Orphan=before any section\r\n"
    "[CONFIG]\r\n"
    "  AutoUpdate = 0  \r\n"
    "LANGFILE=deutsch.lang\n"
    "Empty=\r\n"
    "Blank=   \r\n"
    "Quoted=\"  spaced  \"\r\n"
    "Single='x'\r\n"
    "Mismatched=\"abc'\r\n"
    "OneQuote=\"\r\n"
    "TwoQuotes=\"\"\r\n"
    "Nested=\"\"a\"\"\r\n"
    "Inner=a\"b\"\r\n"
    "Dup=first\r\n"
    "dup=second\r\n"
    "Equals=a=b\r\n"
    "; Hidden=yes\r\n"
    "NoEquals\r\n"
    "Umlaut=Gr\xC3\xBC\xC3\x9F Gott\r\n"
    "[ Window ]\r\n"
    "TOP=12\r\n"
    "[config]\r\n"
    "Later=in a second section of the same name\r\n";

TEST_F(IniTest, ReadStringFindsKeys) {
    const std::wstring path = WriteFile("config.ini", kSettings);
    struct Case {
        const char* name;
        std::wstring section;
        std::wstring key;
        std::wstring expected;
    };
    // Section and key names are matched without regard to case, and only the first matching
    // section and the first matching key count; quotes are dropped only when one matching pair
    // encloses the whole trimmed value.
    const Case cases[] = {
        {"section and key in other letter case", L"config", L"AUTOUPDATE", L"0"},
        {"line ending in bare LF", L"CONFIG", L"LANGFILE", L"deutsch.lang"},
        {"blanks inside the brackets", L"WINDOW", L"top", L"12"},
        {"present but empty is not the default", L"CONFIG", L"Empty", L""},
        {"only blanks reads as empty", L"CONFIG", L"Blank", L""},
        {"double quotes dropped, blanks inside kept", L"CONFIG", L"Quoted", L"  spaced  "},
        {"single quotes dropped", L"CONFIG", L"Single", L"x"},
        {"mismatched quotes kept", L"CONFIG", L"Mismatched", L"\"abc'"},
        {"a lone quote is too short to be a pair", L"CONFIG", L"OneQuote", L"\""},
        {"empty pair of quotes", L"CONFIG", L"TwoQuotes", L""},
        {"only one pair dropped", L"CONFIG", L"Nested", L"\"a\""},
        {"quotes not enclosing the value kept", L"CONFIG", L"Inner", L"a\"b\""},
        {"first of two equal keys wins", L"CONFIG", L"DUP", L"first"},
        {"first equals sign splits", L"CONFIG", L"Equals", L"a=b"},
        {"non-ASCII value", L"CONFIG", L"Umlaut", L"Grüß Gott"},
        {"missing key", L"CONFIG", L"CSVDEL", L"default"},
        {"missing section", L"GRID", L"C1", L"default"},
        {"key outside any section", L"CONFIG", L"Orphan", L"default"},
        {"comment is not a key", L"CONFIG", L"; Hidden", L"default"},
        {"line without equals sign is not a key", L"CONFIG", L"NoEquals", L"default"},
        {"key that belongs to another section", L"WINDOW", L"AutoUpdate", L"default"},
        // The first section of a name is the only one searched.
        {"key in a later section of the same name", L"CONFIG", L"Later", L"default"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The default "default" tells an absent key apart from a present but empty one.
        EXPECT_EQ(IniReadString(c.section, c.key, L"default", path), c.expected);
    }
}

TEST_F(IniTest, ReadStringGivesDefaultWithoutFile) {
    // A real folder at the path checks that a folder is not read as a file.
    std::filesystem::create_directory(m_folder + "/folder");
    struct Case {
        const char* name;
        std::string path;
    };
    const Case cases[] = {
        {"missing file", "missing.ini"},
        {"missing folder", "nowhere/config.ini"},
        {"path is a folder", "folder"},
        {"empty file", "empty.ini"},
    };
    // The table holds only names, so creating the empty file after it but before the loop is
    // enough.
    WriteFile("empty.ini", "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IniReadString(L"CONFIG", L"LANGFILE", L"english.lang", PathOf(c.path)),
                  L"english.lang");
        // IniReadInt falls back to its default in the same cases as IniReadString.
        EXPECT_EQ(IniReadInt(L"CONFIG", L"AUTOUPDATE", 1, PathOf(c.path)), 1);
    }
}

TEST_F(IniTest, ReadStringHasNoLengthLimit) {
    // 70000 characters is more than a 16-bit count can hold, which shows that the plain read has
    // no fixed-size buffer.
    const std::string value(70000, 'v');
    const std::wstring path = WriteFile("long.ini", "[WEBSITE]\r\nHPNAMES=" + value + "\r\n");
    EXPECT_EQ(IniReadString(L"WEBSITE", L"HPNAMES", L"", path), std::wstring(70000, L'v'));
}

// With a maximum, a value is cut as a read into a buffer of that size cuts it;
// lines of megabytes are read in either encoding without being decoded whole.
TEST_F(IniTest, ReaderWithMaximumCutsValues) {
    // The cap counts characters of the value after trimming and quote removal; for example a value
    // of 65536 v characters comes back as 65535.
    constexpr size_t kMax = 65535;
    const std::wstring million(1000000, L'v');
    const std::wstring smiles(600000, L'\U0001F600');  // pairs in UTF-16, four bytes in UTF-8
    const std::wstring umlauts(1000000, L'\u00FC');
    struct Case {
        const char* name;
        std::wstring value;  // as it stands after "KEY="
        std::wstring expected;
    };
    const Case cases[] = {
        {"short", L"  abc  ", L"abc"},
        {"exactly the maximum", std::wstring(kMax, L'v'), std::wstring(kMax, L'v')},
        {"one more", std::wstring(kMax + 1, L'v'), std::wstring(kMax, L'v')},
        {"a million", million, std::wstring(kMax, L'v')},
        {"a million in quotes", L"\"" + million + L"\"  ", std::wstring(kMax, L'v')},
        {"a quote at one end only", L"\"" + million, L"\"" + std::wstring(kMax - 1, L'v')},
        {"blanks before the million", std::wstring(900000, L' ') + million,
         std::wstring(kMax, L'v')},
        {"blanks after a short value", L"\"ab\"" + std::wstring(900000, L' '), L"ab"},
        {"pairs", smiles, std::wstring(kMax, L'\U0001F600')},
        // The part read ends, and the end read starts, inside a character.
        {"pairs out of step", L"x" + smiles, L"x" + std::wstring(kMax - 1, L'\U0001F600')},
        {"pairs in quotes", L"\"" + smiles + L"\"", std::wstring(kMax, L'\U0001F600')},
        {"two-byte characters", umlauts, std::wstring(kMax, L'\u00FC')},
    };
    // Every case runs twice, once as UTF-16LE with its mark and once as UTF-8 without a mark,
    // because the reader handles each encoding on a separate path.
    for (const bool utf16 : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (utf16 ? " (UTF-16LE)" : " (UTF-8)"));
            // The short NEXT key after the long line checks that the reader skips the rest of the
            // cut line and finds the next line intact.
            const std::wstring text = L"[S]\r\nKEY=" + c.value + L"\r\nNEXT=n\r\n";
            const std::wstring path =
                WriteFile("cut.ini", utf16 ? "\xFF\xFE" + WideToUtf16Le(text) : WideToUtf8(text));
            // A const reader answers both lookups, so ReadString must work on an already loaded
            // object without changing it.
            const CIniReader ini(path, kMax);
            // Compared as a whole: a difference would print megabytes.
            EXPECT_TRUE(ini.ReadString(L"S", L"KEY", L"-") == c.expected);
            // NEXT is still found, even after megabytes of skipped value.
            EXPECT_EQ(ini.ReadString(L"S", L"NEXT", L"-"), L"n");
        }
    }
}

// A long line read in part must be taken for what the whole line is: a header
// whose "]" lies far on still ends the section before it.
TEST_F(IniTest, ReaderWithMaximumKnowsLongHeadersFromKeys) {
    // 1000 characters is far longer than the cap of 8 used below, so only the start of the line
    // fits.
    const std::wstring far(1000, L'v');
    struct Case {
        const char* name;
        std::wstring line;
        std::wstring key;      // in [S], after the long line
        std::wstring longKey;  // the long line read as a key of [S]
    };
    const Case cases[] = {
        {"header closed far on", L"[x=" + far + L"]", L"-", L"-"},
        {"header closed far on, blanks before", L"  [x=" + far + L"]  ", L"-", L"-"},
        {"never closed: a key", L"[x=" + far, L"k", L"vvvvvvvv"},
    };
    for (const bool utf16 : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (utf16 ? " (UTF-16LE)" : " (UTF-8)"));
            const std::wstring text = L"[S]\r\n" + c.line + L"\r\nKEY=k\r\n";
            const std::wstring path =
                WriteFile("long.ini", utf16 ? Utf16File(text) : WideToUtf8(text));
            // A cap of 8 means the reader sees just "[x=vvvvv" or less of the long line, while the
            // "]" lies about a thousand characters further on.
            const CIniReader ini(path, 8);
            // A closed header opens section "[x=...]", so KEY=k falls outside [S] and the default
            // "-" comes back; an unclosed line stays in [S] as key "[x" with its value cut to 8 v
            // characters.
            EXPECT_EQ(ini.ReadString(L"S", L"KEY", L"-"), c.key);
            EXPECT_EQ(ini.ReadString(L"S", L"[x", L"-"), c.longKey);
            // A reader without a cap must sort the long line the same way, so the cap changes only
            // how long values are, never which section a key is in.
            EXPECT_EQ(ini.ReadString(L"S", L"KEY", L"-"),
                      CIniReader(path).ReadString(L"S", L"KEY", L"-"));
        }
    }
}

TEST_F(IniTest, ReadIntParsesAsDecimal) {
    struct Case {
        const char* name;
        std::string value;
        int expected;
    };
    // Only decimal digits are read, up to the first other character: "0x1F" stops after "0" and
    // gives 0. An empty value gives the default 99, while a non-numeric one such as "abc" gives 0.
    const Case cases[] = {
        {"plain", "12", 12},
        {"blanks around", " 7 ", 7},
        {"negative", "-3", -3},
        {"plus sign", "+5", 5},
        {"leading zeros are not octal", "010", 10},
        {"digits up to the first other character", "12abc", 12},
        {"no digits", "abc", 0},
        {"empty value reads as the default", "", 99},
        {"sign without digits", "-", 0},
        {"quotes dropped first", "\"42\"", 42},
        {"no hexadecimal", "0x1F", 0},
        // Values beyond 32 bits are clamped.
        {"too large", "99999999999", INT_MAX},
        {"too small", "-99999999999", INT_MIN},
        {"largest", "2147483647", INT_MAX},
        {"smallest", "-2147483648", INT_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same file name is rewritten for every case, so each case reads only its own value.
        const std::wstring path = WriteFile("int.ini", "[WEBSITE]\r\nTHREADS=" + c.value + "\r\n");
        EXPECT_EQ(IniReadInt(L"website", L"threads", 99, path), c.expected);
        // A key missing beside a present one still gives the default, whatever the value of the
        // other key is.
        EXPECT_EQ(IniReadInt(L"WEBSITE", L"TIMEOUT", 99, path), 99);
    }
}

TEST_F(IniTest, WriteEditsTheFile) {
    const std::string before =
        "; settings\r\n"
        "[CONFIG]\r\n"
        "AUTOUPDATE=1\r\n"
        "; language of the pages\r\n"
        "LANGFILE=english.lang\r\n"
        "\r\n"
        "[WINDOW]\r\n"
        "TOP=5\r\n";
    struct Case {
        const char* name;
        std::optional<std::string> before;  // nothing: no file yet
        std::wstring section;
        std::wstring key;
        std::wstring value;
        std::string after;
        // Set only for the case where the stored value differs from the one written.
        std::wstring readBack{};  // empty: the value itself
    };
    // A new key goes right after the last key line of the first section with that name, so blank
    // lines and comments after it stay with what follows. A new section is appended at the end of
    // the file, and every line end is written as CRLF.
    const Case cases[] = {
        {"replaces in place, other lines and comments kept", before, L"config", L"AUTOUPDATE", L"0",
         "; settings\r\n[CONFIG]\r\nAUTOUPDATE=0\r\n; language of the pages\r\n"
         "LANGFILE=english.lang\r\n\r\n[WINDOW]\r\nTOP=5\r\n"},
        {"adds key after the last key of its section", before, L"CONFIG", L"CSVDEL", L";",
         "; settings\r\n[CONFIG]\r\nAUTOUPDATE=1\r\n; language of the pages\r\n"
         "LANGFILE=english.lang\r\nCSVDEL=;\r\n\r\n[WINDOW]\r\nTOP=5\r\n"},
        {"adds key to the last section", before, L"WINDOW", L"LEFT", L"10",
         "; settings\r\n[CONFIG]\r\nAUTOUPDATE=1\r\n; language of the pages\r\n"
         "LANGFILE=english.lang\r\n\r\n[WINDOW]\r\nTOP=5\r\nLEFT=10\r\n"},
        {"adds section at the end", before, L"GRID", L"C1", L"120",
         before + "[GRID]\r\nC1=120\r\n"},
        {"creates the file, UTF-8 without mark", std::nullopt, L"CONFIG", L"LANGFILE",
         L"deutsch.lang", "[CONFIG]\r\nLANGFILE=deutsch.lang\r\n"},
        {"empty file", "", L"CONFIG", L"AUTOUPDATE", L"1", "[CONFIG]\r\nAUTOUPDATE=1\r\n"},
        {"last line without line end gets one", "[A]\r\nx=1", L"B", L"y", L"2",
         "[A]\r\nx=1\r\n[B]\r\ny=2\r\n"},
        {"bare LF lines rewritten with CR LF", "[A]\nx=1\n", L"A", L"x", L"2", "[A]\r\nx=2\r\n"},
        {"key written as given, blanks around it dropped", "[A]\r\n  X = 1 \r\n", L"A", L"x", L"2",
         "[A]\r\nx=2\r\n"},
        {"key of an empty section right after its header", "[A]\r\n[B]\r\n", L"a", L"k", L"v",
         "[A]\r\nk=v\r\n[B]\r\n"},
        // A trailing comment stays with whatever follows it.
        {"new key goes before a trailing comment", "[A]\r\nx=1\r\n;x=0\r\n[B]\r\n", L"A", L"y",
         L"2", "[A]\r\nx=1\r\ny=2\r\n;x=0\r\n[B]\r\n"},
        {"first section of a name takes the key", "[A]\r\nx=1\r\n[B]\r\n[a]\r\ny=1\r\n", L"A", L"y",
         L"2", "[A]\r\nx=1\r\ny=2\r\n[B]\r\n[a]\r\ny=1\r\n"},
        {"lone CR inside a line kept", "[A]\r\nnote=a\rb\r\nx=1\r\n", L"A", L"x", L"2",
         "[A]\r\nnote=a\rb\r\nx=2\r\n"},
        {"line breaks in the value written as blanks", "[A]\r\nx=1\r\ny=2\r\n", L"A", L"x",
         L"a\r\nb\rc\nd", "[A]\r\nx=a b c d\r\ny=2\r\n", L"a b c d"},
        {"UTF-8 mark kept", "\xEF\xBB\xBF[A]\r\nx=1\r\n", L"A", L"x", L"2",
         "\xEF\xBB\xBF[A]\r\nx=2\r\n"},
        {"non-ASCII value in UTF-8", "[A]\r\n", L"A", L"NAME", L"Grüß Gott",
         "[A]\r\nNAME=Gr\xC3\xBC\xC3\x9F Gott\r\n"},
        {"UTF-16LE file stays UTF-16LE", Utf16File(L"[WEBSITE]\r\nURI=a\r\n"), L"WEBSITE", L"NAME",
         L"Grüße \U0001F600", Utf16File(L"[WEBSITE]\r\nURI=a\r\nNAME=Grüße \U0001F600\r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring path = PathOf("edit.ini");
        // remove ignores a missing file, and removing first makes the no-file case really start
        // without one.
        std::filesystem::remove(m_folder + "/edit.ini");
        // A nullopt before means no file exists, which is how the create-from-nothing case is set
        // up.
        if (c.before) WriteFile("edit.ini", *c.before);

        ASSERT_TRUE(IniWriteString(c.section, c.key, c.value, path));
        // Exact byte comparison checks encoding, mark, line ends and key spelling at once.
        EXPECT_EQ(ReadFileBytes(path), c.after);
        // Reading back through the public reader shows the written file parses to the value; line
        // breaks come back as blanks.
        EXPECT_EQ(IniReadString(c.section, c.key, L"default", path),
                  c.readBack.empty() ? c.value : c.readBack);
    }
}

TEST_F(IniTest, Utf16FileStartsWithMarkAndCodeUnits) {
    // A file holding only the UTF-16LE mark counts as an empty UTF-16LE file: reads give the
    // default, and the write must keep that encoding instead of switching to UTF-8.
    const std::wstring path = WriteFile("project.vynq", "\xFF\xFE");
    EXPECT_EQ(IniReadString(L"WEBSITE", L"URI", L"default", path), L"default");

    ASSERT_TRUE(IniWriteString(L"WEBSITE", L"URI", L"https://example.com/", path));
    const auto bytes = ReadFileBytes(path);
    ASSERT_TRUE(bytes.has_value());
    // The s suffix keeps the embedded NUL bytes; a plain string literal would end the std::string
    // at the first \0.
    const std::string head = "\xFF\xFE[\0W\0E\0B\0S\0I\0T\0E\0]\0\r\0\n\0U\0R\0I\0=\0"s;
    // Comparing the head first gives a short, readable failure when the encoding is wrong, before
    // the full comparison.
    EXPECT_EQ(bytes->substr(0, head.size()), head);
    EXPECT_EQ(*bytes, Utf16File(L"[WEBSITE]\r\nURI=https://example.com/\r\n"));
    EXPECT_EQ(IniReadString(L"WEBSITE", L"URI", L"", path), L"https://example.com/");
}

TEST_F(IniTest, ProjectKeysKeepTheirOrder) {
    using Keys = std::vector<std::pair<std::wstring, std::wstring>>;
    const Keys firstSave = {
        {L"URI", L"https://www.example.com/"},
        {L"NAME", L"My Website"},
        {L"MAXRETRIES", L"1"},
        {L"THREADS", L"20"},
        {L"MAXDEPTH", L"100"},
        {L"LAST", L""},
        {L"SKIPEXTERNAL", L"1"},
        {L"HTTPANDS", L"1"},
        {L"MAXTITLE", L"70"},
        {L"MAXDESC", L"320"},
        {L"HPNAMES", L"<HPNA><NUM>2</NUM><ID0>index.htm</ID0><ID1>index.html</ID1></HPNA>"},
        {L"INCLUDES", L"<INCL><NUM>0</NUM></INCL>"},
        {L"EXCLUDES", L"<EXCL><NUM>0</NUM></EXCL>"},
        {L"BLACKLIST", L"<BLCK><NUM>0</NUM></BLCK>"},
        {L"TIMEOUT", L"10"},
        {L"USERAGENT", L"N"},
    };
    const std::wstring firstText =
        L"[WEBSITE]\r\n"
        L"URI=https://www.example.com/\r\n"
        L"NAME=My Website\r\n"
        L"MAXRETRIES=1\r\n"
        L"THREADS=20\r\n"
        L"MAXDEPTH=100\r\n"
        L"LAST=\r\n"
        L"SKIPEXTERNAL=1\r\n"
        L"HTTPANDS=1\r\n"
        L"MAXTITLE=70\r\n"
        L"MAXDESC=320\r\n"
        L"HPNAMES=<HPNA><NUM>2</NUM><ID0>index.htm</ID0><ID1>index.html</ID1></HPNA>\r\n"
        L"INCLUDES=<INCL><NUM>0</NUM></INCL>\r\n"
        L"EXCLUDES=<EXCL><NUM>0</NUM></EXCL>\r\n"
        L"BLACKLIST=<BLCK><NUM>0</NUM></BLCK>\r\n"
        L"TIMEOUT=10\r\n"
        L"USERAGENT=N\r\n";
    // The copy changes only NAME, LAST and INCLUDES (indexes 1, 5 and 11), so the second pass must
    // replace these three lines in place and leave the order unchanged.
    Keys secondSave = firstSave;
    secondSave[1].second = L"Grüße & Co";
    secondSave[5].second = L"03/05/2024 14:07:09";
    secondSave[11].second = L"<INCL><NUM>1</NUM><ID0>shop.</ID0></INCL>";
    const std::wstring secondText =
        L"[WEBSITE]\r\n"
        L"URI=https://www.example.com/\r\n"
        L"NAME=Grüße & Co\r\n"
        L"MAXRETRIES=1\r\n"
        L"THREADS=20\r\n"
        L"MAXDEPTH=100\r\n"
        L"LAST=03/05/2024 14:07:09\r\n"
        L"SKIPEXTERNAL=1\r\n"
        L"HTTPANDS=1\r\n"
        L"MAXTITLE=70\r\n"
        L"MAXDESC=320\r\n"
        L"HPNAMES=<HPNA><NUM>2</NUM><ID0>index.htm</ID0><ID1>index.html</ID1></HPNA>\r\n"
        L"INCLUDES=<INCL><NUM>1</NUM><ID0>shop.</ID0></INCL>\r\n"
        L"EXCLUDES=<EXCL><NUM>0</NUM></EXCL>\r\n"
        L"BLACKLIST=<BLCK><NUM>0</NUM></BLCK>\r\n"
        L"TIMEOUT=10\r\n"
        L"USERAGENT=N\r\n";
    struct Case {
        const char* name;
        // References to the locals above are safe because cases lives no longer than they do
        // within this test.
        const Keys& keys;
        const std::wstring& expected;
    };
    const Case cases[] = {
        {"first save into a new project file", firstSave, firstText},
        {"later save replaces values in place", secondSave, secondText},
    };
    // One file serves both passes, so the second pass edits exactly what the first pass wrote.
    const std::wstring path = WriteFile("1d9a2b3c4d5e6f7.vynq", "\xFF\xFE");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [key, value] : c.keys) {
            // Each key is its own write call; on the first pass each new key is appended after the
            // last one, so the file ends up in call order.
            ASSERT_TRUE(IniWriteString(L"WEBSITE", key, value, path));
        }
        EXPECT_EQ(ReadFileBytes(path), Utf16File(c.expected));
    }
}

TEST_F(IniTest, WriteFailureLeavesNoTrace) {
    std::filesystem::create_directory(m_folder + "/folder");
    struct Case {
        const char* name;
        std::string path;
    };
    const Case cases[] = {
        {"missing folder", "nowhere/config.ini"},
        {"path is a folder", "folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(IniWriteString(L"CONFIG", L"AUTOUPDATE", L"0", PathOf(c.path)));
    }
    // A failed write into a missing folder must not create that folder.
    EXPECT_FALSE(std::filesystem::exists(m_folder + "/nowhere"));
    EXPECT_TRUE(std::filesystem::is_directory(m_folder + "/folder"));
    EXPECT_TRUE(std::filesystem::is_empty(m_folder + "/folder"));
    // The only entry is the folder made at the start, so no temporary or partial file was left
    // next to the targets.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"folder"});
}

// A file the user write-protected, or a pipe named like the file, is neither
// replaced nor waited for.
TEST_F(IniTest, WriteRefusesFilesItMayNotReplace) {
    const std::string old = "[CONFIG]\r\nAUTOUPDATE=1\r\n";
    struct Case {
        const char* name;
        bool fifo;
    };
    // Mode 0444 applies to the owner too, and a FIFO has no reader, so opening it for writing
    // would block; a hang here would show that the writer waited on the pipe.
    const Case cases[] = {{"no write permission for anybody", false}, {"pipe", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring path = PathOf("config.ini");
        std::filesystem::remove(m_folder + "/config.ini");
        if (c.fifo) {
            ASSERT_EQ(::mkfifo(WideToUtf8(path).c_str(), 0644), 0);
        } else {
            WriteFile("config.ini", old);
            ::chmod(WideToUtf8(path).c_str(), 0444);
        }
        EXPECT_FALSE(IniWriteString(L"CONFIG", L"AUTOUPDATE", L"0", path));
        // Only config.ini remains, so the refused write left no temporary file beside it.
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"config.ini"});
        if (c.fifo) {
            EXPECT_TRUE(std::filesystem::is_fifo(m_folder + "/config.ini"));
        } else {
            // The protected file keeps its old bytes unchanged.
            EXPECT_EQ(ReadFileBytes(path), old);
        }
    }
}

TEST_F(IniTest, WriteLeavesNoTemporaryFile) {
    const std::wstring path = PathOf("config.ini");
    // The first call creates the file and the second rewrites it, so both paths of writing are
    // checked for leftovers.
    ASSERT_TRUE(IniWriteString(L"CONFIG", L"AUTOUPDATE", L"1", path));
    ASSERT_TRUE(IniWriteString(L"CONFIG", L"AUTOUPDATE", L"0", path));
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"config.ini"});
}

TEST_F(IniTest, WriteKeepsPermissions) {
    const std::wstring path = WriteFile("config.ini", "[CONFIG]\r\nAUTOUPDATE=1\r\n");
    const auto perms = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    std::filesystem::permissions(m_folder + "/config.ini", perms);
    ASSERT_TRUE(IniWriteString(L"CONFIG", L"AUTOUPDATE", L"0", path));
    // Owner read and write only is a mode a fresh file would not normally get, so matching it
    // shows the rewrite kept the old mode.
    EXPECT_EQ(std::filesystem::status(m_folder + "/config.ini").permissions(), perms);
}

TEST_F(IniTest, EveryCallReadsTheFileAfresh) {
    const std::wstring path = PathOf("config.ini");
    ASSERT_TRUE(IniWriteString(L"WINDOW", L"TOP", L"1", path));
    EXPECT_EQ(IniReadInt(L"WINDOW", L"TOP", 0, path), 1);
    // The file is changed behind the functions' back; the next read must see TOP=2, so nothing is
    // cached between calls.
    WriteFile("config.ini", "[WINDOW]\r\nTOP=2\r\n");
    EXPECT_EQ(IniReadInt(L"WINDOW", L"TOP", 0, path), 2);
    ASSERT_TRUE(IniWriteString(L"WINDOW", L"LEFT", L"3", path));
    // The write keeps the outside change and adds LEFT after it, showing it too started from the
    // current file.
    EXPECT_EQ(ReadFileBytes(path), "[WINDOW]\r\nTOP=2\r\nLEFT=3\r\n");
}

TEST_F(IniTest, WritersOnSeveralThreadsLoseNoKey) {
    const std::wstring path = PathOf("config.ini");
    // Four threads times 20 keys gives 80 read-modify-write edits of one file; if two edits
    // overlapped, one could rewrite the file without the other's key.
    constexpr int kThreads = 4;
    constexpr int kKeysPerThread = 20;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&path, t] {
            for (int k = 0; k < kKeysPerThread; ++k) {
                const std::wstring key = L"K" + std::to_wstring(t) + L"_" + std::to_wstring(k);
                // Return values are ignored here; the reads afterwards decide the outcome.
                IniWriteString(L"GRID", key, std::to_wstring(k), path);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) {
        for (int k = 0; k < kKeysPerThread; ++k) {
            const std::wstring key = L"K" + std::to_wstring(t) + L"_" + std::to_wstring(k);
            // The default -1 cannot be a written value, so a lost key shows up as -1.
            EXPECT_EQ(IniReadInt(L"GRID", key, -1, path), k) << WideToUtf8(key);
        }
    }
}

}  // namespace

namespace {

TEST_F(IniTest, BatchWriteEqualsWritesOneByOne) {
    const std::string start = "; kept\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n";
    const std::vector<std::pair<std::wstring, std::wstring>> keys = {
        {L"X", L"10"}, {L"new", L"v"}, {L"x", L"11"}, {L"other", L"w"}};
    const std::wstring one = WriteFile("one.ini", start);
    const std::wstring batch = WriteFile("batch.ini", start);
    for (const auto& [key, value] : keys) ASSERT_TRUE(IniWriteString(L"a", key, value, one));
    ASSERT_TRUE(IniWriteStrings(L"a", keys, batch));
    // The batch call must give the same bytes as the separate calls.
    EXPECT_EQ(ReadFileBytes(batch), ReadFileBytes(one));
    // With the same key twice in one batch, the later value 11 wins.
    EXPECT_EQ(IniReadString(L"A", L"x", L"", batch), L"11");
}

}  // namespace
