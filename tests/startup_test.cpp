/*
 * Tests the start-up of CAppState. The cases cover finding the program folder from the module path
 * and the folders and defaults that InitializeFrom sets up under a given documents path. They also
 * cover clearing of cookie files, reading config.ini, and a misnamed program exiting before it
 * creates anything. The InitializeTest fixture gives each test a fresh documents folder and runs
 * InitializeFrom as if the program lay in /opt/app/. Two AppState tests check that FreeRecords
 * empties the record list and that destroying a changed state writes no file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/app_state.h"
#include "core/ui_text.h"
#include "platform/unicode.h"
#include "tests/scoped_environment.h"
#include "tests/test_folder.h"

namespace {

// expected is nullopt when the path does not name the program file.
struct FolderCase {
    const char* name;
    std::wstring modulePath;
    std::optional<std::wstring> expected;
};

TEST(StartupTest, ProgramFolderFromModulePath) {
    // FindProgramFolder keeps the folder with its trailing slash after dropping quotes,
    // apostrophes and trailing blanks. The last path part must be exactly the program's name,
    // matched without regard to case, so a suffix or a folder of that name fails.
    const FolderCase cases[] = {
        {"plain", L"/opt/quillmere/bin/quillmere", L"/opt/quillmere/bin/"},
        {"upper-case name keeps the path's case", L"/Tools/QUILLMERE", L"/Tools/"},
        {"apostrophes and quotes removed", L"\"/home/o'neil/apps/quillmere\"", L"/home/oneil/apps/"},
        {"trailing blanks removed", L"/opt/q/quillmere  ", L"/opt/q/"},
        {"other name", L"/usr/bin/checker", std::nullopt},
        {"name with a suffix", L"/usr/bin/quillmere-old", std::nullopt},
        // A folder named like the program is not the program file.
        {"folder of the same name", L"/home/u/quillmere/build/tests", std::nullopt},
        {"empty", L"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindProgramFolder(c.modulePath), c.expected);
    }
}

class InitializeTest : public ::testing::Test {
protected:
    std::wstring DataFolder() const { return m_documents.Path() + L"Torvix Quillmere/"; }
    void WriteConfig(const std::string& text) {
        std::filesystem::create_directories(WideToUtf8(DataFolder()));
        WriteBytes(DataFolder() + L"config.ini", text);
    }
    bool Run(CAppState& state) {
        return state.InitializeFrom(L"/opt/app/quillmere", m_documents.Path());
    }

    TestFolder m_documents;
};

TEST_F(InitializeTest, FoldersAndDefaults) {
    CAppState state;
    ASSERT_TRUE(Run(state));
    // The program folder comes from the module path passed to InitializeFrom; the data folder lies
    // under the documents path.
    EXPECT_EQ(state.m_paths.m_programFolder, L"/opt/app/");
    EXPECT_EQ(state.m_paths.m_dataFolder, DataFolder());
    EXPECT_EQ(state.m_paths.m_configFile, DataFolder() + L"config.ini");
    EXPECT_EQ(state.m_paths.m_cookieFolder, DataFolder() + L"Cookies/");
    // The cookie folder must exist on disk after start-up, not only be named.
    EXPECT_TRUE(std::filesystem::is_directory(WideToUtf8(state.m_paths.m_cookieFolder)));
    EXPECT_TRUE(state.m_autoUpdate);
    EXPECT_EQ(state.m_paths.m_languageFile, L"english.lang");
    EXPECT_EQ(state.m_paths.m_languageName, L"English");
    EXPECT_EQ(state.m_ui.m_language, kLanguageEnglish);
    EXPECT_EQ(UiText(70), L"My Website");
    // The list holds 193 codes, and entries 57 and 80 both read 'kl', so a code may appear more
    // than once.
    ASSERT_EQ(state.m_languageCodes.size(), 193u);
    EXPECT_EQ(state.m_languageCodes[0], L"ab");
    EXPECT_EQ(state.m_languageCodes[57], L"kl");
    EXPECT_EQ(state.m_languageCodes[80], L"kl");
    EXPECT_EQ(state.m_languageCodes[192], L"zu");
    // With no config.ini written, the start counts as a first one.
    EXPECT_TRUE(IsFirstStart(state.m_paths.m_configFile));
}

TEST_F(InitializeTest, ProgramFileUnderAnotherNameFails) {
    CAppState state;
    EXPECT_FALSE(state.InitializeFrom(L"/opt/app/other", m_documents.Path()));
    // A rejected program name must stop the start before the data folder is created.
    EXPECT_FALSE(std::filesystem::exists(WideToUtf8(DataFolder())));
}

// The test program is not called "quillmere", so the real start-up must end at
// once, before it finds (and so creates) the Documents folder.
TEST_F(InitializeTest, MisnamedProgramEndsBeforeCreatingAnyFolder) {
    // Forked, not run again: the child must use this test's folder.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // The current style is saved above and restored after EXPECT_EXIT, so later death tests run in
    // their usual style.
    GTEST_FLAG_SET(death_test_style, "fast");
    ScopedEnvironment environment;
    environment.Set("HOME", WideToUtf8(m_documents.Path() + L"home").c_str());
    // HOME is moved into the test folder and XDG_CONFIG_HOME unset, so any Documents folder the
    // start-up created would land where the last check looks.
    environment.Set("XDG_CONFIG_HOME", nullptr);
    CAppState state;
    // Initialize uses the running test binary's own path, whose name is not the program's, so it
    // must exit with code 255.
    EXPECT_EXIT(state.Initialize(), ::testing::ExitedWithCode(255), "");
    GTEST_FLAG_SET(death_test_style, style);
    EXPECT_FALSE(std::filesystem::exists(WideToUtf8(m_documents.Path() + L"home/Documents")));
}

TEST_F(InitializeTest, CookieFilesAreCleared) {
    const std::wstring cookies = DataFolder() + L"Cookies/";
    std::filesystem::create_directories(WideToUtf8(cookies + L"sub"));
    // Only .xml files directly in the cookie folder are removed; other files and anything in a
    // subfolder stay.
    WriteBytes(cookies + L"a.xml", "x");
    WriteBytes(cookies + L"keep.txt", "x");
    WriteBytes(cookies + L"sub/b.xml", "x");
    CAppState state;
    ASSERT_TRUE(Run(state));
    EXPECT_FALSE(std::filesystem::exists(WideToUtf8(cookies + L"a.xml")));
    EXPECT_TRUE(std::filesystem::exists(WideToUtf8(cookies + L"keep.txt")));
    EXPECT_TRUE(std::filesystem::exists(WideToUtf8(cookies + L"sub/b.xml")));
}

struct ConfigCase {
    const char* name;
    std::string config;
    bool autoUpdate;
    int language;
    bool firstStart;
};

TEST_F(InitializeTest, ConfigValues) {
    // LANGFILE is trimmed and matched without regard to case: 'Deutsch.Lang' selects German,
    // stored as 'deutsch.lang', while 'german' or empty stays English. AUTOUPDATE turns updates
    // off for 0, 2 and text alike. A TOP that is empty, or exactly 'UNK' after trimming, still
    // counts as a first start; lower-case 'unk' or a number does not.
    const ConfigCase cases[] = {
        {"German by LANGFILE", "[CONFIG]\r\nLANGFILE= Deutsch.Lang \r\n", true, kLanguageGerman,
         true},
        {"german is not deutsch", "[CONFIG]\r\nLANGFILE=german\r\n", true, kLanguageEnglish, true},
        {"empty LANGFILE", "[CONFIG]\r\nLANGFILE=\r\n", true, kLanguageEnglish, true},
        {"AUTOUPDATE 0", "[CONFIG]\r\nAUTOUPDATE=0\r\n", false, kLanguageEnglish, true},
        {"AUTOUPDATE 2", "[CONFIG]\r\nAUTOUPDATE=2\r\n", false, kLanguageEnglish, true},
        {"AUTOUPDATE text", "[CONFIG]\r\nAUTOUPDATE=yes\r\n", false, kLanguageEnglish, true},
        {"TOP UNK with blanks", "[WINDOW]\r\nTOP=  UNK  \r\n", true, kLanguageEnglish, true},
        {"TOP empty", "[WINDOW]\r\nTOP=\r\n", true, kLanguageEnglish, true},
        {"TOP unk lower case", "[WINDOW]\r\nTOP=unk\r\n", true, kLanguageEnglish, false},
        {"TOP saved", "[WINDOW]\r\nTOP=120\r\n", true, kLanguageEnglish, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes its own config.ini before a fresh CAppState reads it.
        WriteConfig(c.config);
        CAppState state;
        ASSERT_TRUE(Run(state));
        EXPECT_EQ(state.m_autoUpdate, c.autoUpdate);
        EXPECT_EQ(state.m_ui.m_language, c.language);
        EXPECT_EQ(IsFirstStart(state.m_paths.m_configFile), c.firstStart);
        if (c.language == kLanguageGerman) {
            EXPECT_EQ(state.m_paths.m_languageName, L"Deutsch (German)");
            EXPECT_EQ(state.m_paths.m_languageFile, L"deutsch.lang");
            EXPECT_EQ(UiText(70), L"Meine Website");
        }
    }
}

TEST(AppStateTest, FreeRecordsEmptiesTheList) {
    CAppState state;
    state.FreeRecords();  // an empty list is fine
    for (int i = 0; i < 3; ++i) {
        // Three records are pushed onto the front of the singly linked list through m_next.
        auto* record = new CUrlRecord;
        record->m_next = state.m_records;
        state.m_records = record;
    }
    state.FreeRecords();
    // After FreeRecords the head must be null, not a dangling pointer to a freed record.
    EXPECT_EQ(state.m_records, nullptr);
    // The destructor frees what is left; leak checkers see the rest.
    state.m_records = new CUrlRecord;
}

TEST(AppStateTest, DestructionWritesNothing) {
    TestFolder folder;
    {
        CAppState state;
        state.m_paths.m_dataFolder = folder.Path();
        state.m_paths.m_configFile = folder.Path() + L"config.ini";
        state.m_project.m_filePath = folder.Path() + L"p.vynq";
        state.m_project.m_name = L"changed";
        // A changed project name and an inserted record give the destructor something it could
        // save; the folder must still be empty afterwards.
        state.InsertRecord(new CUrlRecord);
    }
    EXPECT_TRUE(std::filesystem::is_empty(WideToUtf8(folder.Path())));
}

}  // namespace
