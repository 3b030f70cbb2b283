#pragma once

#include <string_view>

// True when the page text, as fetched, names the fragment reference ("#name")
// as an id or name attribute value, as CAnchorTargets reads them, ignoring
// letter case. Reads the whole page for each reference.
bool AnchorExistsInPage(std::wstring_view pageText, std::wstring_view reference);
