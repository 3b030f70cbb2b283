#pragma once

#include <string_view>

#include "html/tag_walker.h"

// Walks the tags of a page as a browser's tree builder, with scripts on,
// places them against the head: the head ends at the body's start tag, at
// text or at any element of the body; head elements between "</head>" and
// the body still join it; a noscript of the head holds text, not tags.
// Contents of template, svg and math are no part of the document.
class CHeadWalker {
public:
    explicit CHeadWalker(std::wstring_view page) : m_walker(page) {}

    // The next tag, the head's state moved on past it; false at the end of the page.
    bool Next(CTagWalker::CTag& tag);

    // The tag just met is a start tag of the document itself: not inside a
    // template, svg or math, nor a template's own.
    bool IsOfDocument() const { return m_isOfDocument; }

    // The body has not begun: a head element met now belongs to the head.
    bool IsInHead() const { return m_head != CHeadState::kEnded; }

private:
    // Moves the head's state on past one tag.
    void TrackHead(CTagWalker::CTag& tag);

    enum class CHeadState {
        kOpen,    // the head holds what comes
        kClosed,  // after "</head>": head elements still join it
        kEnded,   // the body has begun
    };

    CTagWalker m_walker;
    CHeadState m_head = CHeadState::kOpen;
    // Depth of template elements: their contents are a fragment apart from the document.
    int m_templateDepth = 0;
    bool m_isOfDocument = false;
};
