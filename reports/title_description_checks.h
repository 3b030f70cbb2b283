#pragma once

#include <string>

#include "reports/report_check.h"

// The checks of each page's title and META description: missing, or longer
// than the project's limit (counted in UTF-16 code units of the stored text).

CCheckTally WalkMissingTitles(const CCheckInput& input, CRowOutput rows);
CCheckTally WalkLongTitles(const CCheckInput& input, CRowOutput rows);
CCheckTally WalkMissingDescriptions(const CCheckInput& input, CRowOutput rows);
CCheckTally WalkLongDescriptions(const CCheckInput& input, CRowOutput rows);
