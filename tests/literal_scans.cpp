#include "tests/literal_scans.h"

#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/tag_codec.h"
#include "core/text_functions.h"
#include "crawler/html_scan.h"
#include "crawler/marked_blocks.h"
#include "platform/unicode.h"

namespace {

using Links = std::vector<std::wstring>;
constexpr size_t kNpos = std::wstring::npos;

struct LiteralLinks {
    const std::wstring& pageUri;
    Links links;
    void Add(const std::wstring& found) {
        const std::wstring link = GateFoundLink(pageUri, found, g_appState.m_project.m_blacklist);
        if (!link.empty())
            AddUnique(links, link);
    }
};

// Calls onTag(tag, lower-case tag, text after the attribute name) for every tag
// that starts with the marker and holds the attribute.
template <typename OnTag>
void LiteralTags(const std::wstring& text, const std::wstring& lower, std::wstring_view marker,
                 std::wstring_view attribute, OnTag onTag) {
    for (size_t at = lower.find(marker); at != kNpos; at = lower.find(marker, at + marker.size())) {
        const size_t end = lower.find(L'>', at);
        if (end == kNpos)
            continue;
        const std::wstring tag = text.substr(at, end - at);
        const std::wstring tagLower = lower.substr(at, end - at);
        const size_t name = tagLower.find(attribute);
        if (name != kNpos)
            onTag(tag, tagLower, tag.substr(name + attribute.size()));
    }
}

std::wstring Decoded(const std::wstring& after) {
    return DecodeCharacterReferences(LiteralAttributeValue(after, L""));
}

}  // namespace

std::wstring LiteralAttributeValue(std::wstring_view text, std::wstring_view terminator) {
    size_t start = 0;
    while (start < text.size() && IsTrimSpace(text[start])) ++start;
    text.remove_prefix(start);
    if (text.empty()) return {};
    const wchar_t quote = text[0];
    if (quote == L'"' || quote == L'\'') {
        if (text.size() == 1) return {};
        const size_t closing = text.find(quote, 1);
        if (closing != kNpos) return TrimCopy(text.substr(1, closing - 1));
    }
    const auto at = [&](size_t i) {
        const wchar_t c = text[i];
        return (c == L'"' || c == L'\'') ? L' ' : c;
    };
    const auto terminatorAt = [&](size_t i) {
        if (terminator.empty() || text.size() - i < terminator.size()) return false;
        for (size_t k = 0; k < terminator.size(); ++k) {
            if (at(i + k) != terminator[k]) return false;
        }
        return true;
    };
    std::wstring word;
    bool started = false;
    for (size_t i = 0; i < text.size();) {
        wchar_t c;
        if (terminatorAt(i)) {
            c = L' ';
            i += terminator.size();
        } else {
            c = at(i);
            ++i;
        }
        if (!started) {
            if (IsTrimSpace(c)) continue;
            started = true;
        }
        if (c == L' ') break;
        word += c;
    }
    while (!word.empty() && IsTrimSpace(word.back())) word.pop_back();
    return word;
}

LiteralHtmlResult LiteralHtmlLinks(const std::wstring& uri, const std::wstring& page) {
    std::wstring text = page;
    NormalizeHtmlText(text);
    RemoveMarkedBlocks(text, L"<!--", L"-->");
    std::wstring lower = ToLowerCopy(text);
    LiteralHtmlResult result;
    result.hasJsonLd = lower.find(L"<script type=\"application/ld+json\">") != kNpos;
    LiteralLinks found{uri, {}};
    const auto add = [&](const std::wstring&, const std::wstring&, const std::wstring& after) {
        found.Add(Decoded(after));
    };
    LiteralTags(text, lower, L"<link", L"href=",
                [&](const auto&, const std::wstring& tagLower, const auto& after) {
                    found.Add(Decoded(after));
                    if (tagLower.find(L"rel=\"canonical\"") != kNpos)
                        result.canonical = Decoded(after);
                });
    LiteralTags(text, lower, L"<script", L"src=", add);
    RemoveMarkedBlocks(text, L"<script", L"</script>");
    lower = ToLowerCopy(text);
    LiteralTags(text, lower, L"<a", L"href=", add);
    LiteralTags(text, lower, L"<img", L"src=",
                [&](const auto&, const auto&, const std::wstring& after) {
                    const std::wstring value = Decoded(after);
                    const std::wstring valueLower = ToLowerCopy(value);
                    if (valueLower.find(L".php?") == kNpos && valueLower.find(L".aspx?") == kNpos)
                        found.Add(value);
                });
    LiteralTags(text, lower, L"<iframe", L"src=", add);
    LiteralTags(text, lower, L"<", L"style=",
                [&](const auto&, const auto&, const std::wstring& after) {
                    const size_t url = ToLowerCopy(after).find(L"url(");
                    if (url != kNpos)
                        found.Add(LiteralAttributeValue(after.substr(url + 4), L")"));
                });
    LiteralTags(text, lower, L"<embed", L"data=", add);
    LiteralTags(text, lower, L"<object", L"data=", add);
    LiteralTags(text, lower, L"<source", L"src=", add);
    result.links = found.links;
    return result;
}

namespace {

// The url() values of a text, each read up to the first ")" after its "url(".
void LiteralUrlValues(const std::wstring& text, LiteralLinks& found) {
    const std::wstring lower = ToLowerCopy(text);
    for (size_t at = lower.find(L"url("); at != kNpos; at = lower.find(L"url(", at + 4)) {
        const size_t close = text.find(L')', at);
        if (close != kNpos)
            found.Add(LiteralAttributeValue(text.substr(at + 4, close - at - 4), L")"));
    }
}

}  // namespace

Links LiteralCssLinks(const std::wstring& uri, const std::wstring& page) {
    std::wstring text = page;
    NormalizeCssText(text);
    LiteralLinks found{uri, {}};
    LiteralUrlValues(text, found);
    return found.links;
}

namespace {

// A charset after its opening quote: quotes as blanks, the first word, lower case.
std::wstring LiteralCharset(std::wstring rest) {
    for (wchar_t& c : rest) {
        if (c == L'"')
            c = L' ';
    }
    rest += L"   ";
    const std::wstring_view view = TrimView(rest);
    return ToLowerCopy(TrimView(view.substr(0, view.find(L' '))));
}

std::wstring LiteralContent(const std::wstring& tag, const std::wstring& tagLower) {
    const size_t content = tagLower.find(L"content=\"");
    const size_t quote = tag.find(L'"', content + 9);
    return quote == kNpos ? std::wstring() : TrimCopy(tag.substr(content + 9, quote - content - 9));
}

void LiteralMetaTag(CFetchSlot& slot, const std::wstring& tag, const std::wstring& tagLower) {
    const auto has = [&](std::wstring_view pattern) { return tagLower.find(pattern) != kNpos; };
    if (has(L"<meta charset=\""))
        slot.m_charset = LiteralCharset(tag.substr(tagLower.find(L"<meta charset=\"") + 15));
    if (slot.m_charset.empty() && has(L"http-equiv=\"content-type\"")) {
        std::wstring tight = tag;
        ReplaceAll(tight, L" ;", L";");
        ReplaceAll(tight, L"; ", L";");
        const size_t at = ToLowerCopy(tight).find(L"content=\"text/html;charset=");
        if (at != kNpos)
            slot.m_charset = LiteralCharset(tight.substr(at + 27));
    }
    if (!has(L"content=\""))
        return;
    if (has(L"name=\"description\""))
        slot.m_description = LiteralContent(tag, tagLower);
    if (has(L"name=\"keywords\""))
        slot.m_keywords = LiteralContent(tag, tagLower);
    if (has(L"name=\"robots\""))
        slot.m_metaRobots = LiteralContent(tag, tagLower);
    if (has(L"http-equiv=\"refresh\""))
        slot.m_metaRefresh = LiteralContent(tag, tagLower);
}

}  // namespace

void LiteralMetadata(CFetchSlot& slot, bool newContent) {
    const std::wstring pageLower = ToLowerCopy(slot.m_pageText);
    if (const size_t html = pageLower.find(L"<html"); html != kNpos) {
        const size_t end = pageLower.find(L'>', html);
        const std::wstring tag = end == kNpos ? std::wstring() : pageLower.substr(html, end - html);
        if (const size_t lang = tag.find(L"lang="); end != kNpos && lang != kNpos) {
            slot.m_pageLanguage = tag.substr(lang + 5);
            std::erase(slot.m_pageLanguage, L'"');
        }
    }
    std::wstring head = GetTagString(slot.m_pageText, L"head");
    NormalizeHtmlText(head);
    if (ToLowerCopy(head).find(L"<script type=\"application/ld+json\">") != kNpos)
        slot.m_hasJsonLd = true;
    RemoveMarkedBlocks(head, L"<script", L"</script>");
    head = TrimCopy(head);
    if (head.empty())
        return;
    std::wstring title = GetTagString(head, L"title");
    ReplaceAll(title, L"&lt;", L"<");
    ReplaceAll(title, L"&gt;", L">");
    ReplaceAll(title, L"<", L"&lt;");
    ReplaceAll(title, L">", L"&gt;");
    slot.m_title = title;
    RemoveMarkedBlocks(head, L"<!--", L"-->");
    const std::wstring lower = ToLowerCopy(head);
    LiteralLinks found{slot.m_uri, slot.m_links};
    if (newContent)
        LiteralUrlValues(head, found);
    slot.m_links = found.links;
    LiteralTags(head, lower, L"<link", L"href=",
                [&](const auto&, const std::wstring& tagLower, const auto& after) {
                    if (tagLower.find(L"rel=\"canonical\"") != kNpos)
                        slot.m_canonical = Decoded(after);
                });
    for (size_t at = lower.find(L"<meta"); at != kNpos; at = lower.find(L"<meta", at + 5)) {
        const size_t end = lower.find(L'>', at);
        if (end != kNpos)
            LiteralMetaTag(slot, head.substr(at, end - at), lower.substr(at, end - at));
    }
}
