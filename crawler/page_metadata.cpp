#include "crawler/fetch_slot.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/app_state.h"
#include "core/tag_codec.h"
#include "core/text_functions.h"
#include "crawler/html_scan.h"
#include "crawler/long_word_filter.h"
#include "platform/unicode.h"

namespace {

constexpr size_t kNpos = std::wstring_view::npos;

// Index of the lower-case tag pattern ("<html", "</head>") in the text at or
// after from, ignoring the text's letter case, without copying the whole page;
// npos when absent. No character lowers to "<", so only the text's "<" are tried.
size_t FindLowerPattern(std::wstring_view text, std::wstring_view lowerPattern, size_t from = 0) {
    for (size_t i = text.find(L'<', from);
         i != kNpos && text.size() - i >= lowerPattern.size(); i = text.find(L'<', i + 1)) {
        size_t k = 1;
        while (k < lowerPattern.size() && ToLowerChar(text[i + k]) == lowerPattern[k]) ++k;
        if (k == lowerPattern.size()) return i;
    }
    return kNpos;
}

// The trimmed text between the first "<head>" and the first "</head>" after
// it, in any letter case, as the tag reader gives it.
std::wstring_view HeadOf(std::wstring_view page) {
    const size_t open = FindLowerPattern(page, L"<head>");
    if (open == kNpos) return {};
    const size_t close = FindLowerPattern(page, L"</head>", open);
    if (close == kNpos) return {};
    return TrimView(page.substr(open + 6, close - open - 6));
}

// The lang value of the html element: lower case, quotes removed, and whatever
// follows it in the tag; nothing when the tag has no lang attribute.
std::optional<std::wstring> ReadPageLanguage(std::wstring_view page) {
    const size_t at = FindLowerPattern(page, L"<html");
    if (at == kNpos) return std::nullopt;
    const size_t end = TagEndFrom(page, at);
    if (end == kNpos) return std::nullopt;
    const std::wstring tag = ToLowerCopy(page.substr(at, end - at));
    const size_t lang = tag.find(L"lang=");
    if (lang == std::wstring::npos) return std::nullopt;
    std::wstring value = tag.substr(lang + 5);
    std::erase(value, L'"');
    // A tag spread over lines reads as the head does, its line breaks as
    // blanks; trimmed, the value is the one the result file gives back.
    BlankOutLineBreaks(value);
    return TrimCopy(value);
}

// A charset declaration after its opening quote: the first word of text[from,
// end), quotes counting as blanks, lower case. Reads no further than that word.
std::wstring CharsetValue(std::wstring_view text, size_t from, size_t end) {
    while (from < end && (IsTrimSpace(text[from]) || text[from] == L'"')) ++from;
    size_t wordEnd = from;
    while (wordEnd < end && text[wordEnd] != L' ' && text[wordEnd] != L'"') ++wordEnd;
    while (wordEnd > from && IsTrimSpace(text[wordEnd - 1])) --wordEnd;
    return ToLowerCopy(text.substr(from, wordEnd - from));
}

// The value last read, kept by the position it was read at: tags that share
// one stretch up to their common ">" read the same value.
class CLastValue {
public:
    template <typename Read>
    const std::wstring& Get(size_t at, Read&& read) {
        if (at != m_at) {
            m_value = read();
            m_at = at;
        }
        return m_value;
    }

private:
    size_t m_at = kNpos;
    std::wstring m_value;
};

// The head with every blank before and after a ";" gone, as the Content-Type
// test reads a tag, made once for all tags: the blanks never border the "<" and
// ">" that bound a tag, so a tag of the head is a tag of this text too.
class CTightHead {
public:
    explicit CTightHead(std::wstring_view head);
    CTightHead(const CTightHead&) = delete;
    CTightHead& operator=(const CTightHead&) = delete;

    // The charset a Content-Type declaration in head[at, end) gives, if any.
    std::optional<std::wstring> Charset(size_t at, size_t end);

private:
    // The head positions of the characters kept, ascending.
    static std::vector<size_t> KeptPositions(std::wstring_view head);
    static std::wstring KeptText(std::wstring_view head, const std::vector<size_t>& kept);

    std::vector<size_t> m_kept;
    std::wstring m_text;
    std::wstring m_lower;
    CForwardSearch m_declaration;
    CLastValue m_last;
};

CTightHead::CTightHead(std::wstring_view head)
    : m_kept(KeptPositions(head)),
      m_text(KeptText(head, m_kept)),
      m_lower(ToLowerCopy(m_text)),
      m_declaration(m_lower, L"content=\"text/html;charset=") {}

// First every blank before a ";", then every blank after one, as two
// replacements over the tag would.
std::vector<size_t> CTightHead::KeptPositions(std::wstring_view head) {
    std::vector<size_t> first;
    first.reserve(head.size());
    for (size_t i = 0; i < head.size(); ++i) {
        if (head[i] != L' ' || i + 1 == head.size() || head[i + 1] != L';') first.push_back(i);
    }
    std::vector<size_t> kept;
    kept.reserve(first.size());
    for (size_t k = 0; k < first.size(); ++k) {
        if (head[first[k]] != L' ' || k == 0 || head[first[k - 1]] != L';')
            kept.push_back(first[k]);
    }
    return kept;
}

std::wstring CTightHead::KeptText(std::wstring_view head, const std::vector<size_t>& kept) {
    std::wstring text;
    text.reserve(kept.size());
    for (const size_t i : kept) text += head[i];
    return text;
}

std::optional<std::wstring> CTightHead::Charset(size_t at, size_t end) {
    const auto tightAt =
        static_cast<size_t>(std::lower_bound(m_kept.begin(), m_kept.end(), at) - m_kept.begin());
    const auto tightEnd =
        static_cast<size_t>(std::lower_bound(m_kept.begin(), m_kept.end(), end) - m_kept.begin());
    const size_t found = m_declaration.NextBefore(tightAt, tightEnd);
    if (found == kNpos) return std::nullopt;
    return m_last.Get(found, [&] { return CharsetValue(m_text, found + 27, tightEnd); });
}

// Every angle bracket of a title, written raw or as an entity, is kept as an entity.
std::wstring EscapeTitleBrackets(std::wstring title) {
    ReplaceAll(title, L"&lt;", L"<");
    ReplaceAll(title, L"&gt;", L">");
    ReplaceAll(title, L"<", L"&lt;");
    ReplaceAll(title, L">", L"&gt;");
    return title;
}

// The text between the tag's first content=" and the next double quote inside
// the tag, trimmed; empty without a closing quote.
std::wstring MetaContent(std::wstring_view head, size_t contentAt, size_t tagEnd) {
    const size_t from = contentAt + 9;
    const std::wstring_view rest = head.substr(from, tagEnd - from);
    const size_t quote = rest.find(L'"');
    return quote == kNpos ? std::wstring() : TrimCopy(rest.substr(0, quote));
}

// Trims white space at both ends of a text and of its lower-cased twin alike.
void TrimTwins(std::wstring& text, std::wstring& lower) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsTrimSpace(text[begin])) ++begin;
    while (end > begin && IsTrimSpace(text[end - 1])) --end;
    text = text.substr(begin, end - begin);
    lower = lower.substr(begin, end - begin);
}

// The META tags of the head, in order: a later match overwrites an earlier one;
// a Content-Type charset counts only while no charset has been found.
void ReadMetaTags(CFetchSlot& slot, std::wstring_view head, std::wstring_view lower,
                  const CTagEnds& tagEnds) {
    CTagEndSearch tagEnd(tagEnds);
    CForwardSearch charset(lower, L"<meta charset=\"");
    CForwardSearch contentType(lower, L"http-equiv=\"content-type\"");
    CForwardSearch content(lower, L"content=\"");
    CForwardSearch description(lower, L"name=\"description\"");
    CForwardSearch keywords(lower, L"name=\"keywords\"");
    CForwardSearch robots(lower, L"name=\"robots\"");
    CForwardSearch refresh(lower, L"http-equiv=\"refresh\"");
    std::optional<CTightHead> tightHead;
    CLastValue charsetValue;
    CLastValue contentValue;
    for (size_t at = lower.find(L"<meta"); at != kNpos; at = lower.find(L"<meta", at + 5)) {
        if (slot.m_abort.load()) return;
        const size_t end = tagEnd.Next(at);
        if (end == kNpos) return;
        const size_t charsetAt = charset.NextBefore(at, end);
        if (charsetAt != kNpos) {
            slot.m_charset = charsetValue.Get(
                charsetAt, [&] { return CharsetValue(head, charsetAt + 15, end); });
        }
        if (slot.m_charset.empty() && contentType.NextBefore(at, end) != kNpos) {
            if (!tightHead) tightHead.emplace(head);
            if (auto value = tightHead->Charset(at, end)) slot.m_charset = std::move(*value);
        }
        const size_t contentAt = content.NextBefore(at, end);
        if (contentAt == kNpos) continue;
        const std::pair<CForwardSearch*, std::wstring*> fields[] = {
            {&description, &slot.m_description},
            {&keywords, &slot.m_keywords},
            {&robots, &slot.m_metaRobots},
            {&refresh, &slot.m_metaRefresh},
        };
        for (const auto& [name, member] : fields) {
            if (name->NextBefore(at, end) == kNpos) continue;
            *member =
                contentValue.Get(contentAt, [&] { return MetaContent(head, contentAt, end); });
        }
    }
}

// The url() values of the head, taken as written like those of a style sheet.
void AddHeadUrls(CFetchSlot& slot, std::wstring_view head, std::wstring_view lower) {
    CFoundLinkList found(slot.m_links, slot.LinkBase(), g_appState.m_project.m_blacklist,
                         slot.m_writtenLinks.get());
    CForwardSearch closing(head, L")");
    CLongWordFilter longWords(head, L")", false, found.PageUri(), found.Blacklist());
    for (size_t at = lower.find(L"url("); at != kNpos; at = lower.find(L"url(", at + 4)) {
        if (slot.m_abort.load()) return;
        const size_t end = closing.Next(at);
        if (end == kNpos) return;
        const size_t from = at + 4;
        AddJudged(longWords, found, head, from, end, L")");
    }
}

// The href of the last link element whose tag holds rel="canonical", read once.
void ReadCanonicalLink(CFetchSlot& slot, std::wstring_view head, std::wstring_view lower,
                       const CTagEnds& tagEnds) {
    CForwardSearch canonical(lower, L"rel=\"canonical\"");
    size_t valueAt = kNpos;
    size_t valueEnd = 0;
    ScanTags(slot.m_abort, lower, tagEnds, L"<link", L"href=",
             [&](size_t at, size_t end, size_t from) {
                 if (canonical.NextBefore(at, end) == kNpos)
                     return;
                 valueAt = from;
                 valueEnd = end;
             });
    if (valueAt == kNpos) return;
    slot.m_canonical = DecodeCharacterReferences(
        ExtractAttributeValue(head.substr(valueAt, valueEnd - valueAt), L""));
}

}  // namespace

void CFetchSlot::ParsePageMetadata(bool newContent) {
    if (!m_abort.load()) {
        if (auto language = ReadPageLanguage(m_pageText)) m_pageLanguage = std::move(*language);
    }

    std::wstring head(HeadOf(m_pageText));
    NormalizeHtmlText(head);
    std::wstring lower = ToLowerCopy(head);
    if (lower.find(L"<script type=\"application/ld+json\">") != std::wstring::npos) {
        m_hasJsonLd = true;
    }
    // A stop raised meanwhile ends the reading; the fetch is thrown away anyway.
    if (!RemoveMarkedBlocks(head, lower, L"<script", L"</script>", &m_abort)) return;
    TrimTwins(head, lower);
    if (head.empty()) return;

    m_title = EscapeTitleBrackets(GetTagString(head, L"title"));

    if (!RemoveMarkedBlocks(head, lower, L"<!--", L"-->", &m_abort)) return;

    if (newContent) AddHeadUrls(*this, head, lower);
    const CTagEnds tagEnds(lower);
    ReadCanonicalLink(*this, head, lower, tagEnds);
    ReadMetaTags(*this, head, lower, tagEnds);
}
