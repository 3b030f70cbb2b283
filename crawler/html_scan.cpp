#include "crawler/html_scan.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "core/text_functions.h"
#include "platform/unicode.h"

namespace {

constexpr size_t kNpos = std::wstring_view::npos;

// Runs of five, four, three and two blanks become one, the last three times,
// each replacement a single left-to-right pass.
void ShrinkBlankRuns(std::wstring& text) {
    for (const wchar_t* run : {L"     ", L"    ", L"   ", L"  ", L"  ", L"  "}) {
        ReplaceAll(text, run, L" ");
    }
}

void BreaksToBlanks(std::wstring& text) {
    ReplaceAll(text, L"\r\n", L" ");
    ReplaceAll(text, L"\n", L" ");
    ReplaceAll(text, L"\t", L" ");
}

void TightenEquals(std::wstring& text) {
    ReplaceAll(text, L" =", L"=");
    ReplaceAll(text, L"= ", L"=");
}

bool StartsWithLower(std::wstring_view text, std::wstring_view lowerPrefix) {
    if (text.size() < lowerPrefix.size()) return false;
    for (size_t i = 0; i < lowerPrefix.size(); ++i) {
        if (ToLowerChar(text[i]) != lowerPrefix[i]) return false;
    }
    return true;
}

// True when the marker can stand across the seam of a removal: partly at the
// end of the kept text and partly at the start of the rest.
bool FormsMarkerAtSeam(std::wstring_view left, std::wstring_view right, std::wstring_view marker) {
    for (size_t k = 1; k < marker.size(); ++k) {
        if (left.size() >= k && right.size() >= marker.size() - k &&
            left.ends_with(marker.substr(0, k)) && right.starts_with(marker.substr(k))) {
            return true;
        }
    }
    return false;
}

// The single pass below gives the same text as the repeated removal only when
// no marker can begin inside a closing marker's tail or run into an opening
// marker's head; the comment and script markers qualify.
bool MarkersAllowSinglePass(std::wstring_view open, std::wstring_view close) {
    if (open.find(close) != kNpos || close.find(open) != kNpos) return false;
    for (const std::wstring_view marker : {open, close}) {
        for (size_t k = 1; k < marker.size(); ++k) {
            const std::wstring_view head = marker.substr(0, k);
            const std::wstring_view tail = marker.substr(marker.size() - k);
            if (k <= close.size() ? close.ends_with(head) : head.ends_with(close)) return false;
            if (k <= open.size() ? open.starts_with(tail) : tail.starts_with(open)) return false;
        }
    }
    return true;
}

// Removal in one left-to-right pass. Each removed stretch is remembered; when a
// stretch removed before could also have been removed from inside a later block,
// or a removal joins text into a new marker, the repeated removal could differ
// and the pass gives up (false) without touching the texts.
bool RemoveBlocksSinglePass(std::wstring& text, std::wstring& lower, std::wstring_view open,
                            std::wstring_view close) {
    const std::wstring_view all(lower);
    std::unordered_set<std::wstring_view> removed;
    std::unordered_set<size_t> removedLengths;
    std::wstring keptText;
    std::wstring keptLower;
    size_t pos = 0;
    bool changed = false;
    for (;;) {
        const size_t start = all.find(open, pos);
        if (start == kNpos) break;
        const size_t closeAt = all.find(close, start);
        if (closeAt == kNpos) break;
        const size_t end = closeAt + close.size();
        const std::wstring_view upToClose =
            all.substr(0, std::min(all.size(), closeAt + open.size()));
        for (size_t inner = upToClose.find(open, start + 1); inner != kNpos;
             inner = upToClose.find(open, inner + 1)) {
            const size_t length = end - inner;
            if (removedLengths.count(length) != 0 &&
                removed.count(all.substr(inner, length)) != 0) {
                return false;
            }
        }
        removed.insert(all.substr(start, end - start));
        removedLengths.insert(end - start);
        if (!changed) {
            keptText.reserve(text.size());
            keptLower.reserve(text.size());
            changed = true;
        }
        keptText.append(text, pos, start - pos);
        keptLower.append(lower, pos, start - pos);
        pos = end;
        if (FormsMarkerAtSeam(keptLower, all.substr(pos), open) ||
            FormsMarkerAtSeam(keptLower, all.substr(pos), close)) {
            return false;
        }
    }
    if (!changed) return true;
    keptText.append(text, pos);
    keptLower.append(lower, pos);
    text.swap(keptText);
    lower.swap(keptLower);
    return true;
}

// The plain removal: find the first block, remove every occurrence of its
// text, start again. Costs a pass per distinct block; used only where the
// single pass cannot vouch for its result.
void RemoveBlocksRepeatedly(std::wstring& text, std::wstring& lower, std::wstring_view open,
                            std::wstring_view close) {
    size_t from = 0;
    for (;;) {
        const size_t start = lower.find(open, from);
        if (start == kNpos) return;
        const size_t closeAt = lower.find(close, start);
        if (closeAt == kNpos) return;
        const std::wstring stretch = lower.substr(start, closeAt + close.size() - start);
        // A stretch shorter than the opening marker (its closing marker lies
        // inside it) may also occur before the block.
        const bool shortStretch = stretch.size() < open.size();
        size_t pos = shortStretch ? 0 : start;
        std::wstring keptText(text, 0, pos);
        std::wstring keptLower(lower, 0, pos);
        for (size_t hit = lower.find(stretch, pos); hit != kNpos; hit = lower.find(stretch, pos)) {
            keptText.append(text, pos, hit - pos);
            keptLower.append(lower, pos, hit - pos);
            pos = hit + stretch.size();
        }
        keptText.append(text, pos);
        keptLower.append(lower, pos);
        text.swap(keptText);
        lower.swap(keptLower);
        // Text before the removed block held no opening marker, but the seam may
        // have formed one that starts just before it.
        from = (shortStretch || start + 1 <= open.size()) ? 0 : start + 1 - open.size();
    }
}

// Decodes the numeric reference at the start of the text; false when it is none.
bool DecodeNumericReference(std::wstring_view text, wchar_t& decoded, size_t& used) {
    size_t i = 2;  // after "&#"
    const bool hex = i < text.size() && (text[i] == L'x' || text[i] == L'X');
    if (hex) ++i;
    const size_t digitsStart = i;
    uint32_t value = 0;
    bool tooLarge = false;
    for (; i < text.size(); ++i) {
        const wchar_t c = text[i];
        uint32_t digit;
        if (c >= L'0' && c <= L'9') {
            digit = static_cast<uint32_t>(c - L'0');
        } else if (hex && c >= L'a' && c <= L'f') {
            digit = static_cast<uint32_t>(c - L'a' + 10);
        } else if (hex && c >= L'A' && c <= L'F') {
            digit = static_cast<uint32_t>(c - L'A' + 10);
        } else {
            break;
        }
        if (!tooLarge) {
            value = value * (hex ? 16 : 10) + digit;
            if (value > 0x10FFFF) tooLarge = true;
        }
    }
    if (i == digitsStart || i >= text.size() || text[i] != L';') return false;
    const bool invalid = tooLarge || value == 0 || (value >= 0xD800 && value <= 0xDFFF);
    decoded = static_cast<wchar_t>(invalid ? 0xFFFD : value);
    used = i + 1;
    return true;
}

bool DecodeReference(std::wstring_view text, wchar_t& decoded, size_t& used) {
    struct Named {
        std::wstring_view name;
        wchar_t character;
    };
    static constexpr Named kNamed[] = {
        {L"&amp;", L'&'}, {L"&quot;", L'"'},  {L"&lt;", L'<'},
        {L"&gt;", L'>'},  {L"&apos;", L'\''}, {L"&nbsp;", wchar_t{0xA0}},
    };
    if (text.starts_with(L"&#")) return DecodeNumericReference(text, decoded, used);
    for (const Named& named : kNamed) {
        if (text.starts_with(named.name)) {
            decoded = named.character;
            used = named.name.size();
            return true;
        }
    }
    return false;
}

}  // namespace

void NormalizeHtmlText(std::wstring& text) {
    BreaksToBlanks(text);
    TightenEquals(text);
    ShrinkBlankRuns(text);
    TightenEquals(text);
    ReplaceAll(text, L"< ", L"<");
    ReplaceAll(text, L" >", L">");
}

void NormalizeCssText(std::wstring& text) {
    BreaksToBlanks(text);
    ShrinkBlankRuns(text);
}

void RemoveMarkedBlocks(std::wstring& text, std::wstring_view openMarker,
                        std::wstring_view closeMarker) {
    std::wstring lower = ToLowerCopy(text);
    RemoveMarkedBlocks(text, lower, openMarker, closeMarker);
}

void RemoveMarkedBlocks(std::wstring& text, std::wstring& lowerText, std::wstring_view openMarker,
                        std::wstring_view closeMarker) {
    // An empty marker would make an empty stretch that never shrinks the text.
    if (openMarker.empty() || closeMarker.empty()) return;
    const std::wstring open = ToLowerCopy(openMarker);
    const std::wstring close = ToLowerCopy(closeMarker);
    if (MarkersAllowSinglePass(open, close) &&
        RemoveBlocksSinglePass(text, lowerText, open, close)) {
        return;
    }
    RemoveBlocksRepeatedly(text, lowerText, open, close);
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
    // the value is the first word.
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

std::wstring DecodeCharacterReferences(std::wstring_view text) {
    size_t amp = text.find(L'&');
    if (amp == kNpos) return std::wstring(text);
    std::wstring out;
    out.reserve(text.size());
    size_t pos = 0;
    for (; amp != kNpos; amp = text.find(L'&', pos)) {
        out.append(text.substr(pos, amp - pos));
        wchar_t decoded = 0;
        size_t used = 0;
        if (DecodeReference(text.substr(amp), decoded, used)) {
            out += decoded;
            pos = amp + used;
        } else {
            out += L'&';
            pos = amp + 1;
        }
    }
    out.append(text.substr(pos));
    return out;
}

std::wstring GateFoundLink(std::wstring_view pageUri, std::wstring_view found,
                           const std::vector<std::wstring>& blacklist) {
    const std::wstring link = TrimCopy(found);
    // "&#" marks a character reference that was not decoded.
    if (link.empty() || link.find(L"&#") != kNpos || StartsWithLower(link, L"data:")) return {};
    for (const std::wstring& entry : blacklist) {
        if (link.find(entry) != kNpos) return {};
    }
    // The link merge relies on these prefixes being lower case.
    if (StartsWithLower(link, L"mailto:")) {
        return link.size() > 7 ? L"mailto:" + link.substr(7) : std::wstring();
    }
    if (StartsWithLower(link, L"ftp://")) {
        return link.size() > 6 ? L"ftp://" + link.substr(6) : std::wstring();
    }
    if (StartsWithLower(link, L"http://") || StartsWithLower(link, L"https://")) {
        return CanonicalizeUrl(link);
    }
    // Anything else, other schemes included, is resolved like a relative link.
    return CombineUrl(pageUri, link);
}

CFoundLinkList::CFoundLinkList(std::vector<std::wstring>& links, std::wstring_view pageUri,
                               const std::vector<std::wstring>& blacklist)
    : m_links(links),
      m_pageUri(pageUri),
      m_blacklist(blacklist),
      m_listed(links.begin(), links.end()) {}

void CFoundLinkList::Add(const std::wstring& found) {
    // The gate is a function of the link alone on one page: a repeat changes nothing.
    if (!m_seen.insert(found).second) return;
    std::wstring link = GateFoundLink(m_pageUri, found, m_blacklist);
    if (link.empty() || !m_listed.insert(link).second) return;
    m_links.push_back(std::move(link));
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
