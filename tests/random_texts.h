#pragma once

#include <string>
#include <string_view>
#include <vector>

// count texts of up to 40 characters drawn from the alphabet, the same for a
// seed; every tenth also holds a run of up to 300 blanks, long enough to stay
// longer than one blank after the page normalisations shorten it.
std::vector<std::wstring> RandomTexts(std::wstring_view alphabet, unsigned seed, int count);
