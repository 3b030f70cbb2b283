/*
 * Shows the details and info pages in the main window's embedded browser and checks them by
 * running scripts that count matching elements. The fixture sets the window resources in
 * g_appState before it builds and shows a CMainDlg, then waits until the window is on screen.
 * TearDown clears the resource pointer only after the window is destroyed and events are pumped.
 */
#include <gtest/gtest.h>

#include <wx/webview.h>

#include "core/app_state.h"
#include "gui_test_support.h"
#include "pages/details_page.h"
#include "pages/info_page.h"
#include "ui/main_dlg.h"
#include "ui/ui_resources.h"

namespace {

// The details and settings pages as the main window's browser shows them.
class PagesViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_appState.m_ui.m_windowResources = &m_resources;
        m_window = new CMainDlg;
        m_window->InitMainWindow();
        m_window->Show();
        ASSERT_TRUE(WaitUntil([this] { return m_window->IsShownOnScreen(); }));
    }
    void TearDown() override {
        m_window->Destroy();
        // Destroy on a top-level window deletes it later, so events are pumped to let that finish
        // before the resources are unhooked.
        PumpEvents(100);
        g_appState.m_ui.m_windowResources = nullptr;
    }
    wxWebView& View() { return *m_window->Browser().GetWebView(); }
    // The number of elements the selector finds in the page on show, once it is there.
    bool WaitForCount(const wxString& selector, int count) {
        return WaitUntil([&] {
            wxString result;
            // The selector goes between single quotes, so it must not hold one. RunScript gives
            // the length as a string, which is compared with the count in decimal; WaitUntil
            // retries until both the script runs and the count matches.
            return View().RunScript("document.querySelectorAll('" + selector + "').length",
                                    &result) &&
                   result == wxString::Format("%d", count);
        });
    }

    CUiWindowResources m_resources;
    CMainDlg* m_window = nullptr;
};

TEST_F(PagesViewTest, DetailsPageShowsItsSixteenActionsAndImages) {
    g_appState.NewProject();
    g_appState.m_project.m_name = L"Example Shop";
    g_appState.m_project.m_uri = L"https://www.example-shop.tld/";
    g_appState.m_project.m_excludes = {L"/intern/", L".php"};
    // The saved project, with a name, an address and two exclusions, gives the page its content,
    // and the page is built from the saved file's path.
    g_appState.SaveProject();
    g_appState.ShowHtml(BuildWebsiteDetailsPage(g_appState.m_project.m_filePath));
    ASSERT_TRUE(WaitForCount("a.but", 16));
    EXPECT_TRUE(WaitForCount(".editicon img", 2));
    // The images of the top line come from res/ beside the program.
    EXPECT_TRUE(WaitUntil([this] {
        wxString width;
        // naturalWidth stays 0 until the image has loaded, so any other value means the file was
        // found and read.
        return View().RunScript("document.querySelector('.editicon img').naturalWidth", &width) &&
               width != "0";
    }));
    SaveScreenshot(*m_window, "details_page");
}

TEST_F(PagesViewTest, InfoPageShowsItsFourButtons) {
    g_appState.ShowHtml(BuildInfoPage());
    ASSERT_TRUE(WaitForCount("a.but", 4));
    // $= matches links whose href ends in checkupdate.
    EXPECT_TRUE(WaitForCount("a[href$=checkupdate]", 1));
    SaveScreenshot(*m_window, "info_page");
}

}  // namespace
