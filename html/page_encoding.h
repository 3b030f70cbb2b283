#pragma once

#include <string>
#include <string_view>

#include "html/encoding_labels.h"

// What a page is read as: its encoding declarations differ by kind.
enum class PageKind { kHtml, kStyleSheet };

// The encoding a page is decoded in, and how many bytes of byte-order mark
// precede its text.
struct CSniffedEncoding {
    WebEncoding encoding = WebEncoding::kUtf8;
    size_t markBytes = 0;
    // Nothing declared it: the encoding is a guess from the bytes.
    bool isGuess = false;
};

// The encoding a browser decodes a page's bytes in: a byte-order mark first,
// then the charset of the Content-Type header value, then what the page
// itself declares (HTML: a META element in its first 1,024 bytes; a style
// sheet: its @charset rule); else UTF-8 when the bytes are valid UTF-8,
// windows-1252 when not.
CSniffedEncoding SniffPageEncoding(std::string_view bytes, std::string_view contentType,
                                   PageKind kind);

// A page's text and the encoding it was read in.
struct CPageText {
    std::wstring text;
    WebEncoding encoding = WebEncoding::kUtf8;
};

// A page's bytes decoded as a browser decodes them, the byte-order mark left
// out. An HTML page whose encoding was only a guess is decoded once more when
// a META of its head, past the prescan's reach, declares another.
CPageText DecodePage(std::string_view bytes, std::string_view contentType, PageKind kind);
