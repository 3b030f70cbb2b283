#pragma once

#include <cstdint>
#include <vector>

// Pointer-to-character tables of the multi-byte encodings as browsers read
// them, built once from glibc's tables with the browsers' own rows set over
// them; 0 where a pointer gives no character.

// Shift_JIS pointers of the user-defined rows 0xF040-0xF9FC, read as the
// private use area from U+E000 on, apart from the table; the IBM rows follow.
constexpr uint32_t kShiftJisUserDefinedFirst = 8836;
constexpr uint32_t kShiftJisUserDefinedLast = 10715;
// Four-byte GB18030 pointers below this one hold the rest of the Basic
// Multilingual Plane; from the second on, the supplementary planes follow one
// another without gaps.
constexpr uint32_t kGb18030FourByteBmpPointers = 39420;
constexpr uint32_t kGb18030SupplementaryPointer = 189000;

// JIS X 0208 with the NEC and IBM rows, by Shift_JIS pointer (lead row * 188 + trail).
const std::vector<uint16_t>& Jis0208Index();
// JIS X 0212, by pointer (row * 94 + cell), read by EUC-JP after 0x8F.
const std::vector<uint16_t>& Jis0212Index();
// Unified Hangul Code, by pointer ((lead - 0x81) * 190 + trail - 0x41).
const std::vector<uint16_t>& EucKrIndex();
// Big5 with the Hong Kong additions, by pointer ((lead - 0x81) * 157 + trail offset).
const std::vector<char32_t>& Big5Index();
// The two-byte part of GB18030, by pointer ((lead - 0x81) * 190 + trail offset).
const std::vector<uint16_t>& Gb18030Index();
// The character of a four-byte GB18030 pointer; 0 when it has none.
char32_t Gb18030FourByteCharacter(uint32_t pointer);
