/*
 * Asks for export paths and shows explorer messages through replaceable function slots kept in
 * function-local statics. When a slot is empty, the wxWidgets save dialog or message box is used.
 * The save loop adds a missing extension. Because the dialog confirmed overwriting only for the
 * name as typed, the loop asks again for the completed name and reopens the dialog on that name
 * when the user declines.
 */
#include "explorer/export_prompts_dlg.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "explorer/export_file.h"
#include "platform/folders.h"

namespace {

// A function-local static, so the slot exists on first use whatever the order in which statics are
// set up.
ExportFileChooser& Chooser() {
    static ExportFileChooser chooser;
    return chooser;
}

ExplorerMessageShower& Shower() {
    static ExplorerMessageShower shower;
    return shower;
}

// The dialog asked about the name as typed; the name with the extension
// added is another file, so the question is asked again for it.
bool MayReplace(wxWindow* owner, const std::wstring& path) {
    // The question and its caption go through _() for the translation catalogue.
    const wxString question =
        wxString::Format(_("File '%s' already exists, do you really want to overwrite it?"), path);
    return wxMessageBox(question, _("Confirm"), wxYES_NO | wxICON_QUESTION, owner) == wxYES;
}

}  // namespace

std::optional<std::wstring> ChooseExportFile(wxWindow* owner, const CExportFileRequest& request) {
    // A set chooser takes over fully: no extension is added and no overwrite question is asked.
    if (Chooser())
        return Chooser()(owner, request);
    wxString folder = DocumentsFolder();
    wxString name = request.m_defaultName;
    while (true) {
        // wxFD_OVERWRITE_PROMPT covers only the path the dialog itself returns.
        wxFileDialog dialog(owner, wxFileSelectorPromptStr, folder, name,
                            FileDialogWildcard(request.m_filter),
                            wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        if (dialog.ShowModal() != wxID_OK)
            return std::nullopt;
        const std::wstring chosen = dialog.GetPath().ToStdWstring();
        const std::wstring path = AppendMissingExtension(chosen, request.m_extension);
        // Done when the extension was already there, the completed file does not exist yet, or the
        // user agrees to replace it.
        if (path == chosen || !wxFileExists(path) || MayReplace(owner, path))
            return path;
        // After a refusal the dialog reopens on the completed name: typing "data" in /tmp and
        // declining to replace "data.csv" reopens /tmp with "data.csv".
        const wxFileName declined(path);
        folder = declined.GetPath();
        name = declined.GetFullName();
    }
}

void SetExportFileChooser(ExportFileChooser chooser) {
    Chooser() = std::move(chooser);
}

void ShowExplorerMessage(wxWindow* owner, const wxString& text, const wxString& caption,
                         long style) {
    if (Shower()) {
        Shower()(owner, text, caption, style);
        return;
    }
    // wxOK is always added to the style, so the box has a button that closes it.
    wxMessageBox(text, caption, style | wxOK, owner);
}

void SetExplorerMessageShower(ExplorerMessageShower shower) {
    Shower() = std::move(shower);
}
