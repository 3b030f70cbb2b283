#pragma once

#include <string>
#include <string_view>

// ISO-2022-JP with its ASCII, Roman, katakana and JIS X 0208 states, as browsers decode it.
std::wstring DecodeIso2022Jp(std::string_view bytes);
