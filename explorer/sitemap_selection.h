#pragma once

#include <string>
#include <vector>

struct CUrlRecord;

// The addresses a sitemap lists, in order: the project's start address, then
// every internal HTML page in the record list that answered 200 without a META
// refresh, the first of each content checksum, other than the start address.
std::vector<const std::wstring*> SitemapAddresses(const std::wstring& projectUri,
                                                  const CUrlRecord* records);
