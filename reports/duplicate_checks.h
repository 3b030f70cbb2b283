#pragma once

#include <string>

#include "reports/report_check.h"

// The checks of pages that repeat one another: one page text under several
// addresses, and one title or META description on pages whose texts differ.

CCheckTally WalkDuplicateContent(const CCheckInput& input, CRowOutput rows);
CCheckTally WalkDuplicateTitles(const CCheckInput& input, CRowOutput rows);
CCheckTally WalkDuplicateDescriptions(const CCheckInput& input, CRowOutput rows);
