#pragma once

#include <wx/bitmap.h>
#include <wx/iconbndl.h>

// Images of the windows: SVG files named "<id>_<meaning>.svg" in res/img beside
// the program, addressed by the number their name starts with.

// The image at its own size (the SVG's width and height); an invalid bitmap when
// there is no such file.
wxBitmap LoadBitmapResource(int id);

// The program icon at the sizes the desktop asks for, from icons 130 and 131.
wxIconBundle LoadProgramIcons();
