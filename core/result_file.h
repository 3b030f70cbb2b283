#pragma once

#include <string>
#include <string_view>

#include "core/url_record.h"

// One record as its result-file line, without the line end.
std::wstring FormatResultLine(const CUrlRecord& record);

// Fills a new record from a result-file line; the record is marked done.
void ParseResultLine(std::wstring_view line, CUrlRecord& record);
