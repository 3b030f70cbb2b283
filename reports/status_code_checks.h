#pragma once

#include <string>

#include "reports/report_check.h"

// The four checks of the recorded HTTP status: broken links (404), redirects
// (3xx), other client errors (4xx but 404) and server errors (5xx), over every
// record, internal and external alike.

CCheckTally TallyBrokenLinks(const CAppState& state);
std::wstring BuildBrokenLinksRows(const CAppState& state);

CCheckTally TallyRedirects(const CAppState& state);
std::wstring BuildRedirectsRows(const CAppState& state);

CCheckTally TallyClientErrors(const CAppState& state);
std::wstring BuildClientErrorsRows(const CAppState& state);

CCheckTally TallyServerErrors(const CAppState& state);
std::wstring BuildServerErrorsRows(const CAppState& state);
