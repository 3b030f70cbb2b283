#pragma once

#include <wx/gdicmn.h>

class wxTopLevelWindow;

// Makes a top-level window that is not on screen yet appear with its frame at
// this point, also under a window manager: the position is marked as chosen by
// the user (window managers may place windows whose position the program only
// proposes), and it is applied again to the native window once that exists,
// at its full size, since the toolkit creates it at the origin and at its
// minimum size before asking for the frame size.
// Does nothing for a window already on screen.
void KeepPositionWhenMapped(wxTopLevelWindow& window, wxPoint position);
