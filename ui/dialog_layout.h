#pragma once

#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxButton;
class wxDialog;
class wxSizer;
class wxStaticText;
class wxWindow;

// Pixels for a size in the dialog units of the dialogs' design (their font
// was 8 points at 96 dots per inch: 4 units are 6 pixels across, 8 units 13 down).
wxSize DialogUnits(const wxWindow* window, int x, int y);

// Pixels for a control's rectangle of a dialog template, given in dialog units.
wxRect DialogRect(const wxWindow* window, int x, int y, int w, int h);

// The three shared dialog fonts: the title, labels/edits/lists/buttons and
// hints; the desktop's font when the main window has not created them.
wxFont HeaderFont();
wxFont NormalFont();
wxFont SmallFont();

// A static text in a font, at least this many dialog units wide and high.
wxStaticText* CreateLabel(wxWindow* parent, const wxString& text, const wxFont& font, int widthDu,
                          int heightDu);

// A push button in the normal font, at least this many dialog units large.
wxButton* CreateButton(wxWindow* parent, wxWindowID id, const wxString& text, int widthDu,
                       int heightDu);

// The row of the Ok (default) and Cancel buttons, on the right.
wxSizer* CreateOkCancelRow(wxWindow* parent, const wxString& ok, const wxString& cancel,
                           int widthDu, int heightDu);

// Puts the content into the dialog with the designs' 12-unit margin, sizes
// the dialog to it and centres it over its owner.
void FinishDialogLayout(wxDialog& dialog, wxSizer* content);
