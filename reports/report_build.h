#pragma once

#include <string>
#include <string_view>

#include "reports/report_check.h"

class CAppState;
struct CProjectSettings;

// File name suffix of the report overview.
inline constexpr wchar_t kOverviewSuffix[] = L".report.html";

// A report file of the project: its file path followed by the suffix.
std::wstring ReportFilePath(const CProjectSettings& project, std::wstring_view suffix);

// The text of the report overview page.
std::wstring BuildOverviewPage(const CCheckInput& input);

// A check's detail page with every placeholder filled but that of its rows,
// which take the place of kRowsPlaceholder.
inline constexpr wchar_t kRowsPlaceholder[] = L"#REPORTLISTDETAILS#";
std::wstring BuildDetailFrame(const CCheckInput& input, const CReportCheckDef& check);

// The text of one check's detail page.
std::wstring BuildDetailPage(const CCheckInput& input, const CReportCheckDef& check);
