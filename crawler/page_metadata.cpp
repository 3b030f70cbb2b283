#include "crawler/fetch_slot.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "core/app_state.h"
#include "core/tag_codec.h"
#include "core/text_functions.h"
#include "crawler/html_scan.h"
#include "platform/unicode.h"

namespace {

constexpr size_t kNpos = std::wstring_view::npos;

// Index of the lower-case pattern in the text, ignoring the text's letter case,
// without copying the whole page; npos when absent.
size_t FindLowerPattern(std::wstring_view text, std::wstring_view lowerPattern) {
    if (lowerPattern.empty() || text.size() < lowerPattern.size()) return kNpos;
    for (size_t i = 0; i + lowerPattern.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < lowerPattern.size() && ToLowerChar(text[i + k]) == lowerPattern[k]) ++k;
        if (k == lowerPattern.size()) return i;
    }
    return kNpos;
}

// The lang value of the html element: lower case, quotes removed, and whatever
// follows it in the tag; nothing when the tag has no lang attribute.
std::optional<std::wstring> ReadPageLanguage(std::wstring_view page) {
    const size_t at = FindLowerPattern(page, L"<html");
    if (at == kNpos) return std::nullopt;
    const size_t end = page.find(L'>', at);
    if (end == kNpos) return std::nullopt;
    const std::wstring tag = ToLowerCopy(page.substr(at, end - at));
    const size_t lang = tag.find(L"lang=");
    if (lang == std::wstring::npos) return std::nullopt;
    std::wstring value = tag.substr(lang + 5);
    std::erase(value, L'"');
    return value;
}

// A charset declaration after its opening quote: the first word, lower case.
std::wstring CharsetValue(std::wstring_view text) {
    std::wstring value(text);
    std::replace(value.begin(), value.end(), L'"', L' ');
    value += L"   ";
    size_t start = 0;
    while (start < value.size() && IsTrimSpace(value[start])) ++start;
    const size_t blank = value.find(L' ', start);
    std::wstring word =
        value.substr(start, blank == std::wstring::npos ? std::wstring::npos : blank - start);
    while (!word.empty() && IsTrimSpace(word.back())) word.pop_back();
    return ToLowerCopy(word);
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
void ReadMetaTags(CFetchSlot& slot, std::wstring_view head, std::wstring_view lower) {
    CForwardSearch tagEnd(lower, L">");
    CForwardSearch charset(lower, L"<meta charset=\"");
    CForwardSearch contentType(lower, L"http-equiv=\"content-type\"");
    CForwardSearch content(lower, L"content=\"");
    CForwardSearch description(lower, L"name=\"description\"");
    CForwardSearch keywords(lower, L"name=\"keywords\"");
    CForwardSearch robots(lower, L"name=\"robots\"");
    CForwardSearch refresh(lower, L"http-equiv=\"refresh\"");
    for (size_t at = lower.find(L"<meta"); at != kNpos; at = lower.find(L"<meta", at + 5)) {
        if (slot.m_abort.load()) return;
        const size_t end = tagEnd.Next(at);
        if (end == kNpos) return;
        const size_t charsetAt = charset.NextBefore(at, end);
        if (charsetAt != kNpos) {
            slot.m_charset = CharsetValue(head.substr(charsetAt + 15, end - charsetAt - 15));
        }
        if (slot.m_charset.empty() && contentType.NextBefore(at, end) != kNpos) {
            std::wstring tag(head.substr(at, end - at));
            ReplaceAll(tag, L" ;", L";");
            ReplaceAll(tag, L"; ", L";");
            const int value = FindNoCase(tag, L"content=\"text/html;charset=", 0);
            if (value >= 0) {
                slot.m_charset = CharsetValue(std::wstring_view(tag).substr(value + 27));
            }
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
            if (name->NextBefore(at, end) != kNpos) *member = MetaContent(head, contentAt, end);
        }
    }
}

}  // namespace

void CFetchSlot::ParsePageMetadata(bool newContent) {
    if (!m_abort.load()) {
        if (auto language = ReadPageLanguage(m_pageText)) m_pageLanguage = std::move(*language);
    }

    std::wstring head = GetTagString(m_pageText, L"head");
    NormalizeHtmlText(head);
    std::wstring lower = ToLowerCopy(head);
    if (lower.find(L"<script type=\"application/ld+json\">") != std::wstring::npos) {
        m_hasJsonLd = true;
    }
    RemoveMarkedBlocks(head, lower, L"<script", L"</script>");
    TrimTwins(head, lower);
    if (head.empty()) return;

    m_title = EscapeTitleBrackets(GetTagString(head, L"title"));

    RemoveMarkedBlocks(head, lower, L"<!--", L"-->");

    if (newContent) {
        // url() values are taken as written, like those of a style sheet.
        CFoundLinkList found(m_links, m_uri, g_appState.m_project.m_blacklist);
        CForwardSearch closing(head, L")");
        for (size_t at = lower.find(L"url("); at != kNpos; at = lower.find(L"url(", at + 4)) {
            if (m_abort.load()) break;
            const size_t end = closing.Next(at);
            if (end == kNpos) break;
            const size_t from = at + 4;
            found.Add(
                ExtractAttributeValue(std::wstring_view(head).substr(from, end - from), L")"));
        }
    }

    CForwardSearch canonical(lower, L"rel=\"canonical\"");
    ScanTags(m_abort, lower, L"<link", L"href=", [&](size_t at, size_t end, size_t valueAt) {
        if (canonical.NextBefore(at, end) == kNpos) return;
        m_canonical = DecodeCharacterReferences(
            ExtractAttributeValue(std::wstring_view(head).substr(valueAt, end - valueAt), L""));
    });

    ReadMetaTags(*this, head, lower);
}
