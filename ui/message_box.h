#pragma once

#include <functional>

#include <wx/string.h>

class wxWindow;

// Shows a message box and returns the button pressed (wxOK, wxYES, wxNO,
// wxCANCEL). Tests install a handler that answers instead of a box that
// nobody would close.
using MessageBoxHandler =
    std::function<int(wxWindow* owner, const wxString& text, const wxString& caption, long style)>;
void SetMessageBoxHandler(MessageBoxHandler handler);
int ShowMessageBox(wxWindow* owner, const wxString& text, const wxString& caption, long style);
