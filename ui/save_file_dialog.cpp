/*
 * Asks for an export path with the toolkit's save dialog and makes sure it ends in the extension.
 * WxFileFilter strips the trailing bars of the UI-text filter form, so "Text File (*.txt)|*.txt||"
 * becomes "Text File (*.txt)|*.txt". AskSaveFilePath then appends a missing extension and, for the
 * changed name, asks again about overwriting.
 */
#include "ui/save_file_dialog.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "platform/folders.h"

std::wstring WxFileFilter(const std::wstring& filter) {
    std::wstring result = filter;
    // Every trailing bar is removed, so a filter made only of bars becomes empty.
    while (!result.empty() && result.back() == L'|') {
        result.pop_back();
    }
    return result;
}

std::optional<std::wstring> AskSaveFilePath(wxWindow* owner, const std::wstring& defaultName,
                                            const std::wstring& filter,
                                            const std::wstring& extension) {
    wxFileDialog dialog(owner, wxFileSelectorPromptStr, wxString(DocumentsFolder()),
                        wxString(defaultName), wxString(WxFileFilter(filter)),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK) {
        return std::nullopt;
    }
    wxString path = dialog.GetPath();
    const wxString suffix = "." + wxString(extension);
    // The comparison ignores case, so "Report.TXT" is kept for extension "txt"; an empty extension
    // leaves the chosen path as it is.
    if (!extension.empty() && !path.Lower().EndsWith(suffix.Lower())) {
        path += suffix;
        // The dialog asked about the name as typed, not about this one.
        if (wxFileName::FileExists(path) &&
            wxMessageBox(wxString::Format(_("File '%s' already exists, do you really want to "
                                            "overwrite it?"),
                                          path),
                         _("Confirm"), wxYES_NO | wxICON_QUESTION, owner) != wxYES) {
            // Declining the second overwrite question gives nothing, the same as cancelling the
            // dialog.
            return std::nullopt;
        }
    }
    return path.ToStdWstring();
}
