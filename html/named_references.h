#pragma once

#include <cstdint>
#include <span>

// One of HTML's named character references: its name without "&" and ";", the
// one or two code points it stands for, and whether browsers also take it
// without its ";" (the old names, such as "amp" and "copy").
struct CNamedReference {
    const char* name;
    uint32_t first;
    uint32_t second;  // 0 when the name stands for one code point
    uint8_t decodesWithoutSemicolon;
};

// Every named reference of HTML, sorted by name in byte order.
std::span<const CNamedReference> NamedReferences();
