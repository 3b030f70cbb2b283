#pragma once

#include <string>

#include "reports/report_check.h"

// The checks of what a page's head declares: a META refresh, META keywords,
// and JSON-LD structured data (shown for information).

CCheckTally WalkMetaRedirects(const CCheckInput& input, CRowOutput rows);
CCheckTally WalkDeprecatedKeywords(const CCheckInput& input, CRowOutput rows);
CCheckTally WalkJsonLdPages(const CCheckInput& input, CRowOutput rows);
