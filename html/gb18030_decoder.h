#pragma once

#include <string>
#include <string_view>

// GB18030, and GBK read as GB18030, as browsers decode it.
std::wstring DecodeGb18030(std::string_view bytes);
