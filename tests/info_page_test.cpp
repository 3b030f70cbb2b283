/*
 * Tests that BuildInfoPage fills its template from the shared global state and the loaded UI text
 * table, by searching the finished HTML for expected fragments. The fixture puts the English text
 * table and known values into g_appState before each test. It restores English afterwards, because
 * both the table and g_appState are process-wide and a test that switches language would otherwise
 * change every test that runs later. Each test builds the page once and checks substrings, so the
 * checks do not depend on where a fragment sits in the page.
 */
#include "pages/info_page.h"

#include <gtest/gtest.h>

#include <regex>

#include "core/app_state.h"
#include "core/template_loader.h"
#include "core/ui_text.h"

namespace {

class InfoPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The table is reloaded on every SetUp rather than once per suite, so a test that loaded
        // German cannot leave its texts behind for the next test.
        LoadUiTextTable(LoadTextResource(kEnglishUiTextResource));
        g_appState.m_paths.m_programFolder = L"/opt/app/";
        g_appState.m_paths.m_languageName = L"English";
        g_appState.m_ui.m_language = kLanguageEnglish;
        g_appState.m_autoUpdate = true;
    }
    void TearDown() override {
        // Only the text table and the language are reset here; the other global fields are set
        // again by the next SetUp.
        LoadUiTextTable(LoadTextResource(kEnglishUiTextResource));
        g_appState.m_ui.m_language = kLanguageEnglish;
    }
    // A plain substring search; an empty part would always count as found.
    static bool Has(const std::wstring& page, const std::wstring& part) {
        return page.find(part) != std::wstring::npos;
    }
};

TEST_F(InfoPageTest, VersionReleaseHomePageAndCommands) {
    const std::wstring page = BuildInfoPage();
    // Any #NAME# token of capitals and digits left in the output would mean a placeholder the
    // builder did not replace.
    EXPECT_FALSE(std::regex_search(page, std::wregex(L"#[A-Z0-9]+#")));
    // Each fragment is named so that SCOPED_TRACE can report which one is missing.
    const struct {
        const char* name;
        std::wstring part;
    } cases[] = {
        {"title", L"<h1>Info and License</h1>"},
        {"version", L"<td>Version</td><td>3.2.0</td>"},
        {"release", L"<td>Release</td><td>04 / 2024</td>"},
        {"home page", L"<a href=\"" + UiText(21) + L"\">" + UiText(21) + L"</a>"},
        {"home page button", L"<a class=\"but\" href=\"" + UiText(21) + L"\">Visit web site</a>"},
        {"update check", L"href=\"http://quillmere.invalid/checkupdate\">Check for update</a>"},
        {"auto update on",
         L"<td>Update Check</td><td><span class=\"green\">Check on program "
         L"start</span></td><td><a class=\"but\" "
         L"href=\"http://quillmere.invalid/autoupdate\">Change</a>"},
        {"language",
         L"<td>Program Language</td><td>English</td><td><a class=\"but\" "
         L"href=\"http://quillmere.invalid/language\">Change</a>"},
        {"licence with line breaks", L"END USER LICENCE AGREEMENT FOR TORVIX QUILLMERE<br><br>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Has(page, c.part));
    }
    // The search starts at <body>, so blank lines in the head are allowed; from there on, no two
    // line ends in a row may remain, which shows that the licence text's line breaks became <br>.
    EXPECT_FALSE(Has(page.substr(page.find(L"<body>")), L"\n\n"));
}

TEST_F(InfoPageTest, AutoUpdateOffAndANewLanguageName) {
    // With auto-update off, the update cell switches from the green text to the red Disabled text.
    g_appState.m_autoUpdate = false;
    g_appState.m_paths.m_languageName = L"Deutsch (German)";
    const std::wstring page = BuildInfoPage();
    EXPECT_TRUE(Has(page, L"<span class=\"red\">Disabled</span>"));
    // The language cell shows the new name; the other texts keep the running language.
    EXPECT_TRUE(Has(page, L"<td>Program Language</td><td>Deutsch (German)</td>"));
    EXPECT_TRUE(Has(page, L"END USER LICENCE AGREEMENT"));
}

TEST_F(InfoPageTest, GermanTableAndLicence) {
    // Switching both the text table and the language makes every builder text German; TearDown
    // puts English back.
    LoadUiTextTable(LoadTextResource(kGermanUiTextResource));
    g_appState.m_ui.m_language = kLanguageGerman;
    g_appState.m_paths.m_languageName = L"Deutsch (German)";
    const std::wstring page = BuildInfoPage();
    // The expected texts come from the loaded table itself, so the test holds whatever the German
    // wording is.
    EXPECT_TRUE(Has(page, L"<h1>" + UiText(61) + L"</h1>"));
    EXPECT_TRUE(Has(page, L"ENDBENUTZER-LIZENZVERTRAG"));
    EXPECT_TRUE(Has(page, UiText(45)));
    // No English text from the auto-update cell may leak into the German page.
    EXPECT_FALSE(Has(page, L"Check on program start"));
}

}  // namespace
