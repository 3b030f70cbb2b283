// The tag codec's readers on any text, and its writers read back.
#include <cstdint>
#include <vector>

#include "core/tag_codec.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CFuzzInput input(data, size);
    // The input picks a tag name from up to 8 characters of its first line, read besides the fixed
    // names "LIN" and "ID0".
    const std::wstring_view tag = input.FirstLine().substr(0, 8);
    const std::wstring_view text = input.Rest();
    for (const std::wstring_view name :
         {tag, std::wstring_view(L"LIN"), std::wstring_view(L"ID0")}) {
        GetTagString(text, name);
        GetTagInt(text, name);
        GetTagInt64(text, name);
        std::vector<uint32_t> ints;
        std::vector<std::wstring> strings;
        // Whatever the array readers return must not pass the length of the text, whichever tag is
        // read.
        FUZZ_CHECK(GetTagIntArray(ints, text, name) <= text.size());
        FUZZ_CHECK(GetTagStringArray(strings, text, name) <= text.size());
    }
    // A list of numbers always reads back as written.
    std::vector<uint32_t> numbers;
    // Every four input bytes form one little-endian number, so the bytes 01 00 00 00 give 1; at
    // most 64 numbers are made, and 1 to 3 bytes left over are dropped.
    for (size_t i = 0; i + 4 <= input.bytes.size() && numbers.size() < 64; i += 4) {
        numbers.push_back(static_cast<uint32_t>(data[i]) | static_cast<uint32_t>(data[i + 1]) << 8 |
                          static_cast<uint32_t>(data[i + 2]) << 16 |
                          static_cast<uint32_t>(data[i + 3]) << 24);
    }
    std::vector<uint32_t> back;
    // Written with TagIntArray and read back with the same tag.
    GetTagIntArray(back, TagIntArray(L"LIN", numbers), L"LIN");
    FUZZ_CHECK(back == numbers);
    return 0;
}
