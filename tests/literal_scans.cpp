/*
 * Reads links and head metadata from HTML and CSS by plain string search over lower-cased text.
 * Text is first normalised into a LiteralCopy whose at vector maps each remaining character back
 * to its place in the written text, so quoted values keep their original blanks after runs were
 * shortened or blocks removed. Start tags are found by marker, with LiteralTagEnds telling which
 * ">" really ends one, and LiteralLinkValue reads their values. Each link passes GateFoundLink
 * with the blacklist of g_appState's current project and is kept once, in the order found. Two
 * helpers normalise anchor text and look up "#name" references among id and name attributes.
 */
#include "tests/literal_scans.h"

#include <atomic>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/tag_codec.h"
#include "core/text_functions.h"
#include "html/blank_runs.h"
#include "html/html_scan.h"
#include "html/marked_blocks.h"
#include "html/start_tag.h"
#include "html/text_stretches.h"
#include "platform/unicode.h"

namespace {

using Links = std::vector<std::wstring>;
constexpr size_t kNpos = std::wstring::npos;

// Collects one page's links. GateFoundLink turns each found value into a link or an empty string,
// an empty result is dropped, and AddUnique keeps only the first occurrence. pageUri is held by
// reference, so the string it names must outlive the collector.
struct LiteralLinks {
    const std::wstring& pageUri;
    Links links;
    void Add(const std::wstring& found) {
        const std::wstring link = GateFoundLink(pageUri, found, g_appState.m_project.m_blacklist);
        if (!link.empty())
            AddUnique(links, link);
    }
};

// The five HTML blanks, form feed included; unlike IsRunBlank, this takes a lone carriage return
// as a blank.
bool IsSpace(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\f';
}

// A scanned copy of a text and, for each of its characters, where it stood in
// the text as written.
struct LiteralCopy {
    // A view, so the text it names must outlive the copy.
    std::wstring_view written;
    std::wstring text;
    // at[k] is the index in written of text[k]; every change to text must change at in step,
    // keeping both the same length.
    std::vector<size_t> at;
};

// A carriage return counts only before a line feed, so "\r\n" is one blank of two characters and a
// lone "\r" is an ordinary character.
bool IsRunBlank(std::wstring_view text, size_t i) {
    const wchar_t c = text[i];
    return c == L' ' || c == L'\t' || c == L'\n' ||
           (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n');
}

// The copy after a normalisation that only shortens runs of blanks: each run of
// the text as written lines up with the blanks left of it.
LiteralCopy LiteralNormalized(std::wstring_view written, bool isCss) {
    // The copy starts as the written text and is normalised in place. The mapping below relies on
    // the normaliser keeping every other character and leaving only spaces where a run stood.
    LiteralCopy copy{written, std::wstring(written), {}};
    if (isCss)
        NormalizeCssText(copy.text);
    else
        NormalizeHtmlText(copy.text);
    // i walks the written text and j the normalised one. A non-blank maps one to one. At a blank
    // run, i skips the whole run and each space kept for it maps to successive indexes from the
    // run's start. Example: written "a \r\n b" normalised to "a b" maps a to 0, the space to 1 and
    // b to 5.
    size_t i = 0;
    for (size_t j = 0; j < copy.text.size();) {
        if (!IsRunBlank(written, i)) {
            copy.at.push_back(i++);
            ++j;
            continue;
        }
        const size_t runStart = i;
        while (i < written.size() && IsRunBlank(written, i))
            i += written[i] == L'\r' ? 2 : 1;
        for (size_t k = 0; j < copy.text.size() && copy.text[j] == L' '; ++k, ++j)
            copy.at.push_back(runStart + k);
    }
    return copy;
}

// The removal repeated block by block, as the literal removal reads: the first
// block goes, with every copy of its text, until none is left.
void LiteralRemove(LiteralCopy& copy, const std::wstring& open, const std::wstring& close) {
    // Each round finds the first open at or after from and the first close after it. It then drops
    // that block and every later copy of the same text, keeping at in step. It stops when an open
    // has no close after it, so an unclosed block stays.
    size_t from = 0;
    for (;;) {
        const std::wstring lower = ToLowerCopy(copy.text);
        const size_t start = lower.find(open, from);
        const size_t closeAt = start == kNpos ? kNpos : lower.find(close, start);
        if (closeAt == kNpos)
            return;
        const std::wstring stretch = lower.substr(start, closeAt + close.size() - start);
        // A block shorter than its opening marker is removed wherever it occurs, and the next
        // search starts at 0.
        const bool isShort = stretch.size() < open.size();
        std::wstring text;
        std::vector<size_t> at;
        for (size_t i = 0; i < copy.text.size();) {
            if (i >= (isShort ? 0 : start) && lower.compare(i, stretch.size(), stretch) == 0) {
                i += stretch.size();
                continue;
            }
            text += copy.text[i];
            at.push_back(copy.at[i]);
            ++i;
        }
        copy.text = text;
        copy.at = at;
        // The next search starts open.size() - 1 before the cut, so it finds an opening marker
        // whose first characters stood just before the removed block and whose rest followed it.
        // Example: with "<script" and a block cut at 20, the search goes on from 14.
        from = (isShort || start + 1 <= open.size()) ? 0 : start + 1 - open.size();
    }
}

// The value at text[from] up to end: a quoted one read from the text as written,
// character by character, with the blanks a shortening dropped and not what a
// removal took (which begins and ends with a marker); then the address a
// browser takes from it. An unquoted one is read from the copy.
std::wstring LiteralLinkValue(const LiteralCopy& copy, size_t from, size_t end, bool decodes,
                              std::wstring_view terminator) {
    // from indexes copy.text at the value's start, quote included, and end is the tag's ">". A
    // value opening with a quote whose match comes before end is rebuilt from the written text;
    // any other value goes to LiteralAttributeValue over the normalised copy.
    const std::wstring_view text(copy.text);
    size_t start = from;
    while (start < end && IsTrimSpace(text[start]))
        ++start;
    const size_t closing = start + 1 < end && (text[start] == L'"' || text[start] == L'\'')
                               ? text.substr(0, end).find(text[start], start + 1)
                               : kNpos;
    if (closing == kNpos) {
        const std::wstring value = LiteralAttributeValue(text.substr(from, end - from), terminator);
        return decodes ? DecodeCharacterReferences(value) : value;
    }
    const auto isDropped = [](wchar_t c) {
        return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r';
    };
    std::wstring value;
    // Between neighbours whose written places are not adjacent lies what was taken out. A gap of
    // blanks only is kept whole; of any other gap only the blanks at its two ends are kept, and
    // its middle is dropped. Example: written "a  b" normalised to "a b" gets its second blank
    // back.
    for (size_t p = start + 1; p < closing; ++p) {
        value += copy.written[copy.at[p]];
        if (p + 1 == closing || copy.at[p + 1] == copy.at[p] + 1)
            continue;
        std::wstring_view gap =
            copy.written.substr(copy.at[p] + 1, copy.at[p + 1] - copy.at[p] - 1);
        size_t lead = 0;
        while (lead < gap.size() && isDropped(gap[lead]))
            ++lead;
        size_t trail = gap.size();
        while (trail > lead && isDropped(gap[trail - 1]))
            --trail;
        value += gap.substr(0, lead);
        value += gap.substr(trail);
    }
    if (decodes)
        value = DecodeCharacterReferences(value);
    // Tabs and line breaks are dropped anywhere, then characters up to U+0020 are trimmed from
    // both ends.
    std::wstring address;
    for (wchar_t c : value) {
        if (c != L'\t' && c != L'\n' && c != L'\r')
            address += c;
    }
    const auto isEdge = [](wchar_t c) { return static_cast<uint32_t>(c) <= 0x20; };
    while (!address.empty() && isEdge(address.back()))
        address.pop_back();
    size_t begin = 0;
    while (begin < address.size() && isEdge(address[begin]))
        ++begin;
    return address.substr(begin);
}

// Index of the first tag end at or after at; npos when none. With no flags
// given, every ">" ends a tag.
size_t LiteralTagEnd(const std::wstring& lower, size_t at, const std::vector<bool>& ends) {
    // With flags given, a ">" that LiteralTagEnds left false, one inside a quoted value, is passed
    // over.
    for (size_t i = at; i < lower.size(); ++i) {
        if (lower[i] == L'>' && (ends.empty() || ends[i]))
            return i;
    }
    return kNpos;
}

// Calls onTag(tag, lower-case tag, index of the value, index of the tag's ">") for
// every start tag of the element the marker names ("<" for every element) that
// holds the attribute (given with its "=") with a value, read as a browser reads
// the tag. A marker inside a tag met before belongs to that tag.
template <typename OnTag>
void LiteralTags(const std::wstring& text, const std::wstring& lower, std::wstring_view marker,
                 std::wstring_view attribute, OnTag onTag, bool cutsAtFirstGt = false) {
    // With cutsAtFirstGt the flags stay empty, so the first ">" ends each tag. name is the
    // attribute without its "=". A marker is skipped when it lies inside the last tag read or when
    // no letter follows its "<".
    const std::vector<bool> ends = cutsAtFirstGt ? std::vector<bool>() : LiteralTagEnds(lower);
    const std::wstring_view name = attribute.substr(0, attribute.size() - 1);
    size_t lastEnd = 0;
    for (size_t at = lower.find(marker); at != kNpos; at = lower.find(marker, at + marker.size())) {
        const wchar_t first = at + 1 < lower.size() ? lower[at + 1] : L' ';
        if (at < lastEnd || (!(first >= L'a' && first <= L'z') && !(first >= L'A' && first <= L'Z')))
            continue;
        const size_t end = LiteralTagEnd(lower, at, ends);
        if (end == kNpos)
            continue;
        lastEnd = end;
        // For a marker longer than "<", the next character must be a blank, "/" or ">", so "<a"
        // does not take "<abbr". An area tag still counts for "<a", and at the end of the text
        // this character reads as ">".
        const wchar_t after = at + marker.size() < lower.size() ? lower[at + marker.size()] : L'>';
        CStartTag tag;
        // ReadStartTag parses lower cut just after the ">", so the value view points into lower.
        // Its offset is used on text as well, which needs text and lower to line up character for
        // character.
        if (!ReadStartTag(std::wstring_view(lower).substr(0, end + 1), at, tag))
            continue;
        const bool isArea = marker == L"<a" && tag.IsNamed(L"area");
        if (marker.size() > 1 && !isArea && !IsSpace(after) && after != L'/' && after != L'>')
            continue;
        const CTagAttribute* found = tag.Find(name);
        if (found == nullptr || found->value.data() == nullptr)
            continue;
        size_t from = static_cast<size_t>(found->value.data() - lower.data());
        const size_t valueEnd = from + found->value.size();
        // from steps back onto an enclosing quote when the same quote follows the value, so
        // LiteralLinkValue reads the value as quoted.
        if (from > 0 && (lower[from - 1] == L'"' || lower[from - 1] == L'\'') &&
            valueEnd < lower.size() && lower[valueEnd] == lower[from - 1])
            --from;
        // onTag gets the tag from its "<" up to, not including, the ">" in both cases, with from
        // and end as indexes into the whole text.
        onTag(text.substr(at, end - at), lower.substr(at, end - at), from, end);
    }
}

// The ">" that ends the one tag starting at at, its quoted values read whole.
size_t LiteralTagEndFrom(const std::wstring& text, size_t at) {
    // A quote after "=" (blanks between allowed) jumps to its match, so a ">" inside the value is
    // passed over; a quote with no match is read as an ordinary character.
    bool afterEquals = false;
    for (size_t i = at + 1; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'>')
            return i;
        if (afterEquals && (c == L'"' || c == L'\'')) {
            const size_t close = text.find(c, i + 1);
            if (close != kNpos)
                i = close;
        }
        if (c == L'=')
            afterEquals = true;
        else if (!IsSpace(c))
            afterEquals = false;
    }
    return kNpos;
}

}  // namespace

std::vector<bool> LiteralTagEnds(const std::wstring& lower) {
    // Walks tags, comments, declarations and raw text only to clear the flag of each ">" inside a
    // quoted attribute value. Every other ">", including those in comments, declarations and raw
    // text, keeps true.
    enum class State { kText, kComment, kDeclaration, kTagName, kTag, kQuoted, kRawText };
    // Every ">" but those inside quoted values.
    std::vector<bool> ends(lower.size(), false);
    for (size_t i = 0; i < lower.size(); ++i)
        ends[i] = lower[i] == L'>';
    const auto isLetter = [](wchar_t c) {
        return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
    };
    // The last index of each quote: a quote opens a value only when one follows.
    const size_t lastQuote = lower.rfind(L'"');
    const size_t lastApostrophe = lower.rfind(L'\'');
    State state = State::kText;
    std::wstring name;
    bool isEndTag = false;
    bool afterEquals = false;
    wchar_t quote = 0;
    const auto startsWith = [&](size_t i, const std::wstring& s) {
        return lower.compare(i, s.size(), s) == 0;
    };
    for (size_t i = 0; i < lower.size(); ++i) {
        const wchar_t c = lower[i];
        const wchar_t next = i + 1 < lower.size() ? lower[i + 1] : 0;
        const wchar_t afterNext = i + 2 < lower.size() ? lower[i + 2] : 0;
        switch (state) {
            case State::kText:
                if (c != L'<')
                    break;
                // i += 3 plus the loop's step passes the whole "<!--". Otherwise "<!" or "<?"
                // starts a declaration that ends at its first ">", and a "<" before no letter
                // stays text.
                if (startsWith(i, L"<!--")) {
                    state = State::kComment;
                    i += 3;
                } else if (next == L'!' || next == L'?') {
                    state = State::kDeclaration;
                } else if (isLetter(next)) {
                    state = State::kTagName;
                    isEndTag = false;
                    afterEquals = false;
                    name.clear();
                } else if (next == L'/' && isLetter(afterNext)) {
                    state = State::kTagName;
                    isEndTag = true;
                    afterEquals = false;
                    name.clear();
                    ++i;
                }
                break;
            case State::kComment:
                if (startsWith(i, L"-->")) {
                    state = State::kText;
                    i += 2;
                }
                break;
            case State::kDeclaration:
                if (c == L'>')
                    state = State::kText;
                break;
            case State::kTagName:
            case State::kTag:
                if (c == L'>') {
                    // Closing the start tag of script, style, title or textarea, a self-closing
                    // one included, enters raw text; there, tags are not read until "</" and the
                    // same name.
                    const bool holdsText = name == L"script" || name == L"style" ||
                                           name == L"title" || name == L"textarea";
                    state = !isEndTag && holdsText ? State::kRawText : State::kText;
                    break;
                }
                if (state == State::kTagName && (IsSpace(c) || c == L'/')) {
                    state = State::kTag;
                } else if (state == State::kTagName) {
                    name += c;
                }
                // A quote opens a value only after "=" (blanks between allowed) and only if the
                // same quote appears later in the text, so a stray quote cannot hide every ">"
                // after it.
                if (afterEquals && (c == L'"' || c == L'\'')) {
                    const size_t last = c == L'"' ? lastQuote : lastApostrophe;
                    if (last > i) {
                        state = State::kQuoted;
                        quote = c;
                    }
                }
                if (c == L'=')
                    afterEquals = true;
                else if (!IsSpace(c))
                    afterEquals = false;
                break;
            case State::kQuoted:
                if (c == quote)
                    state = State::kTag;
                if (c == L'>')
                    ends[i] = false;
                afterEquals = false;
                break;
            case State::kRawText:
                // i += 1 plus the loop's step leaves i after the "/", and the name is read again
                // as an end tag's.
                if (startsWith(i, L"</" + name)) {
                    state = State::kTagName;
                    isEndTag = true;
                    afterEquals = false;
                    i += 1;
                    name.clear();
                }
                break;
        }
    }
    return ends;
}

// True when the normalised, lower-cased page has a ">" inside a quoted value; on such a page,
// cutting each tag at its first ">" reads tags differently from the quote-aware walk.
bool HasQuotedTagEnd(const std::wstring& page) {
    std::wstring lower = page;
    NormalizeHtmlText(lower);
    lower = ToLowerCopy(lower);
    const std::vector<bool> ends = LiteralTagEnds(lower);
    for (size_t i = 0; i < lower.size(); ++i) {
        if (lower[i] == L'>' && !ends[i])
            return true;
    }
    return false;
}

// After leading trim, a value in matching quotes is returned trimmed, and a lone quote gives
// empty. Otherwise quotes read as spaces and the terminator as one space, and the first word is
// taken; once it has begun, only a plain space ends it. Example: "a.png) x" with terminator ")"
// gives "a.png", and an unclosed "\"abc def" gives "abc".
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

LiteralHtmlResult LiteralHtmlLinks(const std::wstring& uri, const std::wstring& page,
                                   bool cutsAtFirstGt) {
    // What the tag walk reads as text (comments, raw text, scripts) is masked
    // as the scans mask it; the literal scans then read what is left, values
    // from the masked text as written.
    const std::atomic<bool> noStop{false};
    // FindTextStretches gets a stop flag that is never set. masked keeps stretches.scripts
    // readable, while maskedScriptless masks them too and feeds the base scan and every scan after
    // the script tags.
    CTextStretches stretches;
    FindTextStretches(page, noStop, stretches);
    const std::wstring masked = MaskStretches(page, stretches.text);
    const std::wstring maskedScriptless = MaskStretches(page, stretches.text, stretches.scripts);
    LiteralCopy copy = LiteralNormalized(masked, false);
    const LiteralCopy scriptless = LiteralNormalized(maskedScriptless, false);
    const std::wstring& text = copy.text;
    std::wstring lower = ToLowerCopy(text);
    LiteralHtmlResult result;
    // JSON-LD is seen only with this exact lower-cased start tag, in the copy that still holds
    // scripts.
    result.hasJsonLd = lower.find(L"<script type=\"application/ld+json\">") != kNpos;
    // The first base element with an href, outside scripts, is the base of the links.
    std::wstring base = uri;
    {
        bool isFound = false;
        LiteralTags(
            scriptless.text, ToLowerCopy(scriptless.text), L"<base", L"href=",
            [&](const auto&, const auto&, size_t from, size_t end) {
                if (isFound)
                    return;
                isFound = true;
                const std::wstring resolved =
                    CombineUrl(uri, LiteralLinkValue(scriptless, from, end, true, L""));
                // If CombineUrl gives an empty string, the page's own address stays the base that
                // every link below is gated against.
                if (!resolved.empty())
                    base = resolved;
            },
            cutsAtFirstGt);
    }
    LiteralLinks found{base, {}};
    const auto tags = [&](std::wstring_view marker, std::wstring_view attribute, auto onTag) {
        LiteralTags(text, lower, marker, attribute, onTag, cutsAtFirstGt);
    };
    const auto value = [&](size_t from, size_t end) {
        return LiteralLinkValue(copy, from, end, true, L"");
    };
    const auto add = [&](const auto&, const auto&, size_t from, size_t end) {
        found.Add(value(from, end));
    };
    // Every link href is collected. canonical is the value of a link tag holding exactly
    // rel="canonical", lower-cased; with several such tags, the last one wins.
    tags(L"<link", L"href=",
         [&](const auto&, const std::wstring& tagLower, size_t from, size_t end) {
             found.Add(value(from, end));
             if (tagLower.find(L"rel=\"canonical\"") != kNpos)
                 result.canonical = value(from, end);
         });
    tags(L"<script", L"src=", add);
    // From here on, the script-masked copy is read. text refers to copy.text and the lambdas
    // capture copy and lower by reference, so lower must be recomputed right after this
    // assignment, or indexes found in lower would miss text.
    copy = scriptless;
    lower = ToLowerCopy(text);
    tags(L"<a", L"href=", add);
    tags(L"<img", L"src=", [&](const auto&, const auto&, size_t from, size_t end) {
        const std::wstring link = value(from, end);
        const std::wstring linkLower = ToLowerCopy(link);
        // Image addresses holding ".php?" or ".aspx?", in any case, are left out.
        if (linkLower.find(L".php?") == kNpos && linkLower.find(L".aspx?") == kNpos)
            found.Add(link);
    });
    tags(L"<iframe", L"src=", add);
    // On any tag's style value, only the first "url(" between the value's start and the tag's end
    // is read, up to ")", without decoding character references.
    tags(L"<", L"style=", [&](const auto&, const auto&, size_t from, size_t end) {
        const size_t url = lower.substr(from, end - from).find(L"url(");
        if (url != kNpos)
            found.Add(LiteralLinkValue(copy, from + url + 4, end, false, L")"));
    });
    tags(L"<embed", L"data=", add);
    tags(L"<object", L"data=", add);
    tags(L"<source", L"src=", add);
    result.links = found.links;
    return result;
}

namespace {

// The url() values of a text, each read up to the first ")" after its "url(".
void LiteralUrlValues(const LiteralCopy& copy, LiteralLinks& found) {
    // Each "url(", in any case, yields the value up to the first ")" after it, undecoded; one with
    // no ")" after it is skipped.
    const std::wstring& text = copy.text;
    const std::wstring lower = ToLowerCopy(text);
    for (size_t at = lower.find(L"url("); at != kNpos; at = lower.find(L"url(", at + 4)) {
        const size_t close = text.find(L')', at);
        if (close != kNpos)
            found.Add(LiteralLinkValue(copy, at + 4, close, false, L")"));
    }
}

}  // namespace

// A stylesheet's url() links, normalised with the CSS normaliser and gated against the
// stylesheet's own address.
Links LiteralCssLinks(const std::wstring& uri, const std::wstring& page) {
    const LiteralCopy copy = LiteralNormalized(page, true);
    LiteralLinks found{uri, {}};
    LiteralUrlValues(copy, found);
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
    // content=" is found in the lower-cased tag, so its index holds in tag too; 9 is that marker's
    // length. The value runs to the next double quote and is trimmed, and it is empty when none
    // follows; callers first check that the marker is present.
    const size_t content = tagLower.find(L"content=\"");
    const size_t quote = tag.find(L'"', content + 9);
    return quote == kNpos ? std::wstring() : TrimCopy(tag.substr(content + 9, quote - content - 9));
}

void LiteralMetaTag(CFetchSlot& slot, const std::wstring& tag, const std::wstring& tagLower) {
    const auto has = [&](std::wstring_view pattern) { return tagLower.find(pattern) != kNpos; };
    // Matches only a tag that begins exactly with "<meta charset=\"", with one space and no other
    // attribute before it; 15 is that marker's length.
    if (has(L"<meta charset=\""))
        slot.m_charset = LiteralCharset(tag.substr(tagLower.find(L"<meta charset=\"") + 15));
    // Tried only when no charset was found. Blanks around ";" are removed so "text/html; charset="
    // matches as well; 27 is the searched marker's length.
    if (slot.m_charset.empty() && has(L"http-equiv=\"content-type\"")) {
        std::wstring tight = tag;
        ReplaceAll(tight, L" ;", L";");
        ReplaceAll(tight, L"; ", L";");
        const size_t at = ToLowerCopy(tight).find(L"content=\"text/html;charset=");
        if (at != kNpos)
            slot.m_charset = LiteralCharset(tight.substr(at + 27));
    }
    // Each of the four values takes the tag's content; a later meta tag of the same kind
    // overwrites an earlier one.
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

// Fills slot from its page text: the language from the html tag, then the JSON-LD flag from the
// head. When the head is empty once scripts are removed and blanks trimmed, the title, links,
// canonical and meta values are left unchanged.
void LiteralMetadata(CFetchSlot& slot, bool newContent) {
    const std::wstring pageLower = ToLowerCopy(slot.m_pageText);
    if (const size_t html = pageLower.find(L"<html"); html != kNpos) {
        const size_t end = LiteralTagEndFrom(pageLower, html);
        const std::wstring tag = end == kNpos ? std::wstring() : pageLower.substr(html, end - html);
        // Everything after "lang=" to the tag's end, lower-cased, with double quotes erased: <html
        // lang="en"> gives en. Nothing is set when the tag has no end.
        if (const size_t lang = tag.find(L"lang="); end != kNpos && lang != kNpos) {
            slot.m_pageLanguage = tag.substr(lang + 5);
            std::erase(slot.m_pageLanguage, L'"');
        }
    }
    const std::wstring written = GetTagString(slot.m_pageText, L"head");
    LiteralCopy copy = LiteralNormalized(written, false);
    if (ToLowerCopy(copy.text).find(L"<script type=\"application/ld+json\">") != kNpos)
        slot.m_hasJsonLd = true;
    LiteralRemove(copy, L"<script", L"</script>");
    // Trims blanks from both ends of the head and slices at the same way, so at still maps each
    // character.
    size_t begin = 0;
    while (begin < copy.text.size() && IsTrimSpace(copy.text[begin]))
        ++begin;
    size_t last = copy.text.size();
    while (last > begin && IsTrimSpace(copy.text[last - 1]))
        --last;
    copy.text = copy.text.substr(begin, last - begin);
    copy.at = std::vector<size_t>(copy.at.begin() + begin, copy.at.begin() + last);
    const std::wstring& head = copy.text;
    if (head.empty())
        return;
    // Escaped brackets are unescaped first and then all brackets escaped again, so raw and escaped
    // forms end alike: "a &lt;b> c" becomes "a &lt;b&gt; c".
    std::wstring title = GetTagString(head, L"title");
    ReplaceAll(title, L"&lt;", L"<");
    ReplaceAll(title, L"&gt;", L">");
    ReplaceAll(title, L"<", L"&lt;");
    ReplaceAll(title, L">", L"&gt;");
    slot.m_title = title;
    // Comments are removed after the title is read; head refers to copy.text, so lower and every
    // scan below see the head without them.
    LiteralRemove(copy, L"<!--", L"-->");
    const std::wstring lower = ToLowerCopy(head);
    // Links already in the slot stay first; the head's url() values are added only for new
    // content.
    LiteralLinks found{slot.m_uri, slot.m_links};
    if (newContent)
        LiteralUrlValues(copy, found);
    slot.m_links = found.links;
    // The canonical needs exactly rel="canonical" in the lower-cased tag; the last match wins.
    LiteralTags(head, lower, L"<link", L"href=",
                [&](const auto&, const std::wstring& tagLower, size_t from, size_t end) {
                    if (tagLower.find(L"rel=\"canonical\"") != kNpos)
                        slot.m_canonical = LiteralLinkValue(copy, from, end, true, L"");
                });
    // Meta tags end at the first ">" outside quoted values, so a ">" inside content does not cut
    // the value short.
    const std::vector<bool> ends = LiteralTagEnds(lower);
    for (size_t at = lower.find(L"<meta"); at != kNpos; at = lower.find(L"<meta", at + 5)) {
        const size_t end = LiteralTagEnd(lower, at, ends);
        if (end != kNpos)
            LiteralMetaTag(slot, head.substr(at, end - at), lower.substr(at, end - at));
    }
}

// Blank runs are shortened by ShortenedBlankRun, then passed through DropBlankIf for an "=" after
// and for one before them. Apostrophes become double quotes, and with lowerCase every other
// character is lower-cased.
std::wstring OldNormalizeAnchorText(std::wstring_view text, bool lowerCase) {
    std::wstring out(text);
    RewriteBlankRuns(
        out,
        [](size_t blanks, wchar_t before, wchar_t after) {
            blanks = ShortenedBlankRun(blanks);
            DropBlankIf(blanks, after == L'=');
            DropBlankIf(blanks, before == L'=');
            return blanks;
        },
        [lowerCase](wchar_t c) { return c == L'\''  ? L'"'
                                        : lowerCase ? ToLowerChar(c)
                                                    : c; });
    return out;
}

// Looks up a reference in an already normalised page. After trimming, it must start with "#" and
// have a name. The name is lower-cased and looked for as an id or name attribute, double-quoted,
// single-quoted or bare, in the lower-cased page. An empty page or reference gives false.
bool OldAnchorExistsInPage(std::wstring_view normalizedPage, std::wstring_view reference) {
    if (normalizedPage.empty() || reference.empty())
        return false;
    std::wstring name = TrimCopy(reference);
    if (!name.starts_with(L'#'))
        return false;
    name = ToLowerCopy(std::wstring_view(name).substr(1));
    if (name.empty())
        return false;
    const std::wstring lowered = ToLowerCopy(normalizedPage);
    const std::wstring forms[] = {
        L"id=\"" + name + L"\"",   L"id='" + name + L"'",   L"id=" + name,
        L"name=\"" + name + L"\"", L"name='" + name + L"'", L"name=" + name,
    };
    for (const auto& form : forms) {
        if (lowered.find(form) != std::wstring::npos)
            return true;
    }
    return false;
}
