#pragma once

#include <string>
#include <string_view>

// UTF-8 as browsers decode it: one U+FFFD for each broken sequence's longest valid start, or for a
// byte that starts none.
std::wstring DecodeUtf8(std::string_view bytes);
