#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/url_record.h"
#include "explorer/grid_fill_task.h"
#include "explorer/export_prompts_dlg.h"
#include "explorer/grid_filter.h"
#include "ui/contents_disabling_dialog.h"

class CGridListCtrl;
class CStaticMenu;
class wxMenu;
class wxPanel;
class wxStaticText;

// Control and command ids of the explorer.
enum GridDlgId {
    kIdGridFilterLabel = 1011,
    kIdGridSearchLabel = 1012,
    kIdGridExportLabel = 1013,
    kIdGridInternal = 1015,
    kIdGridExternal = 1017,
    kIdGridOk = 1020,
    kIdGridRedirect = 1023,
    kIdGridList = 1026,
    kIdGridClientError = 1029,
    kIdGridFilterInfo = 1033,
    kIdGridServerError = 1035,
    kIdGridSearch = 1037,
    kIdGridCloseSearch = 1038,
    kIdGridReset = 1040,
    kIdGridLinkIn = 1042,
    kIdGridLinkOut = 1045,
    kIdGridHtmlOnly = 1047,
    kIdGridExportTxt = 1049,
    kIdGridExportCsv = 1050,
    // Menu commands; the toolkit takes item ids below 0x7FFF only.
    kIdMenuCopyUri = 2771,
    kIdMenuOpenUri = 2772,
    kIdMenuLinkIn = 2773,
    kIdMenuSearch = 2774,
    kIdMenuLinkOut = 2775,
    kIdMenuCloseSearch = 2776,
};

// The website explorer: every URL record of the current project's result file
// in one list, with filter toggles, search, link views, sorting by column,
// exports and a context menu. It reads the result file itself and frees the
// records when it closes. Every fill runs on a worker thread while the window
// is disabled; it cannot be closed until the list is complete.
class CGridDlg : public CContentsDisablingDialog {
public:
    explicit CGridDlg(wxWindow* owner);
    ~CGridDlg() override;

    // True while a load or fill runs.
    bool IsBusy() const { return m_busy; }
    // The records on show, in the order shown.
    const std::vector<const CUrlRecord*>& Rows() const { return m_rows; }
    CGridListCtrl& List() { return *m_list; }
    CStaticMenu& Button(GridDlgId id);
    // The information line's text as set ("&" doubled).
    wxString FilterInfo() const;
    // The context menu of the list; the caller owns it.
    wxMenu* CreateContextMenu() const;

private:
    enum class ButtonKind;
    struct ButtonEntry;
    static const std::vector<ButtonEntry>& ButtonEntries();

    void CreateButtons();
    void BindEvents();
    void CreateList();
    void LayOut();
    void DrawCaptions();
    CGridFilter CurrentFilter() const;
    void StartFill(bool loadFirst);
    void FinishFill(std::optional<std::vector<const CUrlRecord*>> rows, const CGridFilter& filter);
    void SetFilterInfo(const std::wstring& text);
    void CloseExplorer();

    void OnPaint(wxPaintEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnHeaderItemClick(int column);
    void OnResetClicked();
    void OnSearchClicked();
    void OnCloseSearchClicked();
    void OnLinkClicked(bool incoming);
    void OnOpenUri();
    void OnCopyUri();
    void OnListRightClick();
    void OnExportTxtClicked();
    void OnExportCsvClicked();
    void ShowCannotCreate(const std::wstring& path);
    // Asks for the path, writes the export there, then opens it or shows the error.
    void Export(const CExportFileRequest& request,
                const std::function<bool(const std::wstring& path)>& write);

    CGridListCtrl* m_list = nullptr;
    wxPanel* m_filterInfo = nullptr;
    wxStaticText* m_filterInfoText = nullptr;
    CStaticMenu* m_internalToggle = nullptr;
    CStaticMenu* m_externalToggle = nullptr;
    CStaticMenu* m_okToggle = nullptr;
    CStaticMenu* m_redirectToggle = nullptr;
    CStaticMenu* m_clientErrorToggle = nullptr;
    CStaticMenu* m_serverErrorToggle = nullptr;
    CStaticMenu* m_resetButton = nullptr;
    CStaticMenu* m_searchButton = nullptr;
    CStaticMenu* m_closeSearchButton = nullptr;
    std::wstring m_searchTitle;
    std::wstring m_searchUri;
    std::wstring m_linkInUri;
    std::wstring m_linkOutUri;
    std::wstring m_searchDescription;
    CStaticMenu* m_linkInButton = nullptr;
    CStaticMenu* m_linkOutButton = nullptr;
    CStaticMenu* m_htmlOnlyToggle = nullptr;
    CStaticMenu* m_exportTxtButton = nullptr;
    CStaticMenu* m_exportCsvButton = nullptr;
    CGridFillTask m_fillTask;
    CStaticMenu* m_filterLabel = nullptr;
    CStaticMenu* m_searchLabel = nullptr;
    CStaticMenu* m_exportLabel = nullptr;
    std::vector<const CUrlRecord*> m_rows;
    bool m_busy = false;
    bool m_laidOut = false;
};

// Runs the explorer modally over the current project's result file.
void RunGridDlg(wxWindow* owner);
