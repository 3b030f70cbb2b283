#pragma once

#include <string>

#include "reports/report_check.h"

// The checks of pages that repeat one another: one page text under several
// addresses, and one title or META description on pages whose texts differ.

CCheckTally WalkDuplicateContent(const CAppState& state, std::wstring* rows);
CCheckTally WalkDuplicateTitles(const CAppState& state, std::wstring* rows);
CCheckTally WalkDuplicateDescriptions(const CAppState& state, std::wstring* rows);
