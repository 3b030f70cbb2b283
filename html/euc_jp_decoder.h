#pragma once

#include <string>
#include <string_view>

// EUC-JP with JIS X 0212 and half-width katakana, as browsers decode it.
std::wstring DecodeEucJp(std::string_view bytes);
