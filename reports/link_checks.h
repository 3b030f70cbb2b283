#pragma once

#include <string>

#include "reports/report_check.h"

// The checks of links that leave the website: every external link or
// resource, those without HTTPS, and the e-mail links.

CCheckTally WalkExternalLinks(const CCheckInput& input, CRowOutput rows);
CCheckTally WalkInsecureExternalLinks(const CCheckInput& input, CRowOutput rows);
CCheckTally WalkEmailLinks(const CCheckInput& input, CRowOutput rows);
