#include "html/page_facts.h"

#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/text_functions.h"
#include "html/head_elements.h"
#include "html/head_walker.h"
#include "html/page_title.h"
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

// Walks the page until the head has ended and the html element and the title
// are found; false when stopped.
bool WalkPage(std::wstring_view page, const std::atomic<bool>& abort, CPageFacts& facts) {
    CHeadWalker walker(page);
    CTagWalker::CTag t;
    bool hasHtmlTag = false;
    bool hasTitle = false;
    while (walker.Next(t)) {
        if (abort.load())
            return false;
        const CStartTag& tag = t.tag;
        if (!walker.IsOfDocument()) {
            // An end tag, or a tag of a template, svg or math.
        } else if (!hasHtmlTag && tag.IsNamed(L"html")) {
            hasHtmlTag = true;
            if (auto lang = StoredAttributeValue(tag, L"lang")) {
                facts.language = ToLowerCopy(*lang);
            }
        } else if (!hasTitle && tag.IsNamed(L"title")) {
            hasTitle = true;
            facts.title =
                StoredTitle(TitleOfElementText(page.substr(tag.end, t.textEnd - tag.end)));
        } else if (walker.IsInHead()) {
            ReadHeadElement(facts, tag);
        }
        if (!walker.IsInHead() && hasTitle && hasHtmlTag)
            break;
    }
    return true;
}

}  // namespace

bool ReadPageFacts(std::wstring_view pageText, const std::atomic<bool>& abort, CPageFacts& facts) {
    if (abort.load())
        return false;
    return WalkPage(pageText, abort, facts);
}
