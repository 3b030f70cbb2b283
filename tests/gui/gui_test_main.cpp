/*
 * Sets up the GUI test process and gives the tests their event-loop helpers. main moves the
 * process into a temporary home folder, starts wxWidgets without a main loop of its own, and runs
 * every Google Test case inside one event loop that stays active for the whole run. WaitUntil
 * drives that active loop, and PumpEvents is WaitUntil with a condition that never holds. The page
 * helpers run JavaScript in a web view, and ScreenImage copies pixels straight from the X server.
 * The helpers use the active loop, so they are for use only while main's loop is running.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>

#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/webview.h>

#include "core/maker_server.h"
#include "gui_test_support.h"
#include "tests/maker_server_test_support.h"
#include "ui/quillmere_app.h"

// The app class is registered without a main function of its own, so main below decides the
// start-up order.
wxIMPLEMENT_APP_NO_MAIN(CQuillmereApp);

namespace {

// Set once by UseTemporaryHome, and the whole tree under it is removed at the end of main.
std::string g_home;

// Every folder the program and WebKit write to lies in a fresh temporary home.
void UseTemporaryHome() {
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable array
    // and not a string literal.
    char pattern[] = "/tmp/quillmere_gui_XXXXXX";
    g_home = mkdtemp(pattern);
    for (const char* sub : {"/Documents", "/.cache", "/.local/share", "/.config", "/run"}) {
        std::filesystem::create_directories(g_home + sub);
    }
    // owner_all leaves the runtime folder usable only by its owner, which is what the XDG runtime
    // directory rules require.
    std::filesystem::permissions(g_home + "/run", std::filesystem::perms::owner_all);
    setenv("HOME", g_home.c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (g_home + "/Documents").c_str(), 1);
    setenv("XDG_CACHE_HOME", (g_home + "/.cache").c_str(), 1);
    setenv("XDG_DATA_HOME", (g_home + "/.local/share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (g_home + "/.config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (g_home + "/run").c_str(), 1);
}

}  // namespace

const std::string& TestHome() { return g_home; }

// The condition never holds, so this runs events for the full ms and always returns false.
void PumpEvents(int ms) {
    WaitUntil([] { return false; }, ms);
}

// The condition is tested before the deadline, so a condition that already holds returns true at
// once, even with a zero timeout. Each round runs the native queue, then wx's pending events, then
// idle handlers, and then sleeps 5 ms. With the default 10000 ms that is at most about 2000
// rounds.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    const wxLongLong end = wxGetLocalTimeMillis() + timeoutMs;
    while (true) {
        if (condition()) {
            return true;
        }
        if (wxGetLocalTimeMillis() > end) {
            return false;
        }
        while (loop->Pending()) {
            loop->Dispatch();
        }
        wxTheApp->ProcessPendingEvents();
        loop->ProcessIdle();
        wxMilliSleep(5);
    }
}

bool PageHasElement(wxWebView& view, const wxString& id) {
    wxString result;
    // RunScript gives back the script's value as text; when the script fails, this returns false
    // just as it does for a missing element.
    return view.RunScript("document.getElementById('" + id + "') ? 'yes' : 'no'", &result) &&
           result == "yes";
}

bool PageHasMatch(wxWebView& view, const wxString& selector) {
    wxString result;
    return view.RunScript("document.querySelector(\"" + selector + "\") ? 'yes' : 'no'",
                          &result) &&
           result == "yes";
}

void ClickInPage(wxWebView& view, const wxString& selector) {
    // When nothing matches, querySelector yields null and the script throws, so the click does
    // nothing; the result is not checked.
    view.RunScript("document.querySelector(\"" + selector + "\").click()");
}

wxImage ScreenImage(const wxRect& rect) {
    // Read from the X server itself: what is on the screen, frames included.
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    // XSync waits until the server has handled every request already sent, so drawing that has
    // been issued is in the image.
    XSync(display, False);
    // Reading the root window captures frames and any overlapping windows, in screen coordinates.
    XImage* pixels = XGetImage(display, DefaultRootWindow(display), rect.x, rect.y, rect.width,
                               rect.height, AllPlanes, ZPixmap);
    if (!pixels) {
        return wxImage();
    }
    wxImage shot(rect.width, rect.height);
    for (int y = 0; y < rect.height; ++y) {
        for (int x = 0; x < rect.width; ++x) {
            const unsigned long pixel = XGetPixel(pixels, x, y);
            // Red, green and blue come from bits 16–23, 8–15 and 0–7 of the pixel value; 0x336699
            // gives 0x33, 0x66, 0x99.
            shot.SetRGB(x, y, (pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff);
        }
    }
    XDestroyImage(pixels);
    return shot;
}

void SaveScreenshot(wxWindow& window, const std::string& name) {
    // An unset or empty variable turns screenshots off.
    const char* folder = std::getenv("QUILLMERE_SCREENSHOTS");
    if (!folder || !*folder) {
        return;
    }
    // 300 ms of events lets pending repaints reach the screen before it is read.
    PumpEvents(300);
    // Clipping to the display keeps the rectangle on screen; a window at x = -20 and 300 wide
    // becomes x = 0 and 280 wide.
    const wxImage shot = ScreenImage(window.GetScreenRect().Intersect(wxRect(wxGetDisplaySize())));
    if (!shot.IsOk()) {
        return;
    }
    shot.SaveFile(std::string(folder) + "/" + name + ".png", wxBITMAP_TYPE_PNG);
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing tests needs only Google Test, so it returns before any home folder or display is set
    // up.
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    UseTemporaryHome();
    // The start-up's update check and first-start notice go nowhere.
    SetMakerServerBase("http://127.0.0.1:1");
    ClearSystemProxy();
    // wxEntryStart fails when it cannot open a display.
    if (!wxEntryStart(argc, argv)) {
        std::fputs("no display\n", stderr);
        return 1;
    }
    wxTheApp->CallOnInit();
    // SetActiveTarget returns the previous target, which is deleted; log messages go to standard
    // error from here on.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    // SaveScreenshot writes PNG files, which needs this handler.
    wxImage::AddHandler(new wxPNGHandler);
    int result = 0;
    {
        // GetActive in WaitUntil finds this loop; the block ends it before wxEntryCleanup.
        wxEventLoop loop;
        wxEventLoopActivator active(&loop);
        result = RUN_ALL_TESTS();
    }
    wxEntryCleanup();
    // WebKit's helper processes may still be writing their caches here; what
    // they add after this is left to the system's temporary-file cleanup.
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing.
    std::filesystem::remove_all(g_home, ignored);
    return result;
}
