// Crawled addresses whose host the browser engine maps to the command host:
// the pages list them as text, and clicking every other link runs no command.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include <wx/uiaction.h>
#include <wx/webview.h>

#include "core/app_state.h"
#include "core/command_url.h"
#include "core/link_target.h"
#include "core/text_functions.h"
#include "crawler/work_dlg.h"
#include "gui_test_support.h"
#include "modal_driver.h"
#include "pages/command_dispatcher.h"
#include "platform/ini.h"
#include "platform/shell_open.h"
#include "platform/unicode.h"
#include "scripted_main_window.h"
#include "tests/http_test_server.h"
#include "tests/look_alike_hosts.h"
#include "ui/main_dlg.h"
#include "ui/ui_resources.h"

namespace {

namespace fs = std::filesystem;
using CaseTable = std::span<const LinkCase>;

// The text as a JavaScript string literal in single quotes, every character
// beyond letters and digits written as an escape.
wxString ScriptString(const std::wstring& text) {
    wxString out = "'";
    for (wchar_t c : text) {
        if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9')) {
            out += wxUniChar(c);
        } else if (c > 0xFFFF) {
            const uint32_t v = static_cast<uint32_t>(c) - 0x10000;
            out += wxString::Format("\\u%04x\\u%04x", 0xD800 + (v >> 10), 0xDC00 + (v & 0x3FF));
        } else {
            out += wxString::Format("\\u%04x", static_cast<unsigned>(c));
        }
    }
    return out + "'";
}

// A page linking to every address of the tables.
std::string LinkPage() {
    std::string body;
    for (CaseTable table :
         {CaseTable(kLookAlikes), CaseTable(kRefusedHosts), CaseTable(kInternationalHosts)}) {
        for (const LinkCase& c : table) {
            body +=
                "<p><a href=\"" + WideToUtf8(EscapeMarkup(c.url)) + "\">" + c.name + "</a></p>\n";
        }
    }
    return "<html><head><title>links</title></head><body>\n" + body + "</body></html>";
}

// A script expression: the links that the engine would send to the command
// host although they are not written as command addresses.
const char kDisguisedCommandLinks[] =
    "Array.from(document.querySelectorAll('a')).filter(a => "
    "a.hostname.replace(/\\.+$/, '') == 'quillmere.invalid' && "
    "!a.getAttribute('href').startsWith('http://quillmere.invalid/')).length";

// The links that the program did not write as command addresses.
const char kOtherLinks[] =
    "document.querySelectorAll('a:not([href^=\"http://quillmere.invalid/\"])')";

// Every question is answered yes, so that a delete command that got through
// would really delete.
class LookAlikeLinksTest : public ScriptedMainWindowTest {
protected:
    wxString Evaluate(const wxString& script) {
        wxString result;
        EXPECT_TRUE(View().RunScript(script, &result)) << script;
        return result;
    }

    // The hostname the engine gives the address, or "invalid" when it refuses it.
    wxString EngineHost(const std::wstring& url) {
        return Evaluate("(function() { try { return new URL(" + ScriptString(url) +
                        ").hostname.replace(/\\.+$/, ''); } catch (e) { return 'invalid'; } })()");
    }

    // Runs show and waits until a new page with a match of the selector is on show.
    bool ShowAndWait(const std::function<void()>& show, const wxString& selector) {
        Evaluate("document.body && document.body.setAttribute('data-shown', '1'); 'marked'");
        show();
        return WaitUntil(
            [&] { return PageHasMatch(View(), "body:not([data-shown]) " + selector); });
    }

    // Clicks the middle of a page element (a script expression) with real
    // mouse input.
    void RealClick(const wxString& element) {
        Evaluate(element + ".scrollIntoView({block: 'center'}); 'scrolled'");
        PumpEvents(30);
        const wxString middle =
            Evaluate("(function() { const r = " + element +
                     ".getBoundingClientRect(); return Math.round(r.left + "
                     "r.width / 2) + ',' + Math.round(r.top + r.height / 2); })()");
        long x = 0;
        long y = 0;
        ASSERT_TRUE(middle.BeforeFirst(',').ToLong(&x) && middle.AfterFirst(',').ToLong(&y))
            << middle;
        wxUIActionSimulator input;
        input.MouseMove(View().ClientToScreen(wxPoint(x, y)));
        PumpEvents(20);
        input.MouseClick();
        PumpEvents(150);
    }

    // Clicks every link that is not a command address, one at a time, and
    // gives each navigation time to arrive; returns how many were clicked.
    long ClickEveryOtherLink() {
        long count = 0;
        Evaluate(wxString(kOtherLinks) + ".length").ToLong(&count);
        for (long i = 0; i < count; ++i) {
            Evaluate(wxString::Format("%s[%ld].click(); 'done'", kOtherLinks, i));
            PumpEvents(60);
        }
        return count;
    }

    // The page on show writes none of the look-alikes as a link, and clicking
    // each of its other links runs no command.
    void ExpectNoDisguisedCommands(const std::wstring& projectFile) {
        EXPECT_EQ(Evaluate(kDisguisedCommandLinks), "0");
        bool crawlWindowOpened = false;
        CWhenModalOpens<CWorkDlg> watch([&](CWorkDlg& dialog) {
            crawlWindowOpened = true;
            dialog.EndModal(wxID_CANCEL);
        });
        const size_t openedBefore = m_opened.size();
        ClickEveryOtherLink();
        PumpEvents(300);
        EXPECT_FALSE(crawlWindowOpened);
        EXPECT_TRUE(m_window->m_questions.empty());
        EXPECT_TRUE(fs::exists(projectFile));
        for (size_t i = openedBefore; i < m_opened.size(); ++i) {
            SCOPED_TRACE(WideToUtf8(m_opened[i]));
            EXPECT_TRUE(IsSafeLinkTarget(m_opened[i]));
            EXPECT_NE(EngineHost(m_opened[i]), "quillmere.invalid");
        }
    }
};

// The rule that decides the links agrees with the engine's own URL parser.
TEST_F(LookAlikeLinksTest, RuleAgreesWithTheEngine) {
    m_window->ShowWebsitesPage();
    ASSERT_TRUE(WaitUntil([&] { return PageHasMatch(View(), ".bstart"); }));
    for (CaseTable table : {CaseTable(kLookAlikes), CaseTable(kRefusedHosts)}) {
        for (const LinkCase& c : table) {
            SCOPED_TRACE(c.name);
            const wxString host = EngineHost(c.url);
            EXPECT_TRUE(host == "quillmere.invalid" || host == "invalid") << host;
            EXPECT_TRUE(LeadsToCommandHost(c.url));
        }
    }
    for (const LinkCase& c : kInternationalHosts) {
        SCOPED_TRACE(c.name);
        const wxString host = EngineHost(c.url);
        EXPECT_NE(host, "quillmere.invalid");
        EXPECT_NE(host, "invalid");
    }
    // Without a base the engine refuses a relative address.
    for (const LinkCase& c : kRelativeAddresses) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EngineHost(c.url), "invalid");
    }
}

TEST_F(LookAlikeLinksTest, CrawledLookAlikesRunNoCommand) {
    HttpTestServer server({TestPage{.path = "/",
                                    .headers = {{"Content-Type", "text/html; charset=utf-8"}},
                                    .body = LinkPage()}});
    g_appState.NewProject();
    const std::wstring projectFile = g_appState.m_project.m_filePath;
    ASSERT_FALSE(projectFile.empty());
    g_appState.m_project.m_uri = server.Url("/");
    g_appState.SaveProject();
    m_window->ShowWebsitesPage();
    ASSERT_TRUE(WaitUntil([&] { return PageHasMatch(View(), "a[href$='runwebsite?0']"); }));

    ASSERT_TRUE(ScanFromPage(View(), "a[href$='runwebsite?0']"));
    ASSERT_TRUE(WaitUntil([&] { return PageHasMatch(View(), "a[href$='reportexternal']"); }));

    for (const char* word : {"reportexternal", "reportunsecexternal"}) {
        SCOPED_TRACE(word);
        const wxString wordLink = wxString::Format("a[href$='%s']", word);
        ASSERT_TRUE(ShowAndWait([&] { m_window->ShowProjectReport(projectFile); }, wordLink));
        ASSERT_TRUE(ShowAndWait([&] { ClickInPage(View(), wordLink); }, "span.muted"));
        // The three look-alikes of the command host are listed, as text.
        const wxString text = Evaluate("document.body.innerText");
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(text.Contains(wxString(kLookAlikes[i].url))) << kLookAlikes[i].name;
        }
        // An international host stays a link.
        EXPECT_TRUE(PageHasMatch(View(), wxString(L"a[href='http://b\u00fccher.tld/']")));
        ExpectNoDisguisedCommands(projectFile);
        EXPECT_TRUE(PageHasMatch(View(), "body:not([data-shown]) a[href$='runreport']"));
    }
    // The engine hands on the international address in its ASCII form.
    EXPECT_NE(std::find(m_opened.begin(), m_opened.end(), L"http://xn--bcher-kva.tld/"),
              m_opened.end());

    // Real clicks on the look-alikes shown as text run nothing; a real click
    // on an international link reaches the default browser.
    m_opened.clear();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kLookAlikes[i].name);
        RealClick(
            "Array.from(document.querySelectorAll('span.muted')).find(s => s.textContent == " +
            ScriptString(kLookAlikes[i].url) + ")");
    }
    EXPECT_TRUE(m_opened.empty());
    EXPECT_TRUE(m_window->m_questions.empty());
    EXPECT_TRUE(fs::exists(projectFile));
    RealClick("document.querySelector(\"a[href='http://b\\u00fccher.tld/']\")");
    EXPECT_EQ(m_opened, std::vector<std::wstring>{L"http://xn--bcher-kva.tld/"});

    // A look-alike as the project's own address: the list pages, the details
    // page and the report heads show it as text.
    const std::wstring lookAlike = kLookAlikes[0].url;
    IniWriteString(L"WEBSITE", L"URI", lookAlike, projectFile);
    ASSERT_TRUE(ShowAndWait([&] { m_window->ShowWebsitesPage(); }, "a[href$='deletewebsite?0']"));
    EXPECT_TRUE(Evaluate("document.body.innerText").Contains(wxString(lookAlike)));
    ExpectNoDisguisedCommands(projectFile);
    g_appState.LoadProject(projectFile);
    ASSERT_TRUE(ShowAndWait(
        [&] {
            RunNavigation(g_appState, std::wstring(kCommandUrlPrefix) + L"rebuildreport",
                          m_window->Browser().GetBaseUrl().ToStdWstring(), *m_window);
        },
        "a[href$='reportwebsite?0']"));
    ExpectNoDisguisedCommands(projectFile);
    ASSERT_TRUE(ShowAndWait([&] { m_window->ShowProjectReport(projectFile); },
                            "a[href$='reportexternal']"));
    EXPECT_TRUE(Evaluate("document.body.innerText").Contains(wxString(lookAlike)));
    ExpectNoDisguisedCommands(projectFile);
    ASSERT_TRUE(
        ShowAndWait([&] { m_window->ShowWebsiteDetails(projectFile); }, "a[href$='closedetails']"));
    ExpectNoDisguisedCommands(projectFile);
}

}  // namespace
