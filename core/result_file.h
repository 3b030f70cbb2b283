#pragma once

#include <string>
#include <string_view>

#include "core/url_record.h"

// File name suffix of a project's result file, after the project file's path.
inline constexpr wchar_t kResultFileSuffix[] = L".root";

// One record as its result-file line, without the line end; a line break in a
// value is written as a blank.
std::wstring FormatResultLine(const CUrlRecord& record);

// Fills a new record from a result-file line; the record is marked done.
void ParseResultLine(std::wstring_view line, CUrlRecord& record);
