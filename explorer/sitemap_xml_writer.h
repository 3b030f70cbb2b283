#pragma once

#include <string>
#include <string_view>

struct CUrlRecord;

// An address as the content of a loc element: the five characters the
// Sitemaps protocol names as entity references, and characters XML does not
// allow percent-escaped (or dropped where they are no characters at all).
std::wstring SitemapXmlAddress(std::wstring_view address);

// sitemap.xml: a urlset of the Sitemaps protocol 0.9 with one url element per
// address, lines ending in CR LF except the last, in UTF-8 without a
// byte-order mark.
std::string BuildSitemapXml(const std::wstring& projectUri, const CUrlRecord* records);

// Writes sitemap.xml through a temporary file; false when it cannot be written.
bool WriteSitemapXml(const std::wstring& path, const std::wstring& projectUri,
                     const CUrlRecord* records);
