#pragma once

#include <wx/font.h>

#include "core/caption_layout.h"

class CUiWindowResources;

// Carlito stands in for Calibri (same metrics); the desktop's sans-serif for Segoe UI.
wxString FaceName(CaptionFace face);

// A caption font whose character cell (ascent + descent) is this many pixels high.
wxFont CaptionFont(CaptionFace face, int cellHeight);

// The seven fonts the dialogs share, in points.
void CreateSharedFonts(CUiWindowResources& resources);
