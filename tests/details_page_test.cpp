/*
 * BuildDetailsPage turns a project's settings into an HTML page by filling #NAME# placeholders of
 * a template with escaped setting values and entries of the loaded UI text table.
 * BuildWebsiteDetailsPage first loads a project file into g_appState and builds the page from it.
 * The fixture loads the English table and resets the global project before and after every test,
 * because tests here change both the table and g_appState. Links on the page are command links
 * whose path names the action, such as closedetails, rundetails or editdetails.
 */
#include "pages/details_page.h"

#include <gtest/gtest.h>

#include <regex>

#include "core/app_state.h"
#include "core/template_loader.h"
#include "core/ui_text.h"
#include "platform/unicode.h"
#include "tests/test_folder.h"

namespace {

// Each test works on its own copy of the project in m_project, so BuildDetailsPage sees only what
// that test set.
class DetailsPageTest : public ::testing::Test {
protected:
    // The program folder is fixed so the page's base href is predictable; the project starts as
    // the reset default with only its name and address set.
    void SetUp() override {
        LoadUiTextTable(LoadTextResource(kEnglishUiTextResource));
        g_appState.m_paths.m_programFolder = L"/opt/app/";
        g_appState.ResetProject();
        m_project = g_appState.m_project;
        m_project.m_name = L"Shop";
        m_project.m_uri = L"https://www.example.tld/";
    }
    // English is loaded again because GermanTexts swaps the table, and UiText calls in later tests
    // would otherwise read German.
    void TearDown() override {
        LoadUiTextTable(LoadTextResource(kEnglishUiTextResource));
        g_appState.ResetProject();
    }
    static bool Has(const std::wstring& page, const std::wstring& part) {
        return page.find(part) != std::wstring::npos;
    }
    // The search resumes one character after each hit, so overlapping hits are counted too.
    static size_t Count(const std::wstring& page, const std::wstring& part) {
        size_t count = 0;
        for (size_t at = page.find(part); at != std::wstring::npos; at = page.find(part, at + 1)) {
            ++count;
        }
        return count;
    }

    CProjectSettings m_project;
};

// Without m_lastScan the top line offers only Close and Scan. Once a scan time is set, a Show
// Report link joins them and the scan link turns into Rescan with another icon.
TEST_F(DetailsPageTest, TopLineByScanState) {
    const std::wstring close =
        L"<span class=\"editicon\"><a href=\"http://quillmere.invalid/closedetails\">"
        L"<img src=\"close.png\"> Close Settings</a> &nbsp;&nbsp;&nbsp;&nbsp;";
    const std::wstring page = BuildDetailsPage(m_project);
    EXPECT_TRUE(Has(page, close + L"<a href=\"http://quillmere.invalid/rundetails\">"
                                  L"<img src=\"analyze.png\"> Scan Website</a></span>"));
    EXPECT_FALSE(Has(page, L"reportdetails"));

    m_project.m_lastScan = L"12/01/2026 10:00:00";
    const std::wstring scanned = BuildDetailsPage(m_project);
    EXPECT_TRUE(Has(scanned, close + L"<a href=\"http://quillmere.invalid/reportdetails\"><img "
                                     L"src=\"report.png\"> Show Report</a> &nbsp;&nbsp;&nbsp;&nbsp;"
                                     L"<a href=\"http://quillmere.invalid/rundetails\"><img "
                                     L"src=\"refresh.png\"> Rescan Website</a></span>"));
}

// The regular expression matches any #UPPERCASE# name still in the page, so a placeholder the
// builder does not fill would fail the test.
TEST_F(DetailsPageTest, EveryPlaceholderIsFilled) {
    const std::wstring page = BuildDetailsPage(m_project);
    const std::wregex placeholder(L"#[A-Z0-9]+#");
    EXPECT_FALSE(std::regex_search(page, placeholder));
    EXPECT_TRUE(Has(page, L"<h1>Edit Website Settings</h1>"));
    EXPECT_EQ(
        Count(page, L"<a class=\"but\" href=\"http://quillmere.invalid/editdetails\">Edit</a>"),
        2u);
    EXPECT_TRUE(Has(page, L"href=\"http://quillmere.invalid/editthreads5m\">Edit</a>"));
    // The expected cells take their wording from UiText, so they hold for whichever entry the
    // table gives rather than fixed English words.
    EXPECT_TRUE(Has(page, L"<td>Protocol Switching</td><td>" + UiText(219) + L"</td>"));
    EXPECT_TRUE(Has(page, L"<td>External Links</td><td>" + UiText(207) + L"</td>"));
}

// Each number is followed by <br> and its hint text. Each flag picks one of two table texts: 220
// instead of 219 when protocol switching is off, 208 instead of 207 when external links are not
// skipped. List entries are joined with <br> and HTML-escaped, and an empty list shows None.
TEST_F(DetailsPageTest, NumbersFlagsAndLists) {
    m_project.m_threads = 7;
    m_project.m_timeout = 30;
    m_project.m_maxRetries = 0;
    m_project.m_maxDepth = 500;
    m_project.m_maxTitle = 65;
    m_project.m_maxDesc = 1000;
    m_project.m_httpAndHttps = false;
    m_project.m_skipExternal = false;
    m_project.m_includes = {L"https://cdn.example.tld/", L"https://a.example.tld/?x=1&y=<2>"};
    m_project.m_excludes = {};
    m_project.m_blacklist = {L"/intern/"};
    m_project.m_homePageNames = {};
    const std::wstring page = BuildDetailsPage(m_project);
    const struct {
        const char* name;
        std::wstring cell;
    } cases[] = {
        {"threads", L"<td>7<br>" + UiText(215) + L"</td>"},
        {"time-out", L"<td>30<br>" + UiText(286) + L"</td>"},
        {"retries", L"<td>0<br>" + UiText(218) + L"</td>"},
        {"depth", L"<td>500<br>" + UiText(224) + L"</td>"},
        {"title", L"<td>65<br>" + UiText(269) + L"</td>"},
        {"description", L"<td>1000<br>" + UiText(272) + L"</td>"},
        {"protocol switching off", L"<td>" + UiText(220) + L"</td>"},
        {"external links checked", L"<td>" + UiText(208) + L"</td>"},
        {"includes escaped",
         L"<td>https://cdn.example.tld/<br>https://a.example.tld/?x=1&amp;y=&lt;2&gt;<br>" +
             UiText(234) + L"</td>"},
        {"empty excludes", L"<td>None<br>" + UiText(235) + L"</td>"},
        {"blacklist", L"<td>/intern/<br>" + UiText(279) + L"</td>"},
        {"empty page names", L"<td>None<br>" + UiText(236) + L"</td>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Has(page, c.cell));
    }
}

// Only the exact codes N, M, GB and GBM get a display name. Any other value, including a
// lower-case code, is shown as typed with its HTML escaped, and an empty value shows nothing.
TEST_F(DetailsPageTest, UserAgentNames) {
    const struct {
        const char* name;
        std::wstring value;
        std::wstring shown;
    } cases[] = {
        {"desktop", L"N", L"Desktop Browser"},
        {"mobile", L"M", L"Mobile Browser"},
        {"GoogleBot desktop", L"GB", L"GoogleBot Desktop"},
        {"GoogleBot mobile", L"GBM", L"GoogleBot Mobile"},
        {"codes are exact", L"gb", L"gb"},
        {"custom, escaped", L"Bot/1.0 <b>\"x\"</b>", L"Bot/1.0 &lt;b&gt;&quot;x&quot;&lt;/b&gt;"},
        {"empty", L"", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_project.m_userAgent = c.value;
        EXPECT_TRUE(Has(BuildDetailsPage(m_project), L"<td>" + c.shown + L"<br>" + UiText(291)));
    }
}

// Values are escaped and their blanks turned into &nbsp;. A placeholder-like "#THREADS#" inside
// the name comes out literally, not replaced by the thread count.
TEST_F(DetailsPageTest, UserValuesAreEscapedAndNeverFilledAgain) {
    m_project.m_name = L"A <b>&</b> #THREADS# shop";
    m_project.m_uri = L"https://www.example.tld/?a=1&b=\"2\"";
    const std::wstring page = BuildDetailsPage(m_project);
    EXPECT_TRUE(Has(page,
                    L"<span class=\"settingsname\">A&nbsp;&lt;b&gt;&amp;&lt;/b&gt;&nbsp;"
                    L"#THREADS#&nbsp;shop</span>"));
    EXPECT_TRUE(Has(page,
                    L"<span class=\"settingsname\">https://www.example.tld/?a=1&amp;b=&quot;2"
                    L"&quot;</span>"));
}

// The numbers are UiText entries that appear on the page; with the German table loaded the English
// "Close Settings" must be gone, which shows the top line comes from the table.
TEST_F(DetailsPageTest, GermanTexts) {
    LoadUiTextTable(LoadTextResource(kGermanUiTextResource));
    const std::wstring page = BuildDetailsPage(m_project);
    for (int text : {200, 205, 201, 210, 213, 215, 289, 231, 295}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(Has(page, UiText(text)));
    }
    EXPECT_FALSE(Has(page, L"Close Settings"));
}

// The project is saved through g_appState and the state reset, so the values on the page can only
// come from reading the file back.
TEST_F(DetailsPageTest, LoadsTheProjectFile) {
    TestFolder folder;
    g_appState.m_project = m_project;
    g_appState.m_project.m_filePath = folder.Path() + L"site.vynq";
    g_appState.m_project.m_threads = 12;
    g_appState.m_project.m_excludes = {L"/tmp/"};
    g_appState.SaveProject();
    g_appState.ResetProject();

    const std::wstring page = BuildWebsiteDetailsPage(folder.Path() + L"site.vynq");
    EXPECT_EQ(g_appState.m_project.m_name, L"Shop");
    EXPECT_EQ(g_appState.m_project.m_filePath, folder.Path() + L"site.vynq");
    EXPECT_TRUE(Has(page, L"<td>12<br>"));
    EXPECT_TRUE(Has(page, L"<td>/tmp/<br>"));
    // The base href is the program folder plus res/ as a file URI, so the page's images load from
    // there.
    EXPECT_TRUE(Has(page, L"<base href=\"file:///opt/app/res/\">"));
}

}  // namespace
