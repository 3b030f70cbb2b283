#pragma once

#include <array>
#include <string>
#include <string_view>

#include "html/encoding_labels.h"

// Bytes decoded in one encoding as browsers decode it: bytes that make no
// character become U+FFFD. A byte-order mark is not looked for here.
std::wstring DecodeInEncoding(std::string_view bytes, WebEncoding encoding);

// The characters of bytes 0x80 to 0xFF of a single-byte encoding, as browsers
// decode them; none for other encodings.
const std::array<wchar_t, 128>* SingleByteUpperHalf(WebEncoding encoding);
