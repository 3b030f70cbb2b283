#include "html/html_scan.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "core/text_functions.h"
#include "html/blank_runs.h"
#include "html/query_encoding.h"
#include "platform/unicode.h"
#include "platform/url.h"

namespace {

constexpr size_t kNpos = std::wstring_view::npos;
// Found values longer than a URL may be are rare on a sound page and not worth
// remembering; the total bounds what the remembered ones may take.
constexpr size_t kLongestSeenValue = kMaxUrlLength;
constexpr size_t kSeenCharacters = size_t{1} << 21;

}  // namespace

bool DecodeCharacterReference(std::wstring_view text, wchar_t& decoded, size_t& used) {
    CDecodedReference reference{};
    if (!DecodeReferenceAt(text, 0, CReferenceContext::kAttributeValue, reference) ||
        reference.count != 1)
        return false;
    decoded = reference.chars[0];
    used = reference.used;
    return true;
}

namespace {

// The forms the gate keeps without resolving them, which resolving would also
// refuse past the longest URL: the found-link list stays bounded by the page.
// Line breaks are dropped from them as from every resolved URL.
std::wstring KeptUnresolved(std::wstring link) {
    std::erase_if(link, [](wchar_t c) { return c == L'\r' || c == L'\n'; });
    return Utf16Length(link) > kMaxUrlLength ? std::wstring() : link;
}

}  // namespace

// In one pass, each run of blanks as the replacements did it in turn: a blank
// before and one after "=" dropped, the run shortened, again a blank before
// and after "=", then one after "<" and one before ">".
void NormalizeHtmlText(std::wstring& text, CSourcePositions* positions) {
    RewriteBlankRuns(
        text,
        [](size_t blanks, wchar_t before, wchar_t after) {
            DropBlankIf(blanks, after == L'=');
            DropBlankIf(blanks, before == L'=');
            blanks = ShortenedBlankRun(blanks);
            DropBlankIf(blanks, after == L'=');
            DropBlankIf(blanks, before == L'=');
            DropBlankIf(blanks, before == L'<');
            DropBlankIf(blanks, after == L'>');
            return blanks;
        },
        [](wchar_t c) { return c; }, positions);
}

void NormalizeCssText(std::wstring& text, CSourcePositions* positions) {
    RewriteBlankRuns(
        text, [](size_t blanks, wchar_t, wchar_t) { return ShortenedBlankRun(blanks); },
        [](wchar_t c) { return c; }, positions);
}

std::wstring BrowserUrlValue(std::wstring value) {
    // The URL parser strips C0 controls and spaces at the ends, and every tab
    // and line break inside.
    const auto isEdge = [](wchar_t c) { return static_cast<uint32_t>(c) <= 0x20; };
    size_t end = value.size();
    while (end > 0 && isEdge(value[end - 1]))
        --end;
    size_t begin = 0;
    while (begin < end && isEdge(value[begin]))
        ++begin;
    value.erase(end);
    value.erase(0, begin);
    std::erase_if(value, [](wchar_t c) { return c == L'\t' || c == L'\n' || c == L'\r'; });
    return value;
}

std::wstring ReadLinkValue(std::wstring_view text, size_t from, size_t end,
                           std::wstring_view terminator, bool decodes, const CValueSource& source) {
    size_t start = from;
    while (start < end && IsTrimSpace(text[start]))
        ++start;
    if (start + 1 < end && (text[start] == L'"' || text[start] == L'\'')) {
        const size_t closing = text.substr(0, end).find(text[start], start + 1);
        if (closing != kNpos) {
            // An address keeps its inner blanks, escaped, unless a ".." removes
            // their segment: a run longer than a URL leaves the value too long
            // either way, and the gate needs neither the run nor it escaped.
            std::wstring written = source.positions->Read(source.text, start + 1, closing,
                                                          source.masks, kMaxUrlLength + 1);
            if (!decodes)
                return BrowserUrlValue(std::move(written));
            return BrowserUrlValue(DecodeCharacterReferences(written));
        }
    }
    std::wstring value = ExtractAttributeValue(text.substr(from, end - from), terminator);
    if (decodes)
        value = DecodeCharacterReferences(value);
    return value;
}

std::wstring ExtractAttributeValue(std::wstring_view text, std::wstring_view terminator) {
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
    // Unquoted (or an unclosed quote): quotes and terminators count as blanks,
    // the value is the first word. It is cut out whole: a value can be as
    // long as a URL and a style sheet can hold many.
    const auto isQuote = [](wchar_t c) { return c == L'"' || c == L'\''; };
    // A quote reads as a blank here too, so it matches a blank of the terminator.
    const auto terminatorAt = [&](size_t i) {
        if (terminator.empty() || text.size() - i < terminator.size()) return false;
        for (size_t k = 0; k < terminator.size(); ++k) {
            const wchar_t c = isQuote(text[i + k]) ? L' ' : text[i + k];
            if (c != terminator[k]) return false;
        }
        return true;
    };
    size_t begin = 0;
    while (begin < text.size()) {
        if (terminatorAt(begin)) {
            begin += terminator.size();
        } else if (IsTrimSpace(text[begin]) || isQuote(text[begin])) {
            ++begin;
        } else {
            break;
        }
    }
    // A blank stands in for an empty terminator: it ends the word anyway.
    const wchar_t first = terminator.empty() ? L' ' : terminator[0];
    size_t end = begin;
    for (; end < text.size(); ++end) {
        const wchar_t c = text[end];
        if (c == L' ' || isQuote(c) ||
            (c == first && (terminator.size() == 1 || terminatorAt(end))))
            break;
    }
    return std::wstring(TrimView(text.substr(begin, end - begin)));
}

std::wstring DecodeCharacterReferences(std::wstring_view text) {
    return DecodeHtmlReferences(text, CReferenceContext::kAttributeValue);
}

namespace {

// True when the link gives the query of its address rather than taking its base's.
bool HasOwnQuery(std::wstring_view link) {
    const size_t question = link.find(L'?');
    return question != kNpos && question < link.find(L'#');
}

// The gated address with its query written in the encoding; empty when that
// makes it longer than a URL may be.
std::wstring WithQueryWrittenIn(std::wstring address, WebEncoding encoding) {
    if (address.empty() || HasUtf8Queries(encoding))
        return address;
    address = WithQueryInEncoding(std::move(address), encoding);
    return Utf16Length(address) > kMaxUrlLength ? std::wstring() : address;
}

// The gated address with the query the link gave written in the encoding.
std::wstring WithOwnQueryIn(std::wstring address, std::wstring_view link, WebEncoding encoding) {
    return HasOwnQuery(link) ? WithQueryWrittenIn(std::move(address), encoding) : address;
}

}  // namespace

std::wstring GateFoundLink(std::wstring_view pageUri, std::wstring_view found,
                           const std::vector<std::wstring>& blacklist, WebEncoding queryEncoding) {
    const std::wstring link = TrimCopy(found);
    // "&#" marks a character reference that was not decoded.
    if (link.empty() || link.find(L"&#") != kNpos || StartsWithNoCase(link, L"data:")) return {};
    for (const std::wstring& entry : blacklist) {
        if (link.find(entry) != kNpos) return {};
    }
    // The link merge relies on these prefixes being lower case.
    if (StartsWithNoCase(link, L"mailto:")) {
        return link.size() > 7 ? KeptUnresolved(L"mailto:" + link.substr(7)) : std::wstring();
    }
    if (StartsWithNoCase(link, L"ftp://")) {
        if (link.size() <= 6 || HasHostBracketAstray(link))
            return {};
        return KeptUnresolved(L"ftp://" + link.substr(6));
    }
    if (StartsWithNoCase(link, L"http://") || StartsWithNoCase(link, L"https://")) {
        return WithOwnQueryIn(CanonicalizeUrl(link), link, queryEncoding);
    }
    // Anything else, other schemes included, is resolved like a relative link.
    return WithOwnQueryIn(CombineUrl(pageUri, link), link, queryEncoding);
}

CFoundLinkList::CFoundLinkList(std::vector<std::wstring>& links, std::wstring_view pageUri,
                               const std::vector<std::wstring>& blacklist, CWrittenLinks* written,
                               WebEncoding queryEncoding)
    : m_links(links),
      m_pageUri(pageUri),
      m_blacklist(blacklist),
      m_written(written),
      m_queryEncoding(queryEncoding),
      m_listed(0, ListedHash{&links}, ListedEqual{&links}),
      m_seenRoom(kSeenCharacters) {
    // A copy of the page elsewhere writes its links' queries as this one does.
    if (written) written->m_encoding = queryEncoding;
    for (size_t i = 0; i < links.size(); ++i) m_listed.insert(i);
}

void CFoundLinkList::Add(const std::wstring& found) {
    // The gate is a function of the link alone on one page and its encoding: a
    // repeat changes nothing. Values read as UTF-8 on a page that is not are
    // few (style attributes) and not remembered.
    const WebEncoding encoding = QueryEncoding();
    if (found.size() <= kLongestSeenValue && encoding == m_queryEncoding) {
        if (m_seen.contains(found)) return;
        if (found.size() < m_seenRoom) {
            m_seen.insert(found);
            m_seenRoom -= found.size() + 1;
        }
    }
    if (m_written)
        m_written->Add(found, encoding != m_queryEncoding);
    Append(GateFoundLink(m_pageUri, found, m_blacklist, encoding));
}

void CFoundLinkList::AddGated(std::wstring link) {
    Append(WithQueryWrittenIn(std::move(link), QueryEncoding()));
}

void CFoundLinkList::Append(std::wstring link) {
    if (link.empty()) return;
    m_links.push_back(std::move(link));
    if (!m_listed.insert(m_links.size() - 1).second) m_links.pop_back();
}

size_t CFoundLinkList::ListedHash::operator()(size_t index) const {
    return std::hash<std::wstring>()((*links)[index]);
}

bool IsMarkedElement(std::wstring_view lowerText, size_t at, std::wstring_view marker) {
    if (marker.size() <= 1) return true;
    const auto endsName = [&](size_t after) {
        return after >= lowerText.size() || IsHtmlSpace(lowerText[after]) ||
               lowerText[after] == L'/' || lowerText[after] == L'>';
    };
    if (endsName(at + marker.size())) return true;
    // An area of an image map is a link as an a element is, and is taken in
    // the same pass, in page order.
    return marker == L"<a" && lowerText.substr(at + 2).starts_with(L"rea") && endsName(at + 5);
}

size_t AttributeValueAt(std::wstring_view lowerText, const CStartTag& tag,
                        std::wstring_view lowerName) {
    const CTagAttribute* attribute = tag.Find(lowerName);
    // An attribute without "=" has no value in the text at all.
    if (attribute == nullptr || attribute->value.data() == nullptr) return kNpos;
    const size_t valueAt = static_cast<size_t>(attribute->value.data() - lowerText.data());
    const bool isQuoted =
        valueAt > 0 && (lowerText[valueAt - 1] == L'"' || lowerText[valueAt - 1] == L'\'') &&
        (valueAt + attribute->value.size() < lowerText.size() &&
         lowerText[valueAt + attribute->value.size()] == lowerText[valueAt - 1]);
    return isQuoted ? valueAt - 1 : valueAt;
}

size_t CForwardSearch::Next(size_t from) {
    if (!m_searched || (m_hit != kNpos && m_hit < from)) {
        m_hit = m_text.find(m_pattern, from);
        m_searched = true;
    }
    return m_hit;
}

size_t CForwardSearch::NextBefore(size_t from, size_t end) {
    const size_t hit = Next(from);
    return (hit != kNpos && hit + m_pattern.size() <= end) ? hit : kNpos;
}
