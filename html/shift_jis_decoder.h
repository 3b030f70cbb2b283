#pragma once

#include <string>
#include <string_view>

// Shift_JIS with the NEC and IBM rows, as browsers decode it.
std::wstring DecodeShiftJis(std::string_view bytes);
