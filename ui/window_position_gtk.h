#pragma once

#include <wx/gdicmn.h>

class wxTopLevelWindow;

// Makes a top-level window that is not on screen yet appear with its frame at
// this rectangle, also under a window manager:
// - a position the user chose (a restored placement) is marked so: window
//   managers may place windows whose position the program only proposes, and
//   may fit those to the screen;
// - it is applied again to the native window once that exists, at its full
//   size, since the toolkit creates it at the origin and at its minimum size
//   before asking for the frame size;
// - the size is set again once the window has settled on screen, when it
//   came out larger: the toolkit sizes a new window from the frame of the last
//   window of its kind, and grows it when the frame turns out larger.
// Does nothing for a window already on screen.
void KeepPlacementWhenMapped(wxTopLevelWindow& window, const wxRect& rect, bool userPlaced);
