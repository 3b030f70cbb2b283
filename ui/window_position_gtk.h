#pragma once

#include <wx/gdicmn.h>

class wxTopLevelWindow;

// Makes a top-level window that is not on screen yet appear with its frame at
// this rectangle, also under a window manager:
// - the position is marked as chosen by the user (window managers may place
//   windows whose position the program only proposes);
// - it is applied again to the native window once that exists, at its full
//   size, since the toolkit creates it at the origin and at its minimum size
//   before asking for the frame size;
// - the size is set again while the window settles on screen: the toolkit
//   sizes a new window from the frame of the last window of its kind, and
//   grows it when the frame turns out larger.
// Does nothing for a window already on screen.
void KeepPlacementWhenMapped(wxTopLevelWindow& window, const wxRect& rect);
