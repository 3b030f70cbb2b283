#pragma once

#include <cstdint>
#include <optional>

// The pointer browsers write a character from, in the tables of
// html/encoding_indexes.h; none when they write a reference for it. Each
// table is built once, on first use, and shared by every thread.

// JIS X 0208 as EUC-JP and ISO-2022-JP write it: the first pointer of its rows.
std::optional<uint32_t> Jis0208Pointer(char32_t c);
// JIS X 0208 as Shift_JIS writes it, which skips the NEC-selected IBM rows.
std::optional<uint32_t> ShiftJisPointer(char32_t c);
// Unified Hangul Code: the first pointer.
std::optional<uint32_t> EucKrPointer(char32_t c);
// Big5 without the Hong Kong rows below 0xA1.
std::optional<uint32_t> Big5Pointer(char32_t c);
// The two-byte part of GB18030.
std::optional<uint32_t> Gb18030Pointer(char32_t c);
// The four-byte part of GB18030.
std::optional<uint32_t> Gb18030FourBytePointer(char32_t c);
