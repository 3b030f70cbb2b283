#pragma once

#include <string>

#include "reports/report_check.h"

// The four checks of the recorded HTTP status: broken links (404), redirects
// (3xx), other client errors (4xx but 404) and server errors (5xx), over every
// record, internal and external alike.

CCheckTally WalkBrokenLinks(const CCheckInput& input, std::wstring* rows);
CCheckTally WalkRedirects(const CCheckInput& input, std::wstring* rows);
CCheckTally WalkClientErrors(const CCheckInput& input, std::wstring* rows);
CCheckTally WalkServerErrors(const CCheckInput& input, std::wstring* rows);
