#include "html/page_facts.h"

#include <atomic>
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

constexpr size_t kNpos = std::wstring_view::npos;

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
        // An address, not text: its blanks stay as a browser keeps them.
        if (auto href = StoredUrlValue(tag, L"href"))
            facts.canonical = std::move(*href);
    } else if (tag.IsNamed(L"script")) {
        if (IsJsonLdScript(tag))
            facts.hasJsonLd = true;
    }
}

// What one walk over the page finds; the head runs from its start tag (or the
// page's start when none is written) to its end tag or the body's start tag.
struct CPageWalk {
    size_t headEnd = kNpos;
    bool hasHtmlTag = false;
    bool hasTitle = false;
    // Depth of svg elements: their title elements are not the page's.
    int svgDepth = 0;
};

// Walks the page until the head has ended and the html element and the title
// are found; false when stopped.
bool WalkPage(std::wstring_view page, const std::atomic<bool>& abort, CPageFacts& facts,
              CPageWalk& walk) {
    CTagWalker walker(page);
    CTagWalker::CTag t;
    while (walker.Next(t)) {
        if (abort.load())
            return false;
        const bool inHead = walk.headEnd == kNpos;
        const CStartTag& tag = t.tag;
        if (t.isEnd) {
            if (inHead && tag.IsNamed(L"head"))
                walk.headEnd = t.at;
            if (walk.svgDepth > 0 && tag.IsNamed(L"svg"))
                --walk.svgDepth;
        } else if (!walk.hasHtmlTag && tag.IsNamed(L"html")) {
            walk.hasHtmlTag = true;
            if (auto lang = StoredAttributeValue(tag, L"lang")) {
                facts.language = ToLowerCopy(*lang);
            }
        } else if (inHead && tag.IsNamed(L"body")) {
            walk.headEnd = t.at;
        } else if (tag.IsNamed(L"svg")) {
            if (!tag.selfClosing)
                ++walk.svgDepth;
        } else if (!walk.hasTitle && walk.svgDepth == 0 && tag.IsNamed(L"title")) {
            walk.hasTitle = true;
            facts.title =
                StoredTitle(TitleOfElementText(page.substr(tag.end, t.textEnd - tag.end)));
        } else if (inHead) {
            ReadHeadElement(facts, tag);
        }
        if (walk.headEnd != kNpos && walk.hasTitle && walk.hasHtmlTag)
            break;
    }
    if (walk.headEnd == kNpos)
        walk.headEnd = page.size();
    return true;
}

}  // namespace

bool ReadPageFacts(std::wstring_view pageText, const std::atomic<bool>& abort, CPageFacts& facts) {
    if (abort.load())
        return false;
    CPageWalk walk;
    return WalkPage(pageText, abort, facts, walk);
}
