#include "crawler/fetch_slot.h"

#include <string_view>
#include <utility>

#include "core/app_state.h"
#include "core/text_functions.h"
#include "crawler/head_elements.h"
#include "crawler/html_scan.h"
#include "crawler/long_word_filter.h"
#include "crawler/page_title.h"
#include "crawler/tag_walker.h"
#include "platform/unicode.h"

namespace {

constexpr size_t kNpos = std::wstring_view::npos;

// Trims white space at both ends of a text and of its lower-cased twin alike.
void TrimTwins(std::wstring& text, std::wstring& lower) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsTrimSpace(text[begin]))
        ++begin;
    while (end > begin && IsTrimSpace(text[end - 1]))
        --end;
    text = text.substr(begin, end - begin);
    lower = lower.substr(begin, end - begin);
}

// The url() values of the head, taken as written like those of a style sheet.
void AddHeadUrls(CFetchSlot& slot, std::wstring_view head, std::wstring_view lower) {
    CFoundLinkList found(slot.m_links, slot.LinkBase(), g_appState.m_project.m_blacklist,
                         slot.m_writtenLinks.get());
    CForwardSearch closing(head, L")");
    CLongWordFilter longWords(head, L")", false, found.PageUri(), found.Blacklist());
    for (size_t at = lower.find(L"url("); at != kNpos; at = lower.find(L"url(", at + 4)) {
        if (slot.m_abort.load())
            return;
        const size_t end = closing.Next(at);
        if (end == kNpos)
            return;
        const size_t from = at + 4;
        AddJudged(longWords, found, head, from, end, L")");
    }
}

// Index of the lower-case tag pattern ("<head>", "</head>") in the text at or
// after from, ignoring the text's letter case, without copying the whole page;
// npos when absent. No character lowers to "<", so only the text's "<" are tried.
size_t FindLowerPattern(std::wstring_view text, std::wstring_view lowerPattern, size_t from = 0) {
    for (size_t i = text.find(L'<', from); i != kNpos && text.size() - i >= lowerPattern.size();
         i = text.find(L'<', i + 1)) {
        size_t k = 1;
        while (k < lowerPattern.size() && ToLowerChar(text[i + k]) == lowerPattern[k])
            ++k;
        if (k == lowerPattern.size())
            return i;
    }
    return kNpos;
}

// The url() values between the first "<head>" and the first "</head>" after it,
// from that text with scripts and comments removed. The link scans read them
// so; the page's facts are read from the head as a browser bounds it.
void AddHeadUrls(CFetchSlot& slot, std::wstring_view page) {
    const size_t open = FindLowerPattern(page, L"<head>");
    if (open == kNpos)
        return;
    const size_t close = FindLowerPattern(page, L"</head>", open);
    if (close == kNpos)
        return;
    std::wstring head(page.substr(open + 6, close - open - 6));
    NormalizeHtmlText(head);
    std::wstring lower = ToLowerCopy(head);
    // A stop raised meanwhile ends the reading; the fetch is thrown away anyway.
    if (!RemoveMarkedBlocks(head, lower, L"<script", L"</script>", &slot.m_abort))
        return;
    TrimTwins(head, lower);
    if (head.empty())
        return;
    if (!RemoveMarkedBlocks(head, lower, L"<!--", L"-->", &slot.m_abort))
        return;
    AddHeadUrls(slot, head, lower);
}

// A META element of the head: a later one overwrites what an earlier one gave;
// a Content-Type charset counts only while no charset has been found.
void ReadMetaElement(CFetchSlot& slot, const CStartTag& tag) {
    if (auto charset = StoredAttributeValue(tag, L"charset"); charset && !charset->empty()) {
        slot.m_charset = ToLowerCopy(*charset);
    }
    const std::optional<std::wstring> content = StoredAttributeValue(tag, L"content");
    if (!content)
        return;
    const std::wstring name = ToLowerCopy(StoredAttributeValue(tag, L"name").value_or(L""));
    const std::wstring httpEquiv =
        ToLowerCopy(StoredAttributeValue(tag, L"http-equiv").value_or(L""));
    if (httpEquiv == L"content-type" && slot.m_charset.empty()) {
        slot.m_charset = CharsetOfContentType(*content);
    }
    if (name == L"description")
        slot.m_description = *content;
    if (name == L"keywords")
        slot.m_keywords = *content;
    if (name == L"robots")
        slot.m_metaRobots = *content;
    if (httpEquiv == L"refresh")
        slot.m_metaRefresh = *content;
}

// An element of the head that gives one of the page's facts.
void ReadHeadElement(CFetchSlot& slot, const CStartTag& tag) {
    if (tag.IsNamed(L"meta")) {
        ReadMetaElement(slot, tag);
    } else if (tag.IsNamed(L"link")) {
        if (!IsCanonicalLink(tag))
            return;
        if (auto href = StoredAttributeValue(tag, L"href"))
            slot.m_canonical = std::move(*href);
    } else if (tag.IsNamed(L"script")) {
        if (IsJsonLdScript(tag))
            slot.m_hasJsonLd = true;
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
bool WalkPage(CFetchSlot& slot, std::wstring_view page, CPageWalk& walk) {
    CTagWalker walker(page);
    CTagWalker::CTag t;
    while (walker.Next(t)) {
        if (slot.m_abort.load())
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
                slot.m_pageLanguage = ToLowerCopy(*lang);
            }
        } else if (inHead && tag.IsNamed(L"body")) {
            walk.headEnd = t.at;
        } else if (tag.IsNamed(L"svg")) {
            if (!tag.selfClosing)
                ++walk.svgDepth;
        } else if (!walk.hasTitle && walk.svgDepth == 0 && tag.IsNamed(L"title")) {
            walk.hasTitle = true;
            slot.m_title =
                StoredTitle(TitleOfElementText(page.substr(tag.end, t.textEnd - tag.end)));
        } else if (inHead) {
            ReadHeadElement(slot, tag);
        }
        if (walk.headEnd != kNpos && walk.hasTitle && walk.hasHtmlTag)
            break;
    }
    if (walk.headEnd == kNpos)
        walk.headEnd = page.size();
    return true;
}

}  // namespace

void CFetchSlot::ParsePageMetadata(bool newContent) {
    if (m_abort.load())
        return;
    CPageWalk walk;
    if (!WalkPage(*this, m_pageText, walk))
        return;
    if (newContent)
        AddHeadUrls(*this, m_pageText);
}
