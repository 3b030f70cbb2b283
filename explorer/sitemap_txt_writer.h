#pragma once

#include <string>

struct CUrlRecord;

// sitemap.txt: one address per line, each line ending in CR LF, in UTF-8
// without a byte-order mark.
std::string BuildSitemapTxt(const std::wstring& projectUri, const CUrlRecord* records);

// Writes sitemap.txt through a temporary file; false when it cannot be written.
bool WriteSitemapTxt(const std::wstring& path, const std::wstring& projectUri,
                     const CUrlRecord* records);
