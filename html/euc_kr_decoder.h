#pragma once

#include <string>
#include <string_view>

// EUC-KR, read as Unified Hangul Code, as browsers decode it.
std::wstring DecodeEucKr(std::string_view bytes);
