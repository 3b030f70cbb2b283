#pragma once

#include <string>
#include <string_view>

// Small pieces of report HTML shared by the checks.

// The text with &, <, >, " and ' as entities and blanks kept: for attribute
// values, and for text that must wrap at its blanks as before.
std::wstring EscapeMarkup(std::wstring_view text);

// False for a crawled address that must not be followed from a report page:
// one that a browser would turn into a command address (it names the command
// host, also spelt with other letter case, percent escapes, full-width letters
// and the like) or one that runs script.
bool IsSafeLinkTarget(std::wstring_view url);

// A crawled address as a link: its escaped text inside an a element whose href
// holds the address attribute-escaped; an unsafe address shows as text only.
std::wstring CrawledLink(std::wstring_view url);

// The command link of a word around a piece of HTML.
std::wstring CommandLink(std::wstring_view word, std::wstring_view innerHtml);
