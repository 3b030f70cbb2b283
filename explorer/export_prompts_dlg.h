#pragma once

#include <functional>
#include <optional>
#include <string>

#include <wx/string.h>

class wxWindow;

// What an export's save dialog offers: the default file name, the extension
// and the file-type filter as the UI texts write it.
struct CExportFileRequest {
    std::wstring m_defaultName;
    std::wstring m_extension;
    std::wstring m_filter;
};

// Asks where to save an export: a save dialog that starts in the documents
// folder, asks before overwriting and adds the extension the user left out.
// Nothing when the user cancels.
std::optional<std::wstring> ChooseExportFile(wxWindow* owner, const CExportFileRequest& request);

// Replaces the save dialog (tests); an empty function brings the dialog back.
using ExportFileChooser =
    std::function<std::optional<std::wstring>(wxWindow* owner, const CExportFileRequest& request)>;
void SetExportFileChooser(ExportFileChooser chooser);

// A message box of the explorer (wxMessageBox style flags).
void ShowExplorerMessage(wxWindow* owner, const wxString& text, const wxString& caption,
                         long style);

// Replaces the message box (tests); an empty function brings the box back.
using ExplorerMessageShower =
    std::function<void(wxWindow* owner, const wxString& text, const wxString& caption, long style)>;
void SetExplorerMessageShower(ExplorerMessageShower shower);
