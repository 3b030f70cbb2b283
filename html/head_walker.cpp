#include "html/head_walker.h"

#include <initializer_list>
#include <string_view>

namespace {

// Elements a browser's tree builder puts into the head even when they come
// after its end tag, as long as the body has not begun.
bool IsHeadElement(const CStartTag& tag) {
    for (std::wstring_view name : {L"meta", L"link", L"title", L"base", L"script", L"style",
                                   L"template", L"noframes", L"basefont", L"bgsound"}) {
        if (tag.IsNamed(name))
            return true;
    }
    return false;
}

}  // namespace

void CHeadWalker::TrackHead(CTagWalker::CTag& t) {
    if (m_head == CHeadState::kEnded || m_templateDepth > 0)
        return;
    const CStartTag& tag = t.tag;
    if (t.followsText) {
        // Text ends the head as any element of the body would.
        m_head = CHeadState::kEnded;
    } else if (t.isEnd) {
        if (tag.IsNamed(L"head"))
            m_head = CHeadState::kClosed;
        else if (tag.IsNamed(L"body") || tag.IsNamed(L"html") || tag.IsNamed(L"br"))
            m_head = CHeadState::kEnded;
    } else if (m_head == CHeadState::kOpen && tag.IsNamed(L"noscript")) {
        // With scripts on, as people browse, a noscript of the head is text:
        // the tracking pixel pasted into one does not end the head. After
        // "</head>" it begins the body.
        m_walker.TakeContentsAsText(t, L"noscript");
    } else if (!IsHeadElement(tag) && !tag.IsNamed(L"html") && !tag.IsNamed(L"head")) {
        m_head = CHeadState::kEnded;
    }
}

bool CHeadWalker::Next(CTagWalker::CTag& t) {
    m_isOfDocument = false;
    if (!m_walker.Next(t))
        return false;
    TrackHead(t);
    const CStartTag& tag = t.tag;
    if (t.isEnd) {
        // An svg left open inside a template ends with it.
        if (m_templateDepth > 0 && tag.IsNamed(L"template"))
            --m_templateDepth;
    } else if (t.isForeign) {
        // svg and math hold no title of the page, and no head.
    } else if (tag.IsNamed(L"template")) {
        ++m_templateDepth;
    } else {
        m_isOfDocument = m_templateDepth == 0;
    }
    return true;
}
