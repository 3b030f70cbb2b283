#pragma once

#include <string>
#include <string_view>

// Big5 with the Hong Kong additions, as browsers decode it.
std::wstring DecodeBig5(std::string_view bytes);
