/*
 * Reads the tags and values a page's facts come from, as a browser reads them: link rel words,
 * script types, stored attribute and URL values, and a META content's charset. The functions share
 * no state and may be called in any order.
 */
#include "html/head_elements.h"

#include <utility>

#include "core/text_functions.h"
#include "html/character_references.h"
#include "html/html_scan.h"
#include "html/meta_content_charset.h"
#include "html/page_title.h"
#include "html/tag_ends.h"
#include "platform/unicode.h"
#include "platform/url.h"

namespace {

constexpr size_t kNpos = std::wstring_view::npos;

std::wstring_view TrimHtmlSpace(std::wstring_view text) {
    while (!text.empty() && IsHtmlSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsHtmlSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace

bool IsCanonicalLink(const CStartTag& tag) {
    const CTagAttribute* rel = tag.Find(L"rel");
    if (rel == nullptr)
        return false;
    // The raw value may hold references, so it is decoded before it is split. rel="Alternate
    // CANONICAL" yields Alternate and CANONICAL, and the second matches.
    const std::wstring words = DecodeHtmlReferences(rel->value, CReferenceContext::kAttributeValue);
    size_t i = 0;
    while (i < words.size()) {
        while (i < words.size() && IsHtmlSpace(words[i]))
            ++i;
        const size_t begin = i;
        while (i < words.size() && !IsHtmlSpace(words[i]))
            ++i;
        if (EqualsAsciiNoCase(std::wstring_view(words).substr(begin, i - begin), L"canonical"))
            return true;
    }
    return false;
}

bool IsJsonLdScript(const CStartTag& tag) {
    const std::optional<std::wstring> type = tag.Value(L"type");
    return type && EqualsAsciiNoCase(TrimHtmlSpace(*type), L"application/ld+json");
}

bool HoldsJsonLdScript(std::wstring_view text, std::wstring_view lower) {
    CStartTag tag;
    // A "<script" inside a tag is no tag: the search goes on after the tag
    // read, so no stretch of the text is read twice.
    for (size_t at = lower.find(L"<script"); at != kNpos; at = lower.find(L"<script", at)) {
        // Text and lower share positions, so a hit found in lower is read as a tag from text. When
        // no tag can be read at a hit, the search stops.
        if (!ReadStartTag(text, at, tag))
            break;
        at = tag.end;
        // A tag such as <scripts> is passed over, and the search resumes from its end.
        if (!tag.IsNamed(L"script"))
            continue;
        if (IsJsonLdScript(tag))
            return true;
        // The script's contents are skipped up to "</script". With no end tag, the rest of the
        // page is script, and nothing after it can be a tag.
        at = lower.find(L"</script", tag.end);
        if (at == kNpos)
            break;
        // Eight characters, so the search resumes just past "</script".
        at += 8;
    }
    return false;
}

std::optional<std::wstring> StoredAttributeValue(const CStartTag& tag,
                                                 std::wstring_view lowerName) {
    std::optional<std::wstring> value = tag.Value(lowerName);
    if (value)
        *value = CollapseHtmlSpace(*value);
    return value;
}

bool FitsUrlLength(std::wstring_view address) {
    // The length is counted in UTF-16 units, so the bound does not depend on the width of wchar_t.
    return Utf16Length(address) <= kMaxUrlLength;
}

std::optional<std::wstring> StoredUrlValue(const CStartTag& tag, std::wstring_view lowerName) {
    std::optional<std::wstring> value = tag.Value(lowerName);
    if (value)
        *value = BrowserUrlValue(std::move(*value));
    return value;
}

std::wstring CharsetOfMetaContent(std::wstring_view content) {
    const std::optional<std::wstring_view> label = FindMetaContentCharset(content);
    return label ? ToLowerCopy(TrimHtmlSpace(*label)) : std::wstring();
}
