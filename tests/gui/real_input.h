#pragma once

// Real X input: the pointer is moved and clicked and keys are typed through
// XTest, so every event reaches the program as the user's own input would,
// through the X server, the window manager (when one runs) and the toolkit.
// Test suites whose name holds "RealInput" are run twice by CTest: on the bare
// display and under openbox (tests/gui/with-openbox).

#include <string>

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxListCtrl;
class wxTopLevelWindow;
class wxWebView;
class wxWindow;

// True when the tests run under a window manager (with-openbox sets it).
bool UnderWindowManager();

// Moves the pointer to a point of the screen.
void MovePointerTo(const wxPoint& screen);

// Moves the pointer there and clicks the left button (twice for a double click).
void ClickAt(const wxPoint& screen);
void DoubleClickAt(const wxPoint& screen);
void RightClickAt(const wxPoint& screen);

// Clicks the centre of a window (a control or a top-level window's client area).
void ClickWindow(wxWindow& window);

// A point of a window's client area, in screen coordinates.
wxPoint ScreenPoint(wxWindow& window, const wxPoint& client);

// The screen rectangle of the first element of the page matching the selector
// (written without double quotes); empty when there is none.
wxRect PageElementScreenRect(wxWebView& view, const wxString& selector);

// Clicks the centre of the first element matching the selector; false when
// the page has no such element.
bool ClickPageElement(wxWebView& view, const wxString& selector);

// Types the text key by key into whatever has the keyboard focus.
void TypeText(const std::string& text);

// Presses and releases one key, e.g. WXK_ESCAPE, 'a' with wxMOD_CONTROL.
void PressKey(int keyCode, int modifiers = 0);
void PressEsc();

// Clicks a row of a report-view list (its first column), or a column's header.
void ClickListRow(wxListCtrl& list, long row);
void ClickListHeader(wxListCtrl& list, int column);

// Selects all of a text field's text by real input (a click into it, then
// Ctrl+A) and types the new text over it.
void ReplaceText(wxWindow& field, const std::string& text);

// Waits until the window is on screen and, when it has to take keyboard
// input, holds the keyboard focus. Without a window manager nobody gives a
// new window the focus: the pointer is moved into it, which under the X
// server's default focus (the window below the pointer) gives it the keys.
bool WaitUntilShown(wxTopLevelWindow& window, int timeoutMs = 10000);
bool WaitUntilActive(wxTopLevelWindow& window, int timeoutMs = 10000);

// Clicks the window's close box. Without a window manager there is no frame
// and no close box: the close request the box would send (WM_DELETE_WINDOW)
// is sent the way a window manager sends it.
void ClickCloseBox(wxTopLevelWindow& window);
