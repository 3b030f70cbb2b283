#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "html/start_tag.h"

// Walks the tags of an HTML text in order, as a browser's tokenizer meets
// them: comments, doctypes and processing instructions hold no tags, and the
// contents of script, style, title, textarea and the like are text up to
// their end tag. Each character of the text is read a bounded number of times.
class CTagWalker {
public:
    // A stretch of the text that holds no markup: a comment, a doctype, what
    // a browser reads as a comment ("<?...>", "<![CDATA[...>", "</1>"), or a
    // CDATA section inside svg or math.
    struct CStretch {
        size_t begin = 0;
        size_t end = 0;
    };

    // With comments given, every such stretch met is appended to it in order.
    explicit CTagWalker(std::wstring_view text, std::vector<CStretch>* comments = nullptr)
        : m_text(text), m_comments(comments) {}

    // One tag met: a start tag with its attributes, or an end tag.
    struct CTag {
        bool isEnd = false;
        size_t at = 0;  // index of its "<"
        CStartTag tag;
        // For an element whose contents are text, where that text ends (at
        // its end tag or the text's end); tag.end otherwise.
        size_t textEnd = 0;
        // Text other than white space, its character references read, stands
        // between the tag met before (or the text's start) and this one.
        bool followsText = false;
        // The tag stands inside svg or math, where no element holds raw text.
        bool isForeign = false;
    };

    // The next tag; false at the end of the text.
    bool Next(CTag& tag);

    // Reads the contents of the start tag just met as text up to the end tag
    // of the lower-case name, as a browser reads an element it holds as text.
    void TakeContentsAsText(CTag& tag, std::wstring_view lowerName);

private:
    // Index of the end tag of the named element at or after from, or the text's size.
    size_t TextEndOf(std::wstring_view lowerName, size_t from) const;
    // Passes over the markup declaration, processing instruction or bogus
    // comment that begins at at, up to end; keeps it when asked to.
    void SkipComment(size_t at, size_t end);
    // Reads a start tag's place in svg and math content into tag and the frames.
    void TrackForeign(CTag& tag);

    // An open svg or math element, or an element inside one whose contents a
    // browser reads as HTML again (svg foreignObject, desc and title; the
    // MathML text elements).
    struct CForeignFrame {
        std::wstring_view lowerName;
        bool holdsHtml = false;
        // Inside math rather than svg: the two have their own such elements.
        bool isMath = false;
    };
    bool IsInForeign() const { return !m_foreign.empty() && !m_foreign.back().holdsHtml; }
    // Closes the open frames an end tag ends.
    void CloseForeign(const CStartTag& endTag);

    std::wstring_view m_text;
    std::vector<CStretch>* m_comments;
    size_t m_pos = 0;
    std::vector<CForeignFrame> m_foreign;
};
