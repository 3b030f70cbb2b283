#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "reports/report_check.h"

// The check of fragment links to a page that holds no such anchor: one
// finding per page and missing reference, with the pages that ask for it.
CCheckTally WalkMissingAnchors(const CCheckInput& input, CRowOutput rows);

// The record number after the separator of an anchor entry: decimal digits
// after an optional sign. Nothing when there are no digits or the number
// cannot be a record number (negative or too large).
std::optional<int> ParseAnchorReferrer(std::wstring_view text);
