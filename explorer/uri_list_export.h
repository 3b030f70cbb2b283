#pragma once

#include <string>
#include <vector>

#include "core/url_record.h"

// The addresses of the rows in the order given, each line ending in CR LF.
std::wstring BuildUriList(const std::vector<const CUrlRecord*>& rows);

// Writes the list as UTF-8 without byte-order mark through a temporary file;
// false when it cannot be written.
bool WriteUriList(const std::wstring& path, const std::vector<const CUrlRecord*>& rows);
