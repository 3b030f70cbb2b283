#pragma once

#include <cstddef>
#include <string_view>

#include "html/start_tag.h"

// Walks the tags of an HTML text in order, as a browser's tokenizer meets
// them: comments, doctypes and processing instructions hold no tags, and the
// contents of script, style, title, textarea and the like are text up to
// their end tag. Each character of the text is read a bounded number of times.
class CTagWalker {
public:
    explicit CTagWalker(std::wstring_view text) : m_text(text) {}

    // One tag met: a start tag with its attributes, or an end tag.
    struct CTag {
        bool isEnd = false;
        size_t at = 0;  // index of its "<"
        CStartTag tag;
        // For an element whose contents are text, where that text ends (at
        // its end tag or the text's end); tag.end otherwise.
        size_t textEnd = 0;
    };

    // The next tag; false at the end of the text.
    bool Next(CTag& tag);

private:
    // Index of the end tag of the named element at or after from, or the text's size.
    size_t TextEndOf(std::wstring_view lowerName, size_t from) const;

    std::wstring_view m_text;
    size_t m_pos = 0;
};
