#pragma once

#include <string>
#include <vector>

#include "core/url_record.h"

// A cell that a spreadsheet would take for a formula (it begins with =, +, -,
// @, a tab or CR) with an apostrophe put in front; other cells unchanged.
std::wstring GuardSpreadsheetCell(std::wstring cell);

// The CSV export of rows in the order given: a header row of seventeen column
// names and one row per record, numbered from 1, with the record values as
// they are.
std::wstring BuildCsvExport(const std::vector<const CUrlRecord*>& rows, wchar_t delimiter);

// Writes the export in a charset of the CSV options through a temporary file;
// false when the charset is unknown or the file cannot be written.
bool WriteCsvExport(const std::wstring& path, const std::vector<const CUrlRecord*>& rows,
                    wchar_t delimiter, const std::wstring& charset);
