#pragma once

#include <string>

#include "reports/report_check.h"

// The four checks of the recorded HTTP status: broken links (404), redirects
// (3xx), other client errors (4xx but 404) and server errors (5xx), over every
// record, internal and external alike.

CCheckTally WalkBrokenLinks(const CCheckInput& input, CRowOutput rows);
CCheckTally WalkRedirects(const CCheckInput& input, CRowOutput rows);
CCheckTally WalkClientErrors(const CCheckInput& input, CRowOutput rows);
CCheckTally WalkServerErrors(const CCheckInput& input, CRowOutput rows);
