#pragma once

#include <string>
#include <string_view>

#include "html/encoding_labels.h"

// Bytes decoded in one encoding as browsers decode it: bytes that make no
// character become U+FFFD. A byte-order mark is not looked for here.
std::wstring DecodeInEncoding(std::string_view bytes, WebEncoding encoding);
