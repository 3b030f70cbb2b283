#pragma once

#include <vector>

#include <wx/listctrl.h>

#include "core/url_record.h"

// The explorer's virtual list: shows the rows it is given, asking for the
// texts and icons of the visible rows only. The rows belong to the explorer.
class CGridListCtrl : public wxListCtrl {
public:
    CGridListCtrl(wxWindow* parent, wxWindowID id, const std::vector<const CUrlRecord*>& rows);

    // Shows the rows as they now stand, with no row selected.
    void ShowRows();
    // Shows the rows after a reorder, the same records staying selected.
    void ShowReorderedRows(const std::vector<const CUrlRecord*>& selected);
    // The records of the selected rows, top row first.
    std::vector<const CUrlRecord*> SelectedRecords() const;
    // The record of the first selected row, or null.
    const CUrlRecord* FirstSelectedRecord() const;

protected:
    wxString OnGetItemText(long item, long column) const override;
    int OnGetItemImage(long item) const override;

private:
    const std::vector<const CUrlRecord*>& m_rows;
};
