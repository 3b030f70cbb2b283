/*
 * Drives the details page's commands through the real edit dialogs. Each test arms a modal driver,
 * clicks a command link in the web view, and lets the driver fill and confirm the dialog. It then
 * checks the page's text and the WEBSITE keys of the saved project file. CQuietMainDlg records
 * information boxes instead of showing them, so tests can count them without a window blocking.
 * SetUp saves a fresh project and waits for the details page before any test runs.
 */
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include <wx/webview.h>

#include "core/app_state.h"
#include "core/ui_text.h"
#include "gui_test_support.h"
#include "modal_driver.h"
#include "platform/ini.h"
#include "ui/edit_array_dlg.h"
#include "ui/main_dlg.h"
#include "ui/ui_resources.h"
#include "ui/user_agent_dlg.h"

namespace {

// The main window with its information boxes recorded instead of shown.
class CQuietMainDlg : public CMainDlg {
public:
    // The title argument is dropped; only the text is kept in order of arrival.
    void ShowInformation(const std::wstring& text, const std::wstring&) override {
        m_messages.push_back(text);
    }
    std::vector<std::wstring> m_messages;
};

// The details page's commands through the real dialogs: each edit is saved to
// the project file and the page comes back with the new value.
class DetailsCommandsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_appState.m_ui.m_windowResources = &m_resources;
        m_window = new CQuietMainDlg;
        m_window->InitMainWindow();
        m_window->Show();
        g_appState.NewProject();
        g_appState.m_project.m_name = L"Shop";
        g_appState.m_project.m_uri = L"https://www.example-shop.tld/";
        g_appState.SaveProject();
        m_path = g_appState.m_project.m_filePath;
        m_window->ShowWebsiteDetails(m_path);
        // The thread-count link marks the details page as loaded.
        ASSERT_TRUE(WaitUntil([this] { return PageHasMatch(View(), "a[href$=editthreads5m]"); }));
    }
    void TearDown() override {
        m_window->Destroy();
        PumpEvents(100);
        g_appState.m_ui.m_windowResources = nullptr;
    }
    wxWebView& View() { return *m_window->Browser().GetWebView(); }
    // Clicks a command link of the page, runs the dialog it opens and waits
    // for the details page to show the expected text.
    bool Edit(const wxString& command, std::function<void(wxDialog&)> drive,
              const wxString& shown) {
        // The driver must be registered before the click, because the click opens a modal dialog
        // that would otherwise block.
        WhenModalShown(std::move(drive));
        ClickInPage(View(), "a[href$=" + command + "]");
        return WaitUntil([&] {
            wxString text;
            return View().RunScript("document.body.innerText", &text) && text.Contains(shown);
        });
    }
    // Returns an empty string when the key is missing from the project file.
    std::wstring Key(const wchar_t* key) { return IniReadString(L"WEBSITE", key, L"", m_path); }

    CUiWindowResources m_resources;
    CQuietMainDlg* m_window = nullptr;
    std::wstring m_path;
};

TEST_F(DetailsCommandsWindowTest, ValueEditorClampsAndSaves) {
    // 80 threads is stored as 50. Matching "50\n" requires the value to end its line in the page
    // text.
    ASSERT_TRUE(Edit(
        "editthreads5m",
        [](wxDialog& dialog) {
            FirstChild<wxTextCtrl>(dialog)->SetValue("80");
            ClickButton(dialog, wxID_OK);
        },
        "50\n"));
    EXPECT_EQ(Key(L"THREADS"), L"50");
    ASSERT_TRUE(Edit(
        "editmaxdesc",
        [](wxDialog& dialog) {
            // 0 becomes 1. The following text pins the match to the description line.
            FirstChild<wxTextCtrl>(dialog)->SetValue("0");
            ClickButton(dialog, wxID_OK);
        },
        "1\nThe program warns if a META"));
    EXPECT_EQ(Key(L"MAXDESC"), L"1");
}

TEST_F(DetailsCommandsWindowTest, WebsiteEditorKeepsAnAddressThatCannotBeRead) {
    ASSERT_TRUE(Edit(
        "editdetails",
        [](wxDialog& dialog) {
            FirstChild<wxTextCtrl>(dialog)->SetValue("BigShop");
            ClickButton(dialog, wxID_OK);
        },
        "BigShop"));
    EXPECT_EQ(Key(L"NAME"), L"BigShop");
    // An address of more than 5000 characters is entered as the second value.
    const std::wstring tooLong = L"https://www.example-shop.tld/" + std::wstring(5000, L'a');
    WhenModalShown([&tooLong](wxDialog& dialog) {
        std::vector<wxTextCtrl*> edits;
        for (wxWindow* child : dialog.GetChildren()) {
            if (auto* edit = dynamic_cast<wxTextCtrl*>(child))
                edits.push_back(edit);
        }
        // The second text control among the dialog's children is the address; the first took the
        // name above.
        edits[1]->SetValue(tooLong);
        ClickButton(dialog, wxID_OK);
    });
    ClickInPage(View(), "a[href$=editdetails]");
    // Exactly one information box appears, and URI keeps the earlier address.
    ASSERT_TRUE(WaitUntil([this] { return m_window->m_messages.size() == 1; }));
    EXPECT_EQ(Key(L"URI"), L"https://www.example-shop.tld/");
}

TEST_F(DetailsCommandsWindowTest, ListAndUserAgentEditors) {
    ASSERT_TRUE(Edit(
        "editexcludes",
        [](wxDialog& dialog) {
            FirstChild<wxTextCtrl>(dialog)->SetValue("/intern/");
            ClickButton(dialog, kIdEditArrayAdd);
            ClickButton(dialog, wxID_OK);
        },
        "/intern/\n"));
    // The list is stored as a tagged string holding the entry count and each entry by index.
    EXPECT_EQ(Key(L"EXCLUDES"), L"<EXCL><NUM>1</NUM><ID0>/intern/</ID0></EXCL>");
    ASSERT_TRUE(Edit(
        "edituseragent",
        [](wxDialog& dialog) {
            // wxCheckBox::SetValue sends no event, so a checkbox event is processed by hand to
            // make the dialog react to the third box as to a click. It is saved as GB and shown as
            // GoogleBot Desktop.
            auto* box = Child<wxCheckBox>(dialog, kUserAgentBoxIds[2]);
            box->SetValue(true);
            wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
            click.SetEventObject(box);
            box->ProcessWindowEvent(click);
            ClickButton(dialog, wxID_OK);
        },
        "GoogleBot Desktop"));
    EXPECT_EQ(Key(L"USERAGENT"), L"GB");
}

TEST_F(DetailsCommandsWindowTest, InfoButtonAndLanguageTwice) {
    // A left-button press, not a full click, is enough for the info button to open its page and
    // disable itself.
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetEventObject(&m_window->InfoButton());
    m_window->InfoButton().ProcessWindowEvent(down);
    ASSERT_TRUE(WaitUntil([this] { return PageHasMatch(View(), "a[href$=checkupdate]"); }));
    EXPECT_FALSE(m_window->InfoButton().IsEnabled());
    const std::wstring& config = g_appState.m_paths.m_configFile;
    // The language link switches each time it is clicked: first to German, then back to English,
    // one wait per page.
    for (const char* expected : {"Deutsch (German)", "English"}) {
        ClickInPage(View(), "a[href$=language]");
        ASSERT_TRUE(WaitUntil([&] {
            wxString text;
            return View().RunScript("document.body.innerText", &text) && text.Contains(expected);
        }));
    }
    // The two switches leave two information boxes in total.
    EXPECT_EQ(m_window->m_messages.size(), 2u);
    // Twice switched, LANGFILE is back at English.
    EXPECT_EQ(IniReadString(L"CONFIG", L"LANGFILE", L"none", config), L"english.lang");
}

}  // namespace
