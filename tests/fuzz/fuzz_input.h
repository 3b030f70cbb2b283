#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/unicode.h"

// The fuzzer's bytes as the readers meet them: as bytes, and as text decoded
// the way the program decodes UTF-8 files and pages.
struct CFuzzInput {
    CFuzzInput(const uint8_t* data, size_t size)
        : bytes(reinterpret_cast<const char*>(data), size), text(Utf8ToWide(bytes)) {}

    // The text up to the first line feed, and the rest after it.
    std::wstring_view FirstLine() const {
        return std::wstring_view(text).substr(0, text.find(L'\n'));
    }
    std::wstring_view Rest() const {
        const size_t feed = text.find(L'\n');
        return feed == std::wstring::npos ? std::wstring_view()
                                          : std::wstring_view(text).substr(feed + 1);
    }

    std::string_view bytes;
    std::wstring text;
};

// Stops the run when a property that must hold for every input does not.
#define FUZZ_CHECK(condition) \
    do {                      \
        if (!(condition))     \
            __builtin_trap(); \
    } while (0)
