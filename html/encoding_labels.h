#pragma once

#include <optional>
#include <string_view>

// An encoding of the WHATWG Encoding Standard: the encodings browsers decode
// pages in, whatever name a page or a server gives them.
enum class WebEncoding {
    kUtf8,
    kIbm866,
    kIso8859_2,
    kIso8859_3,
    kIso8859_4,
    kIso8859_5,
    kIso8859_6,
    kIso8859_7,
    kIso8859_8,
    kIso8859_8I,
    kIso8859_10,
    kIso8859_13,
    kIso8859_14,
    kIso8859_15,
    kIso8859_16,
    kKoi8R,
    kKoi8U,
    kMacintosh,
    kWindows874,
    kWindows1250,
    kWindows1251,
    kWindows1252,
    kWindows1253,
    kWindows1254,
    kWindows1255,
    kWindows1256,
    kWindows1257,
    kWindows1258,
    kXMacCyrillic,
    kGbk,
    kGb18030,
    kBig5,
    kEucJp,
    kIso2022Jp,
    kShiftJis,
    kEucKr,
    kReplacement,
    kUtf16Be,
    kUtf16Le,
    kXUserDefined,
};

// The encoding a label names, the label trimmed of ASCII white space and its
// ASCII letters in any case; nothing for a label browsers do not know.
std::optional<WebEncoding> EncodingOfLabel(std::string_view label);

// The encoding's name as browsers report it ("windows-1252").
std::string_view EncodingName(WebEncoding encoding);
