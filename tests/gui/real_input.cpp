/*
 * Drives the program with real input: one shared wxUIActionSimulator sends pointer and key events,
 * and each helper pumps events for kSettleMs so they are delivered before the caller checks
 * results. Screen positions come from wx coordinate conversion, from page scripts for web
 * elements, or, for top-level windows, straight from the X server through Xlib, because a window
 * manager may move a window before the toolkit learns of it. UnderWindowManager splits behaviour:
 * with a window manager the close box on its frame is clicked; without one, focus is gained by
 * moving the pointer, and closing sends WM_DELETE_WINDOW directly.
 */
#include "real_input.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <wx/listctrl.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/webview.h>

#include "gui_test_support.h"

namespace {

// Time for the X server and the toolkit to deliver what was just sent.
constexpr int kSettleMs = 60;

// One simulator serves every helper and is created on first use.
wxUIActionSimulator& Simulator() {
    static wxUIActionSimulator simulator;
    return simulator;
}

Display* XDisplay() {
    return GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
}

Window XWindowOf(wxTopLevelWindow& window) {
    // m_widget is the wx window's GTK widget; the XID of its GDK window is the X window the
    // helpers query and send to.
    return GDK_WINDOW_XID(gtk_widget_get_window(window.m_widget));
}

// Characters typed with Shift on the US keyboard of the test display.
bool NeedsShift(char c) {
    // Only uppercase letters and the listed symbols get Shift; digits, lowercase letters and other
    // characters are sent without modifiers.
    return std::isupper(static_cast<unsigned char>(c)) || std::strchr("~!@#$%^&*()_+{}|:\"<>?", c);
}

// The frame's border widths (left, right, top, bottom) that the window manager
// announces; zero without one.
wxRect FrameExtents(wxTopLevelWindow& window) {
    Display* display = XDisplay();
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    wxRect extents;
    // Reads up to four CARDINAL values in format 32, which Xlib hands back as longs, hence the
    // cast to long. The property's order is left, right, top, bottom, and x, y, width, height
    // receive left, top, right, bottom, so y is the top border's height. On failure, on a missing
    // property or on fewer than four values, every field stays zero.
    if (XGetWindowProperty(display, XWindowOf(window),
                           XInternAtom(display, "_NET_FRAME_EXTENTS", False), 0, 4, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data && count == 4) {
        const long* values = reinterpret_cast<const long*>(data);
        extents = wxRect(values[0], values[2], values[1], values[3]);
    }
    if (data)
        XFree(data);
    return extents;
}

// The window's client area on the screen, as the X server has it.
wxRect XClientRect(wxTopLevelWindow& window) {
    Display* display = XDisplay();
    const Window xwindow = XWindowOf(window);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, xwindow, &attributes);
    int x = 0;
    int y = 0;
    Window child = None;
    // The attributes give the size but place the window relative to its parent, so its origin is
    // translated to the root window for screen coordinates.
    XTranslateCoordinates(display, xwindow, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return wxRect(x, y, attributes.width, attributes.height);
}

}  // namespace

bool UnderWindowManager() {
    const char* manager = std::getenv("QUILLMERE_WINDOW_MANAGER");
    // A variable that is set but empty counts as no window manager.
    return manager && *manager;
}

void MovePointerTo(const wxPoint& screen) {
    Simulator().MouseMove(screen);
    PumpEvents(kSettleMs);
}

void ClickAt(const wxPoint& screen) {
    // A click off the screen would land on its edge.
    EXPECT_TRUE(wxRect(wxGetDisplaySize()).Contains(screen))
        << "click off the screen at " << screen.x << "," << screen.y;
    MovePointerTo(screen);
    Simulator().MouseClick();
    PumpEvents(kSettleMs);
}

void DoubleClickAt(const wxPoint& screen) {
    MovePointerTo(screen);
    Simulator().MouseDblClick();
    PumpEvents(kSettleMs);
}

void RightClickAt(const wxPoint& screen) {
    MovePointerTo(screen);
    Simulator().MouseClick(wxMOUSE_BTN_RIGHT);
    PumpEvents(kSettleMs);
}

wxPoint ScreenPoint(wxWindow& window, const wxPoint& client) {
    return window.ClientToScreen(client);
}

void ClickWindow(wxWindow& window) {
    const wxSize size = window.GetClientSize();
    // Integer halving: a 101 by 40 client area is clicked at 50,20.
    ClickAt(ScreenPoint(window, wxPoint(size.x / 2, size.y / 2)));
}

wxRect PageElementScreenRect(wxWebView& view, const wxString& selector) {
    wxString result;
    // The selector goes inside double quotes in the script, hence the header's rule. The element
    // is first scrolled to the middle of the view so its rectangle is on screen; the script
    // returns four rounded numbers joined by commas, or an empty string when nothing matches.
    const wxString script =
        "(function(){var e=document.querySelector(\"" + selector +
        "\");if(!e)return '';e.scrollIntoView({block:'center'});"
        "var r=e.getBoundingClientRect();"
        "return Math.round(r.left)+','+Math.round(r.top)+','+Math.round(r.width)+','+"
        "Math.round(r.height);})()";
    if (!view.RunScript(script, &result) || result.empty())
        return {};
    long values[4] = {};
    wxArrayString parts = wxSplit(result, ',');
    // Any result that does not split into exactly four parts gives an empty rect, which callers
    // read as not found.
    if (parts.size() != 4)
        return {};
    for (int i = 0; i < 4; ++i)
        parts[i].ToLong(&values[i]);
    // The rectangle is relative to the page viewport, taken to start at the view's screen
    // position: left 30, top 200 in a view at 100,50 gives 130,250.
    const wxPoint origin = view.GetScreenPosition();
    return wxRect(origin.x + values[0], origin.y + values[1], values[2], values[3]);
}

bool ClickPageElement(wxWebView& view, const wxString& selector) {
    const wxRect rect = PageElementScreenRect(view, selector);
    // IsEmpty is also true for zero width or height, so an element with no size counts as absent.
    if (rect.IsEmpty())
        return false;
    ClickAt(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    return true;
}

void ClickListRow(wxListCtrl& list, long row) {
    list.EnsureVisible(row);
    PumpEvents(kSettleMs);
    wxRect rect;
    list.GetItemRect(row, rect, wxLIST_RECT_LABEL);
    // The click lands 8 pixels into the label rectangle at its vertical middle, near the left edge
    // of the first column.
    ClickAt(list.ClientToScreen(wxPoint(rect.x + 8, rect.y + rect.height / 2)));
}

void ClickListHeader(wxListCtrl& list, int column) {
    int left = 0;
    for (int i = 0; i < column; ++i)
        left += list.GetColumnWidth(i);
    // The header is the band above the first row.
    wxRect first;
    list.GetItemRect(list.GetTopItem(), first);
    // The x is the sum of the earlier columns' widths plus half this column's width: widths 100
    // and 80 with column 1 give 140. The y is half the top visible row's y, inside the band above
    // it.
    ClickAt(list.ClientToScreen(wxPoint(left + list.GetColumnWidth(column) / 2, first.y / 2)));
}

void TypeText(const std::string& text) {
    for (char c : text) {
        Simulator().Char(static_cast<unsigned char>(c), NeedsShift(c) ? wxMOD_SHIFT : 0);
    }
    PumpEvents(kSettleMs);
}

void PressKey(int keyCode, int modifiers) {
    Simulator().Char(keyCode, modifiers);
    PumpEvents(kSettleMs);
}

void PressEsc() {
    PressKey(WXK_ESCAPE);
}

void ReplaceText(wxWindow& field, const std::string& text) {
    ClickWindow(field);
    // Ctrl+A selects the field's whole text, so the typed text replaces it.
    PressKey('a', wxMOD_CONTROL);
    TypeText(text);
}

bool WaitUntilShown(wxTopLevelWindow& window, int timeoutMs) {
    if (!WaitUntil([&] { return window.IsShownOnScreen(); }, timeoutMs))
        return false;
    // A window manager may still be moving the new window into its place.
    wxRect last;
    // The X client rectangle must stay the same for three checks in a row, with 20 ms of pumping
    // between checks; any change resets the count, and the first check compares against an empty
    // rect.
    int steady = 0;
    return WaitUntil(
        [&] {
            const wxRect now = XClientRect(window);
            steady = now == last ? steady + 1 : 0;
            last = now;
            PumpEvents(20);
            return steady >= 3;
        },
        timeoutMs);
}

bool WaitUntilActive(wxTopLevelWindow& window, int timeoutMs) {
    if (!WaitUntilShown(window, timeoutMs))
        return false;
    // Without a window manager focus goes to the window under the pointer, so the pointer is moved
    // 4 pixels inside the window's top-left corner.
    if (!UnderWindowManager() && !window.IsActive()) {
        MovePointerTo(window.GetScreenPosition() + wxPoint(4, 4));
    }
    return WaitUntil([&] { return window.IsActive(); }, timeoutMs);
}

void ClickCloseBox(wxTopLevelWindow& window) {
    if (UnderWindowManager()) {
        // openbox's close button is the rightmost of the title bar, as far from
        // the frame's right edge as from its top and bottom. The window's place
        // is taken from the X server: the toolkit learns of a change made by
        // the window manager only later.
        const wxRect client = XClientRect(window);
        // The top frame extent is the title bar's height, and the box centre sits half of it above
        // the client top and left of the client's right edge: right 799, top 100, height 24 give
        // 787,88.
        const int titleHeight = FrameExtents(window).y;
        const wxPoint box(client.GetRight() - titleHeight / 2, client.y - titleHeight / 2);
        EXPECT_TRUE(wxRect(wxGetDisplaySize()).Contains(box)) << "close box off the screen";
        ClickAt(box);
        return;
    }
    Display* display = XDisplay();
    // Built as a window manager builds it: a WM_PROTOCOLS client message in format 32 naming
    // WM_DELETE_WINDOW, sent straight to the window and flushed so it leaves at once.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = XWindowOf(window);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XFlush(display);
    PumpEvents(kSettleMs);
}
