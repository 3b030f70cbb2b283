#pragma once

#include <string>
#include <string_view>

#include "reports/report_check.h"

struct CProjectSettings;

// The overview cell of a check: a link to its details around the icon, the
// count and the count text; or, when nothing was found, its ok or info cell;
// or its warning cell when there was nothing to judge.
std::wstring BuildSummaryCell(const CReportCheckDef& check, const CCheckTally& tally);

// The details cell that goes with an overview cell: "-" when the cell reports
// nothing found, else a link to the check's detail page.
std::wstring BuildDetailsCell(const CReportCheckDef& check, std::wstring_view summaryCell);

// The check's overview label, with the project's limit for the two length checks.
std::wstring BuildCheckLabel(const CReportCheckDef& check, const CProjectSettings& project);

// The check's detail heading, with the same limit.
std::wstring BuildCheckHeading(const CReportCheckDef& check, const CProjectSettings& project);
