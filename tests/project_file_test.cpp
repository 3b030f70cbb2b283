/*
 * Tests how CAppState resets, creates, saves and loads project files in a temporary data folder,
 * and tests the file-name and scan-date helpers. The fixture's SetUp points the data folder at a
 * fresh folder before each test, so NewProject writes its files there. The tests check the values
 * after a reset against those read from a sparse or missing file, the exact UTF-16LE text a save
 * writes, list round trips, how line breaks in values are flattened, and the 65,535-character
 * limit on values.
 */
#include "core/project_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "core/app_state.h"
#include "platform/text_file.h"
#include "platform/unicode.h"
#include "tests/test_folder.h"

namespace {

// The sixteen home-page names a reset gives, in ordinal order. The reset test compares against
// this list, and so do the tests where HPNAMES is empty, missing or absent.
const std::vector<std::wstring> kSortedDefaultNames = {
    L"default.asp", L"default.aspx", L"default.htm", L"default.html", L"home.htm",  L"home.html",
    L"index.asp",   L"index.aspx",   L"index.cgi",   L"index.htm",    L"index.html", L"index.php",
    L"index.php5",  L"index.php7",   L"index.php8",  L"index.shtml",
};

// Appends the name to the fixtures folder the build defines, then widens the whole path from
// UTF-8.
std::wstring Fixture(const char* name) {
    return Utf8ToWide(std::string(QUILLMERE_FIXTURES) + "/" + name);
}

// Expects the FF FE byte-order mark and decodes the bytes after those two as UTF-16LE. If the mark
// is missing, the test fails, but two bytes are still dropped.
std::wstring ReadUtf16(const std::wstring& path) {
    const std::string bytes = ReadBytes(path);
    EXPECT_TRUE(bytes.starts_with("\xFF\xFE"));
    return Utf16LeToWide(std::string_view(bytes).substr(2));
}

class ProjectFileTest : public ::testing::Test {
protected:
    // SetUp runs before each test, so every NewProject in a test body writes into that test's own
    // folder.
    void SetUp() override { m_state.m_paths.m_dataFolder = m_folder.Path(); }

    TestFolder m_folder;
    CAppState m_state;
};

TEST_F(ProjectFileTest, ResetValues) {
    // These values are set first so that the checks below show ResetProject overwrites them, not
    // only that it fills an untouched state.
    m_state.m_project.m_name = L"old";
    m_state.m_project.m_includes = {L"x"};
    m_state.ResetProject();
    const CProjectSettings& p = m_state.m_project;
    EXPECT_EQ(p.m_name, L"");
    EXPECT_EQ(p.m_filePath, L"");
    EXPECT_EQ(p.m_maxRetries, 1);
    EXPECT_EQ(p.m_referrerLimit, 200);
    EXPECT_EQ(p.m_maxDepth, 100);
    EXPECT_TRUE(p.m_skipExternal);
    EXPECT_EQ(p.m_threads, 20);
    EXPECT_TRUE(p.m_httpAndHttps);
    EXPECT_TRUE(p.m_includes.empty());
    EXPECT_EQ(p.m_homePageNames, kSortedDefaultNames);
    EXPECT_EQ(p.m_maxTitle, 70);
    EXPECT_EQ(p.m_maxDesc, 320);
    EXPECT_EQ(p.m_timeout, 10);
    EXPECT_EQ(p.m_userAgent, L"N");
}

TEST_F(ProjectFileTest, NewProjectHoldsOnlyTheMarkUntilSaved) {
    m_state.NewProject();
    const std::wstring path = m_state.m_project.m_filePath;
    ASSERT_TRUE(path.starts_with(m_folder.Path()));
    ASSERT_TRUE(path.ends_with(L".vynq"));
    // Right after NewProject, the file holds only the two-byte UTF-16LE mark, with no section and
    // no keys.
    EXPECT_EQ(ReadBytes(path), "\xFF\xFE");

    m_state.m_project.m_name = L"Meine Website";
    m_state.m_project.m_uri = L"https://www.your-website.tld/";
    m_state.SaveProject();
    // The save writes the [WEBSITE] section with every key in a fixed order and CRLF line ends.
    // Each list is written as a tagged NUM/IDn block, and every key not set here gets its reset
    // value.
    EXPECT_EQ(ReadUtf16(path),
              L"[WEBSITE]\r\nURI=https://www.your-website.tld/\r\nNAME=Meine Website\r\n"
              L"MAXRETRIES=1\r\nTHREADS=20\r\nMAXDEPTH=100\r\nLAST=\r\nSKIPEXTERNAL=1\r\n"
              L"HTTPANDS=1\r\nMAXTITLE=70\r\nMAXDESC=320\r\n"
              L"HPNAMES=<HPNA><NUM>16</NUM><ID0>default.asp</ID0><ID1>default.aspx</ID1>"
              L"<ID2>default.htm</ID2><ID3>default.html</ID3><ID4>home.htm</ID4>"
              L"<ID5>home.html</ID5><ID6>index.asp</ID6><ID7>index.aspx</ID7><ID8>index.cgi</ID8>"
              L"<ID9>index.htm</ID9><ID10>index.html</ID10><ID11>index.php</ID11>"
              L"<ID12>index.php5</ID12><ID13>index.php7</ID13><ID14>index.php8</ID14>"
              L"<ID15>index.shtml</ID15></HPNA>\r\n"
              L"INCLUDES=<INCL><NUM>0</NUM></INCL>\r\nEXCLUDES=<EXCL><NUM>0</NUM></EXCL>\r\n"
              L"BLACKLIST=<BLCK><NUM>0</NUM></BLCK>\r\nTIMEOUT=10\r\nUSERAGENT=N\r\n");
    // A saved new project loads with protocol switching on: the reset value was saved.
    m_state.LoadProject(path);
    EXPECT_TRUE(m_state.m_project.m_httpAndHttps);
    EXPECT_EQ(m_state.m_project.m_name, L"Meine Website");
}

// Twenty calls in a row must give twenty distinct paths and twenty files on disk. Names are
// derived from the time, so names made in the same clock tick must not collide.
TEST_F(ProjectFileTest, ProjectsMadeInTheSameTickGetTheirOwnFiles) {
    std::vector<std::wstring> paths;
    for (int i = 0; i < 20; ++i) {
        m_state.NewProject();
        paths.push_back(m_state.m_project.m_filePath);
    }
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(std::unique(paths.begin(), paths.end()), paths.end());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(WideToUtf8(m_folder.Path())),
                            std::filesystem::directory_iterator()),
              20);
}

TEST_F(ProjectFileTest, FileNameFromTheTime) {
    // The name joins the high and low 32-bit halves, each in lowercase hex without padding:
    // 0x01DA6F0E and 0x12345678 give 1da6f0e12345678.
    EXPECT_EQ(ProjectFilePath(L"/d/", 0x01DA6F0E12345678ULL), L"/d/1da6f0e12345678.vynq");
    // A low half loses its leading zeros, so halves 1 and 1 give 11, not the 100000001 of the
    // whole value in hex.
    EXPECT_EQ(ProjectFilePath(L"/d/", 0x0000000100000001ULL), L"/d/11.vynq");
    // Roughly now: between the years 2020 and 2200 in 100 ns since 1601.
    const uint64_t now = LocalTimeIntervals();
    EXPECT_GT(now, 132223104000000000ULL);
    EXPECT_LT(now, 189000000000000000ULL);
}

TEST_F(ProjectFileTest, LoadFixtureValuesAsTheyStand) {
    m_state.LoadProject(Fixture("project.vynq"));
    const CProjectSettings& p = m_state.m_project;
    EXPECT_EQ(p.m_uri, L"https://www.example-shop.tld/shop/");
    EXPECT_EQ(p.m_name, L"Müller & Söhne – Shop");  // one enclosing pair of quotes dropped
    EXPECT_EQ(p.m_maxRetries, 3);
    EXPECT_EQ(p.m_threads, 80);      // no range applied
    // Zero depth and zero timeout are kept as read, not replaced by the reset values 100 and 10.
    EXPECT_EQ(p.m_maxDepth, 0);
    EXPECT_EQ(p.m_timeout, 0);
    EXPECT_EQ(p.m_lastScan, L"05.03.2024 14:07:09");
    EXPECT_FALSE(p.m_skipExternal);  // 2 is not 1
    EXPECT_TRUE(p.m_httpAndHttps);
    EXPECT_EQ(p.m_maxTitle, 65);
    EXPECT_EQ(p.m_maxDesc, 300);
    EXPECT_TRUE(p.m_homePageNames.empty());  // NUM 0 is an empty list, not the defaults
    // Ordinal order, upper case first, entries trimmed.
    EXPECT_EQ(p.m_includes, (std::vector<std::wstring>{L"Beta", L"zeta", L"Ärger"}));
    EXPECT_TRUE(p.m_excludes.empty());
    EXPECT_EQ(p.m_blacklist, (std::vector<std::wstring>{L"/logout"}));
    EXPECT_EQ(p.m_userAgent, L"");  // present but empty is not the default
    // The referrer limit ends at 200, the same value ResetProject gives.
    EXPECT_EQ(p.m_referrerLimit, 200);
}

// Runs the same checks on a file holding only NAME and an empty HPNAMES, and on a path that does
// not exist. An empty list value and an absent file must both give the read defaults.
TEST_F(ProjectFileTest, MissingFileAndKeysReadTheDefaults) {
    const std::wstring path = m_folder.Path() + L"sparse.vynq";
    WriteBytes(path, std::string("\xFF\xFE", 2) + WideToUtf16Le(L"[WEBSITE]\r\nNAME=x\r\nHPNAMES=\r\n"));
    for (const std::wstring& file : {path, m_folder.Path() + L"missing.vynq"}) {
        SCOPED_TRACE(WideToUtf8(file));
        m_state.LoadProject(file);
        const CProjectSettings& p = m_state.m_project;
        // The requested path is stored even when the file does not exist.
        EXPECT_EQ(p.m_filePath, file);
        EXPECT_TRUE(p.m_skipExternal);
        EXPECT_FALSE(p.m_httpAndHttps);  // the read default differs from the reset value
        EXPECT_EQ(p.m_userAgent, L"N");
        // An empty HPNAMES value gives the default names, unlike a list with NUM 0, which gives
        // none.
        EXPECT_EQ(p.m_homePageNames, kSortedDefaultNames);
        EXPECT_EQ(p.m_threads, 20);
    }
}

TEST_F(ProjectFileTest, ListsRoundTripAndLongValuesSurvive) {
    m_state.NewProject();
    const std::wstring path = m_state.m_project.m_filePath;
    std::vector<std::wstring> longList;
    for (int i = 0; i < 2000; ++i)
        longList.push_back(L"/folder-" + std::to_wstring(100000 + i));
    m_state.m_project.m_excludes = longList;  // some 56,000 characters, within the read limit
    m_state.m_project.m_homePageNames.clear();
    m_state.m_project.m_blacklist = {L"b", L"", L"A"};
    m_state.SaveProject();
    m_state.LoadProject(path);
    EXPECT_EQ(m_state.m_project.m_excludes, longList);
    // A cleared home-page list loads back empty, not as the defaults.
    EXPECT_TRUE(m_state.m_project.m_homePageNames.empty());
    // The empty entry is dropped on the round trip, and the rest come back in ordinal order, so A
    // comes before b.
    EXPECT_EQ(m_state.m_project.m_blacklist, (std::vector<std::wstring>{L"A", L"b"}));
    // A later save replaces the values in place and keeps the key order.
    m_state.m_project.m_name = L"Neu";
    m_state.SaveProject();
    const std::wstring text = ReadUtf16(path);
    EXPECT_LT(text.find(L"URI="), text.find(L"NAME=Neu\r\n"));
    EXPECT_LT(text.find(L"NAME=Neu"), text.find(L"MAXRETRIES="));
}

TEST_F(ProjectFileTest, LineBreaksInValuesNeverBreakTheirLine) {
    m_state.NewProject();
    const std::wstring path = m_state.m_project.m_filePath;
    CProjectSettings& p = m_state.m_project;
    p.m_name = L"My\r\nsite";
    p.m_uri = L"https://a.tld/\rx";
    p.m_userAgent = L"Agent\nX-Extra: 1";
    p.m_includes = {L"https://a.tld/\nshop"};
    m_state.SaveProject();
    // The header and the sixteen keys, one line each.
    const std::wstring text = ReadUtf16(path);
    EXPECT_EQ(std::count(text.begin(), text.end(), L'\n'), 17);
    // Equal counts of CR and LF also show that no lone CR from a value reached the file.
    EXPECT_EQ(std::count(text.begin(), text.end(), L'\r'), 17);
    m_state.LoadProject(path);
    // On load, each CRLF, CR or LF that was inside a value has become one blank: My\r\nsite reads
    // as My site.
    EXPECT_EQ(p.m_name, L"My site");
    EXPECT_EQ(p.m_uri, L"https://a.tld/ x");
    EXPECT_EQ(p.m_userAgent, L"Agent X-Extra: 1");
    EXPECT_EQ(p.m_includes, (std::vector<std::wstring>{L"https://a.tld/ shop"}));

    // A lone CR is part of an INI line's value; the project does not take it.
    WriteBytes(path, "\xFF\xFE" + WideToUtf16Le(L"[WEBSITE]\r\nURI=https://b.tld/\rc\r\n"
                                                L"USERAGENT=Bot\rX\r\n"));
    m_state.LoadProject(path);
    EXPECT_EQ(p.m_uri, L"https://b.tld/ c");
    EXPECT_EQ(p.m_userAgent, L"Bot X");
}

// A list value of exactly the given length holding one entry.
std::wstring ListValueOfLength(const std::wstring& tag, size_t length) {
    // The fixed part of the value is 2 * tag + 5 for the opening and closing tags, 12 for
    // <NUM>1</NUM> and 11 for <ID0></ID0>. For INCL that is 13 + 12 + 11 = 36, so a length of
    // 65535 leaves 65499 e's. The length must be at least this frame, or the unsigned subtraction
    // wraps.
    const size_t frame = 2 * tag.size() + 5 + 12 + 11;  // outer tags, NUM, ID0 tags
    return L"<" + tag + L"><NUM>1</NUM><ID0>" + std::wstring(length - frame, L'e') + L"</ID0></" +
           tag + L">";
}

TEST_F(ProjectFileTest, ValuesAreCutAt65535Characters) {
    struct Case {
        const char* name;
        std::wstring line;
        size_t nameLength;      // of m_name
        size_t includes;        // entries of m_includes
        bool defaultHomePages;  // m_homePageNames keeps the reset's names
        size_t homePages;
    };
    const std::wstring hpnames = [] {
        // A huge list: cut, it has lost its closing tag.
        std::wstring v = L"<HPNA><NUM>20000</NUM>";
        // Each entry takes at least 12 characters, so the 20,000 entries run past 240,000
        // characters, far over the limit.
        for (int i = 0; i < 20000; ++i)
            v += L"<ID" + std::to_wstring(i) + L">p</ID" + std::to_wstring(i) + L">";
        return v + L"</HPNA>";
    }();
    // A value keeps 65,535 characters and loses any beyond them, with surrounding blanks trimmed
    // before counting. A name is then cut to length, while a list that is one character too long
    // reads as no entries.
    const Case cases[] = {
        {"name of 65,535", L"NAME=" + std::wstring(65535, L'n'), 65535, 0, true, 16},
        {"name of 65,536 is cut", L"NAME=" + std::wstring(65536, L'n'), 65535, 0, true, 16},
        {"blanks around do not count", L"NAME=  " + std::wstring(65535, L'n') + L"  ", 65535, 0,
         true, 16},
        {"list of 65,535", L"INCLUDES=" + ListValueOfLength(L"INCL", 65535), 0, 1, true, 16},
        {"list of 65,536 reads empty", L"INCLUDES=" + ListValueOfLength(L"INCL", 65536), 0, 0, true,
         16},
        {"cut home-page list is empty, not the defaults", L"HPNAMES=" + hpnames, 0, 0, false, 0},
    };
    const std::wstring path = m_folder.Path() + L"long.vynq";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is rewritten for each case and loaded into the same state, so each key a case
        // leaves out comes from the load defaults.
        WriteBytes(path, "\xFF\xFE" + WideToUtf16Le(L"[WEBSITE]\r\n" + c.line + L"\r\nURI=u\r\n"));
        m_state.LoadProject(path);
        const CProjectSettings& p = m_state.m_project;
        EXPECT_EQ(p.m_name.size(), c.nameLength);
        EXPECT_EQ(p.m_includes.size(), c.includes);
        EXPECT_EQ(p.m_homePageNames.size(), c.homePages);
        // Only cases where HPNAMES is absent check the exact default list; the cut list is only
        // checked for being empty.
        if (c.defaultHomePages) {
            EXPECT_EQ(p.m_homePageNames, kSortedDefaultNames);
        }
        EXPECT_EQ(p.m_uri, L"u");  // the keys after a long line are read as ever
    }
}

// tm_mon counts from 0, so 2 is March. German writes day.month.year and English month/day/year,
// both with zero-padded two-digit fields and a 24-hour time.
TEST(ScanDateTest, FormatsByLanguage) {
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 14;
    t.tm_min = 7;
    t.tm_sec = 9;
    EXPECT_EQ(FormatScanDate(t, kLanguageGerman), L"05.03.2024 14:07:09");
    EXPECT_EQ(FormatScanDate(t, kLanguageEnglish), L"03/05/2024 14:07:09");
}

}  // namespace
