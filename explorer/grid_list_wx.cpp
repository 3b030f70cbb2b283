/*
 * A virtual wxListCtrl over a vector of record pointers that it holds only by reference, so the
 * vector must outlive the control. wx asks for texts and icons through OnGetItemText and
 * OnGetItemImage, for the rows it draws. The explorer changes the vector first and then calls
 * ShowRows, or ShowReorderedRows after a reorder, to update the item count, the selection and the
 * painting.
 */
#include "explorer/grid_list_wx.h"

#include <unordered_set>

#include "core/app_state.h"
#include "explorer/grid_cells.h"

CGridListCtrl::CGridListCtrl(wxWindow* parent, wxWindowID id,
                             const std::vector<const CUrlRecord*>& rows)
    : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES | wxBORDER_NONE),
      m_rows(rows) {}

void CGridListCtrl::ShowRows() {
    // A virtual list keeps its selection by row number; the new rows are other records.
    DeleteAllItems();
    // The count must match the vector before wx asks for any row.
    SetItemCount(static_cast<long>(m_rows.size()));
    Refresh();
}

void CGridListCtrl::ShowReorderedRows(const std::vector<const CUrlRecord*>& selected) {
    SetItemCount(static_cast<long>(m_rows.size()));
    // Clears every selected row first, since after a reorder the same row numbers hold other
    // records.
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
        SetItemState(row, 0, wxLIST_STATE_SELECTED);
    }
    if (!selected.empty()) {
        // Rows are matched by record address; a set keeps each lookup constant-time.
        const std::unordered_set<const CUrlRecord*> wanted(selected.begin(), selected.end());
        for (size_t row = 0; row < m_rows.size(); ++row) {
            if (wanted.count(m_rows[row])) {
                SetItemState(static_cast<long>(row), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            }
        }
    }
    Refresh();
}

std::vector<const CUrlRecord*> CGridListCtrl::SelectedRecords() const {
    std::vector<const CUrlRecord*> records;
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
        // Skips a selected row number at or past the vector's end.
        if (static_cast<size_t>(row) < m_rows.size())
            records.push_back(m_rows[row]);
    }
    return records;
}

const CUrlRecord* CGridListCtrl::FirstSelectedRecord() const {
    const long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    return row >= 0 && static_cast<size_t>(row) < m_rows.size() ? m_rows[row] : nullptr;
}

wxString CGridListCtrl::OnGetItemText(long item, long column) const {
    // A row outside the vector shows empty text.
    if (item < 0 || static_cast<size_t>(item) >= m_rows.size())
        return wxString();
    // The global project's m_skipExternal is passed to every cell.
    return GridCellText(*m_rows[item], static_cast<int>(column),
                        g_appState.m_project.m_skipExternal);
}

int CGridListCtrl::OnGetItemImage(long item) const {
    if (item < 0 || static_cast<size_t>(item) >= m_rows.size())
        return -1;
    return GridRowIcon(*m_rows[item]);
}
