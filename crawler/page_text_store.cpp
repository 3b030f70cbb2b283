/*
 * Packs wide page text into a byte string: a 4-byte UTF-8 length, then the zlib stream of that
 * UTF-8. UnpackPageText reads the same layout back. Either side returns an empty string for empty
 * input and for any failure. The length is copied in host byte order.
 */
#include "crawler/page_text_store.h"

#include <zlib.h>

#include <cstring>

#include "platform/unicode.h"

std::string PackPageText(std::wstring_view text) {
    if (text.empty()) return {};
    const std::string utf8 = WideToUtf8(text);
    // compressBound gives the worst-case output size, so one buffer of that size is always large
    // enough. compress2 then writes the real size into size, and the resize trims to it.
    uLongf size = compressBound(static_cast<uLong>(utf8.size()));
    // The UTF-8 length goes first, so unpacking knows the size to expect.
    std::string packed(sizeof(uint32_t) + size, '\0');
    const auto length = static_cast<uint32_t>(utf8.size());
    std::memcpy(packed.data(), &length, sizeof length);
    if (compress2(reinterpret_cast<Bytef*>(packed.data() + sizeof length), &size,
                  reinterpret_cast<const Bytef*>(utf8.data()), static_cast<uLong>(utf8.size()),
                  Z_BEST_SPEED) != Z_OK) {
        return {};
    }
    packed.resize(sizeof length + size);
    packed.shrink_to_fit();
    return packed;
}

std::wstring UnpackPageText(std::string_view packed) {
    uint32_t length = 0;
    if (packed.size() <= sizeof length) return {};
    std::memcpy(&length, packed.data(), sizeof length);
    // Deflate cannot shrink text by more than about 1032 to 1: a larger length is damage.
    if (length / 1100 > packed.size()) return {};
    std::string utf8(length, '\0');
    uLongf size = length;
    if (uncompress(reinterpret_cast<Bytef*>(utf8.data()), &size,
                   reinterpret_cast<const Bytef*>(packed.data() + sizeof length),
                   static_cast<uLong>(packed.size() - sizeof length)) != Z_OK) {
        return {};
    }
    utf8.resize(size);
    return Utf8ToWide(utf8);
}
