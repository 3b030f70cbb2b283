#include "html/page_facts.h"

#include <atomic>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/text_functions.h"
#include "html/head_elements.h"
#include "html/page_title.h"
#include "html/tag_walker.h"
#include "platform/unicode.h"

namespace {

// A META element of the head: a later one overwrites what an earlier one gave;
// a Content-Type charset counts only while no charset has been found.
void ReadMetaElement(CPageFacts& facts, const CStartTag& tag) {
    if (auto charset = StoredAttributeValue(tag, L"charset"); charset && !charset->empty()) {
        facts.charset = ToLowerCopy(*charset);
    }
    const std::optional<std::wstring> content = StoredAttributeValue(tag, L"content");
    if (!content)
        return;
    const std::wstring name = ToLowerCopy(StoredAttributeValue(tag, L"name").value_or(L""));
    const std::wstring httpEquiv =
        ToLowerCopy(StoredAttributeValue(tag, L"http-equiv").value_or(L""));
    if (httpEquiv == L"content-type" && (!facts.charset || facts.charset->empty())) {
        facts.charset = CharsetOfMetaContent(*content);
    }
    if (name == L"description")
        facts.description = *content;
    if (name == L"keywords")
        facts.keywords = *content;
    if (name == L"robots")
        facts.metaRobots = *content;
    if (httpEquiv == L"refresh")
        facts.metaRefresh = *content;
}

// An element of the head that gives one of the page's facts.
void ReadHeadElement(CPageFacts& facts, const CStartTag& tag) {
    if (tag.IsNamed(L"meta")) {
        ReadMetaElement(facts, tag);
    } else if (tag.IsNamed(L"link")) {
        if (!IsCanonicalLink(tag))
            return;
        // An address, not text: its blanks stay as a browser keeps them. One
        // longer than a URL may be is no address: the page names none.
        if (auto href = StoredUrlValue(tag, L"href"))
            facts.canonical = FitsUrlLength(*href) ? std::optional(std::move(*href)) : std::nullopt;
    } else if (tag.IsNamed(L"script")) {
        if (IsJsonLdScript(tag))
            facts.hasJsonLd = true;
    }
}

// Elements a browser's tree builder puts into the head even when they come
// after its end tag, as long as the body has not begun.
bool IsHeadElement(const CStartTag& tag) {
    for (std::wstring_view name : {L"meta", L"link", L"title", L"base", L"script", L"style",
                                   L"noscript", L"template", L"noframes", L"basefont",
                                   L"bgsound"}) {
        if (tag.IsNamed(name))
            return true;
    }
    return false;
}

// Where a walk over the page stands against its head.
enum class CHeadState {
    kOpen,    // the head holds what comes
    kClosed,  // after "</head>": head elements still join it
    kEnded,   // the body has begun
};

// What one walk over the page finds.
struct CPageWalk {
    CHeadState head = CHeadState::kOpen;
    bool hasHtmlTag = false;
    bool hasTitle = false;
    // Depth of template elements: their contents are no part of the document.
    int templateDepth = 0;
};

// Moves the head's state on past one tag; text before it ends the head as it
// would any element of the body.
void TrackHead(CPageWalk& walk, const CTagWalker::CTag& t) {
    if (walk.head == CHeadState::kEnded || walk.templateDepth > 0)
        return;
    const CStartTag& tag = t.tag;
    if (t.followsText) {
        walk.head = CHeadState::kEnded;
    } else if (t.isEnd) {
        if (tag.IsNamed(L"head"))
            walk.head = CHeadState::kClosed;
        else if (tag.IsNamed(L"body") || tag.IsNamed(L"html") || tag.IsNamed(L"br"))
            walk.head = CHeadState::kEnded;
    } else if (!IsHeadElement(tag) && !tag.IsNamed(L"html") && !tag.IsNamed(L"head")) {
        walk.head = CHeadState::kEnded;
    }
}

// Walks the page until the head has ended and the html element and the title
// are found; false when stopped.
bool WalkPage(std::wstring_view page, const std::atomic<bool>& abort, CPageFacts& facts,
              CPageWalk& walk) {
    CTagWalker walker(page);
    CTagWalker::CTag t;
    while (walker.Next(t)) {
        if (abort.load())
            return false;
        TrackHead(walk, t);
        const CStartTag& tag = t.tag;
        if (t.isEnd) {
            // An svg left open inside a template ends with it.
            if (walk.templateDepth > 0 && tag.IsNamed(L"template"))
                --walk.templateDepth;
        } else if (t.isForeign) {
            // svg and math hold no title of the page, and no head.
        } else if (tag.IsNamed(L"template")) {
            ++walk.templateDepth;
        } else if (walk.templateDepth > 0) {
            // A template's contents are a fragment apart from the document.
        } else if (!walk.hasHtmlTag && tag.IsNamed(L"html")) {
            walk.hasHtmlTag = true;
            if (auto lang = StoredAttributeValue(tag, L"lang")) {
                facts.language = ToLowerCopy(*lang);
            }
        } else if (!walk.hasTitle && tag.IsNamed(L"title")) {
            walk.hasTitle = true;
            facts.title =
                StoredTitle(TitleOfElementText(page.substr(tag.end, t.textEnd - tag.end)));
        } else if (walk.head != CHeadState::kEnded) {
            ReadHeadElement(facts, tag);
        }
        if (walk.head == CHeadState::kEnded && walk.hasTitle && walk.hasHtmlTag)
            break;
    }
    return true;
}

}  // namespace

bool ReadPageFacts(std::wstring_view pageText, const std::atomic<bool>& abort, CPageFacts& facts) {
    if (abort.load())
        return false;
    CPageWalk walk;
    return WalkPage(pageText, abort, facts, walk);
}
