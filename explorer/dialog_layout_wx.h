#pragma once

class wxWindow;
class wxString;

// Puts a control at its place given in dialog units, made at least as high as
// it needs and then kept centred on that place.
void PlaceInDialogUnits(wxWindow* control, int left, int top, int width, int height);

// Puts a text label at its place in dialog units: its text at the top, or
// centred vertically.
void PlaceLabelInDialogUnits(wxWindow* label, int left, int top, int width, int height,
                             bool centred);

// The OK and Cancel buttons side by side at their places in dialog units, OK
// as the default button.
void AddOkCancelButtons(wxWindow* dialog, const wxString& ok, const wxString& cancel, int okLeft,
                        int cancelLeft, int top, int width, int height);
