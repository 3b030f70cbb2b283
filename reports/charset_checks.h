#pragma once

#include <string>

#include "reports/report_check.h"

// The checks of a page's character set: declared neither by a META tag nor by
// the Content-Type header, or declared by both with a header value that does
// not hold the META value.

CCheckTally WalkMissingCharsets(const CCheckInput& input, CRowOutput rows);
CCheckTally WalkCharsetConflicts(const CCheckInput& input, CRowOutput rows);
