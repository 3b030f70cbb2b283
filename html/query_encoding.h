#pragma once

#include <string>
#include <string_view>

#include "html/encoding_labels.h"

// True when links found on a page read in the encoding have their queries
// written in UTF-8, as for UTF-8 and UTF-16 pages.
bool HasUtf8Queries(WebEncoding encoding);

// The canonical address of a link found on a page read in the encoding, with
// its query as a browser requests it: characters past ASCII as escaped bytes
// of the encoding, one the encoding cannot hold as an escaped "&#NNNN;". Only
// http, https and file addresses; others, and queries of ASCII alone, stay as
// they are.
std::wstring WithQueryInEncoding(std::wstring url, WebEncoding encoding);
