#pragma once

#include <vector>

#include "core/url_record.h"

// Sort state of the explorer list.
struct CGridSortState {
    int m_column = 0;
    bool m_ascending = true;

    bool operator==(const CGridSortState&) const = default;
};

// The state after a click on a column header: the same column flips the
// direction, another column starts ascending.
CGridSortState NextSortState(const CGridSortState& current, int clickedColumn);

// The JSON-LD column's key: external records first, then internal records
// without HTML type, without checksum, then those with JSON-LD last.
int JsonLdSortKey(const CUrlRecord& record);

// Compares two records by a column, ascending: negative when a goes first.
int CompareGridRows(const CUrlRecord& a, const CUrlRecord& b, int column);

// Sorts rows by a column; rows that compare equal keep their order.
void SortGridRows(std::vector<const CUrlRecord*>& rows, const CGridSortState& state);
