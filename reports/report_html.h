#pragma once

#include <string>
#include <string_view>

#include "core/link_target.h"
#include "core/text_functions.h"

// Small pieces of report HTML shared by the checks.

// A crawled address as a link: its escaped text inside an a element whose href
// holds the address attribute-escaped; an unsafe address shows as text only.
std::wstring CrawledLink(std::wstring_view url);
// The same appended to out.
void AppendCrawledLink(std::wstring& out, std::wstring_view url);

// A value from a file, escaped (for an attribute value: blanks kept) and with
// its number signs as character references, so that later replacement steps
// of a page cannot read placeholders inside it.
std::wstring EscapeWithoutPlaceholders(std::wstring_view text, bool forAttribute);

// The command link of a word around a piece of HTML.
std::wstring CommandLink(std::wstring_view word, std::wstring_view innerHtml);
