#pragma once

#include <string>
#include <string_view>

// Page texts wait from their fetch until the post-crawl pass; kept compressed,
// a large site's pages fit in memory.
std::string PackPageText(std::wstring_view text);
std::wstring UnpackPageText(std::string_view packed);
