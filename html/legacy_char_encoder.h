#pragma once

#include <optional>
#include <string>

#include "html/encoding_labels.h"

// One character at a time into a legacy encoding, as browsers write it; not
// for UTF-8, UTF-16 or ISO-2022-JP.
class CLegacyCharEncoder {
public:
    explicit CLegacyCharEncoder(WebEncoding encoding);

    // The character's bytes; none when the encoding has no such character.
    std::optional<std::string> Encode(wchar_t c);

private:
    std::optional<std::string> EncodeSingleByte(wchar_t c) const;
    std::optional<std::string> EncodeJapanese(wchar_t c) const;
    std::optional<std::string> EncodeGb18030(wchar_t c) const;

    WebEncoding m_encoding;
};

// The full-width character the browsers' ISO-2022-JP encoder writes for a
// half-width katakana (U+FF61 to U+FF9F); the character itself otherwise.
wchar_t FullWidthKatakana(wchar_t c);
