#pragma once

#include <string>
#include <string_view>

// The page text as the anchor test sees it: line breaks and tabs as blanks,
// runs of blanks shortened, blanks around "=" dropped, single quotes as double;
// with lowerCase, letters lower-cased as ToLowerChar does.
std::wstring NormalizeAnchorText(std::wstring_view text, bool lowerCase = false);

// True when the page text names the fragment reference ("#name") as an id or
// name attribute value, ignoring letter case.
bool AnchorExistsInPage(std::wstring_view pageText, std::wstring_view reference);

// The same test on a page text already normalised and lower-cased.
bool AnchorExistsInLoweredPage(std::wstring_view loweredText, std::wstring_view reference);
