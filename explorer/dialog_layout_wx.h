#pragma once

class wxWindow;

// Puts a control at its place given in dialog units, made at least as high as
// it needs and then kept centred on that place.
void PlaceInDialogUnits(wxWindow* control, int left, int top, int width, int height);

// Puts a text label at its place in dialog units: its text at the top, or
// centred vertically.
void PlaceLabelInDialogUnits(wxWindow* label, int left, int top, int width, int height,
                             bool centred);
