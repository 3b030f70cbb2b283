// The explorer's commands: header clicks, search and link views, the context
// menu and the exports.
#include <wx/clipbrd.h>
#include <wx/menu.h>

#include "core/app_state.h"
#include "core/link_target.h"
#include "core/ui_text.h"
#include "explorer/csv_export.h"
#include "explorer/export_file.h"
#include "explorer/export_prompts_dlg.h"
#include "explorer/grid_cells.h"
#include "explorer/grid_csv_options_dlg.h"
#include "explorer/grid_dlg.h"
#include "explorer/grid_list_wx.h"
#include "explorer/grid_search_dlg.h"
#include "explorer/grid_sort.h"
#include "explorer/uri_list_export.h"
#include "platform/shell_open.h"
#include "ui/static_menu.h"

// Ignores clicks during a fill and any column outside the table. NextSortState derives the new
// column and direction from the shared g_appState fields, which are written back so the next click
// continues from them. The selection is taken before SortGridRows reorders m_rows, so
// ShowReorderedRows can keep those records selected in their new places.
void CGridDlg::OnHeaderItemClick(int column) {
    if (m_busy || column < 0 || column >= kGridColumnCount)
        return;
    const CGridSortState state =
        NextSortState({g_appState.m_gridSortColumn, g_appState.m_gridSortAscending}, column);
    g_appState.m_gridSortColumn = state.m_column;
    g_appState.m_gridSortAscending = state.m_ascending;
    const std::vector<const CUrlRecord*> selected = m_list->SelectedRecords();
    SortGridRows(m_rows, state);
    m_list->ShowSortIndicator(state.m_column, state.m_ascending);
    m_list->ShowReorderedRows(selected);
}

// Ticks the six status and scope toggles and unticks html-only, calling ShowSelectedImage after
// each change so the image matches m_checked, then refills without reloading the file.
void CGridDlg::OnResetClicked() {
    if (m_busy)
        return;
    for (CStaticMenu* toggle : {m_internalToggle, m_externalToggle, m_okToggle, m_redirectToggle,
                                m_clientErrorToggle, m_serverErrorToggle}) {
        toggle->m_checked = true;
        toggle->ShowSelectedImage();
    }
    m_htmlOnlyToggle->m_checked = false;
    m_htmlOnlyToggle->ShowSelectedImage();
    // The search phrases and link views stay in force.
    StartFill(false);
}

// The search dialog opens with the current phrases; cancelling leaves everything as it was. On OK
// both link views are cleared, so a search and a link view never apply together; OnLinkClicked
// clears the phrases in turn.
void CGridDlg::OnSearchClicked() {
    if (m_busy)
        return;
    CGridSearch search(this);
    search.m_uriPhrase = m_searchUri;
    search.m_titlePhrase = m_searchTitle;
    search.m_descriptionPhrase = m_searchDescription;
    if (search.ShowModal() != wxID_OK)
        return;
    m_searchUri = search.m_uriPhrase;
    m_searchTitle = search.m_titlePhrase;
    m_searchDescription = search.m_descriptionPhrase;
    m_linkInUri.clear();
    m_linkOutUri.clear();
    StartFill(false);
}

// Drops every phrase and link view but keeps the toggles, then refills.
void CGridDlg::OnCloseSearchClicked() {
    if (m_busy)
        return;
    m_searchUri.clear();
    m_searchTitle.clear();
    m_searchDescription.clear();
    m_linkInUri.clear();
    m_linkOutUri.clear();
    StartFill(false);
}

// Needs a selected record, else shows a message and changes nothing. One link URI takes the
// record's address and the other is cleared, so at most one link direction is in force.
void CGridDlg::OnLinkClicked(bool incoming) {
    if (m_busy)
        return;
    const CUrlRecord* record = m_list->FirstSelectedRecord();
    if (!record) {
        ShowExplorerMessage(this, UiText(553), UiText(552), wxICON_INFORMATION);
        return;
    }
    (incoming ? m_linkInUri : m_linkOutUri) = record->m_uri;
    (incoming ? m_linkOutUri : m_linkInUri).clear();
    m_searchUri.clear();
    m_searchTitle.clear();
    m_searchDescription.clear();
    StartFill(false);
}

// Also reached by activating a row. During a fill no record is used, so nothing opens.
void CGridDlg::OnOpenUri() {
    const CUrlRecord* record = m_busy ? nullptr : m_list->FirstSelectedRecord();
    // A crawled address reaches the desktop only as a web or mail address.
    if (record)
        OpenInDefaultBrowser(record->m_uri);
}

// Does nothing during a fill, without a selection, or when the clipboard cannot be opened; the
// clipboard takes ownership of the data object it is given.
void CGridDlg::OnCopyUri() {
    const CUrlRecord* record = m_busy ? nullptr : m_list->FirstSelectedRecord();
    if (!record || !wxTheClipboard->Open())
        return;
    wxTheClipboard->SetData(new wxTextDataObject(record->m_uri));
    wxTheClipboard->Close();
}

// Each item id is bound to its handler in BindEvents.
wxMenu* CGridDlg::CreateContextMenu() const {
    auto* menu = new wxMenu;
    menu->Append(kIdMenuCopyUri, UiText(650));
    menu->AppendSeparator();
    menu->Append(kIdMenuOpenUri, UiText(651));
    menu->AppendSeparator();
    menu->Append(kIdMenuLinkIn, UiText(652));
    menu->Append(kIdMenuLinkOut, UiText(653));
    menu->Append(kIdMenuSearch, UiText(654));
    menu->AppendSeparator();
    menu->Append(kIdMenuCloseSearch, UiText(655));
    return menu;
}

void CGridDlg::OnListRightClick() {
    if (m_busy)
        return;
    // CreateContextMenu hands ownership to the caller, so the unique_ptr frees the menu once
    // PopupMenu returns.
    std::unique_ptr<wxMenu> menu(CreateContextMenu());
    PopupMenu(menu.get());
}

void CGridDlg::ShowCannotCreate(const std::wstring& path) {
    ShowExplorerMessage(this, UiText(557) + L" " + path, UiText(556), wxICON_ERROR);
}

void CGridDlg::OnExportTxtClicked() {
    if (m_busy)
        return;
    // Writes m_rows, the records as currently filtered and sorted.
    Export({L"urilist.txt", L"txt", UiText(555)},
           [this](const std::wstring& path) { return WriteUriList(path, m_rows); });
}

void CGridDlg::OnExportCsvClicked() {
    if (m_busy)
        return;
    const std::wstring& config = g_appState.m_paths.m_configFile;
    // The options are saved before the file is chosen, so a confirmed choice persists even when
    // the file dialog is then cancelled. Export runs synchronously, so capturing options by
    // reference stays valid.
    CGridCSVOptions dialog(this, ReadCsvOptions(config, g_appState.m_ui.m_language));
    if (dialog.ShowModal() != wxID_OK)
        return;
    const CCsvOptions options = dialog.Options();
    SaveCsvOptions(config, options);
    Export({L"export.csv", L"csv", UiText(559)}, [this, &options](const std::wstring& path) {
        return WriteCsvExport(path, m_rows, options.Delimiter(), options.CharsetOrDefault());
    });
}

void CGridDlg::Export(const CExportFileRequest& request,
                      const std::function<bool(const std::wstring& path)>& write) {
    // An empty result means the file dialog was cancelled and nothing is written.
    const auto path = ChooseExportFile(this, request);
    if (!path)
        return;
    // The write callback reports success; a written file is opened with its associated program, a
    // failure shows the path that could not be created.
    if (write(*path)) {
        ShellOpen(*path);
    } else {
        ShowCannotCreate(*path);
    }
}

void RunGridDlg(wxWindow* owner) {
    CGridDlg dialog(owner);
    dialog.ShowModal();
}
