#include "html/tag_walker.h"

#include <initializer_list>
#include <optional>
#include <string>

#include "html/blank_runs.h"
#include "html/character_references.h"
#include "html/tag_ends.h"

namespace {

using namespace std::string_view_literals;

constexpr size_t kNpos = std::wstring_view::npos;

// The lower-case name of an element whose contents a browser reads as text,
// not as tags; empty for any other. Plain text runs to the end of the page.
// noscript stays markup: its links are the ones a reader without scripts
// follows, and a site's check should meet them. (Where the head ends is
// read with scripts on: html/head_walker.h.)
std::wstring_view TextElementName(const CStartTag& tag) {
    for (std::wstring_view name : {L"script"sv, L"style"sv, L"title"sv, L"textarea"sv, L"xmp"sv,
                                   L"iframe"sv, L"noembed"sv, L"noframes"sv, L"plaintext"sv}) {
        if (tag.IsNamed(name))
            return name;
    }
    return {};
}

// Start tags that end svg and math content: a browser closes those elements
// and reads the tag as HTML.
bool BreaksOutOfForeign(const CStartTag& tag) {
    for (std::wstring_view name :
         {L"b"sv,       L"big"sv,  L"blockquote"sv, L"body"sv,  L"br"sv,   L"center"sv,
          L"code"sv,    L"dd"sv,   L"div"sv,        L"dl"sv,    L"dt"sv,   L"em"sv,
          L"embed"sv,   L"h1"sv,   L"h2"sv,         L"h3"sv,    L"h4"sv,   L"h5"sv,
          L"h6"sv,      L"head"sv, L"hr"sv,         L"i"sv,     L"img"sv,  L"li"sv,
          L"listing"sv, L"menu"sv, L"meta"sv,       L"nobr"sv,  L"ol"sv,   L"p"sv,
          L"pre"sv,     L"ruby"sv, L"s"sv,          L"small"sv, L"span"sv, L"strong"sv,
          L"strike"sv,  L"sub"sv,  L"sup"sv,        L"table"sv, L"tt"sv,   L"u"sv,
          L"ul"sv,      L"var"sv}) {
        if (tag.IsNamed(name))
            return true;
    }
    return tag.IsNamed(L"font") && (tag.Find(L"color") != nullptr || tag.Find(L"face") != nullptr ||
                                    tag.Find(L"size") != nullptr);
}

// The lower-case name of an element of svg or math content whose contents a
// browser reads as HTML; empty for any other.
std::wstring_view HtmlHolderName(const CStartTag& tag, bool isMath) {
    if (!isMath) {
        for (std::wstring_view name : {L"foreignobject"sv, L"desc"sv, L"title"sv}) {
            if (tag.IsNamed(name))
                return name;
        }
        return {};
    }
    for (std::wstring_view name : {L"mi"sv, L"mo"sv, L"mn"sv, L"ms"sv, L"mtext"sv}) {
        if (tag.IsNamed(name))
            return name;
    }
    if (tag.IsNamed(L"annotation-xml")) {
        const std::optional<std::wstring> encoding = tag.Value(L"encoding");
        if (encoding && (EqualsAsciiNoCase(*encoding, L"text/html") ||
                         EqualsAsciiNoCase(*encoding, L"application/xhtml+xml")))
            return L"annotation-xml";
    }
    return {};
}

// Where the comment that begins at at ("<!--") ends: after its "-->" or
// "--!>", or the text's end; "<!-->" and "<!--->" are whole comments.
size_t CommentEnd(std::wstring_view text, size_t at) {
    const size_t from = at + 4;
    if (text.substr(from, 1) == L">")
        return from + 1;
    if (text.substr(from, 2) == L"->")
        return from + 2;
    for (size_t dashes = text.find(L"--", from); dashes != kNpos;
         dashes = text.find(L"--", dashes + 1)) {
        if (text.substr(dashes + 2, 1) == L">")
            return dashes + 3;
        if (text.substr(dashes + 2, 2) == L"!>")
            return dashes + 4;
    }
    return text.size();
}

// After the ">" that ends a doctype or other markup declaration; the text's end without one.
size_t DeclarationEnd(std::wstring_view text, size_t at) {
    const size_t close = text.find(L'>', at);
    return close == kNpos ? text.size() : close + 1;
}

// After the "]]>" that ends a CDATA section; the text's end without one.
size_t CdataEnd(std::wstring_view text, size_t at) {
    const size_t close = text.find(L"]]>", at + 9);
    return close == kNpos ? text.size() : close + 3;
}

// Whether the lower-case name follows text[at] and ends there as a tag name
// ends, with white space, "/" or ">".
bool IsNameAt(std::wstring_view text, size_t at, std::wstring_view lowerName) {
    const size_t after = at + lowerName.size();
    if (after >= text.size() || !EqualsAsciiNoCase(text.substr(at, lowerName.size()), lowerName))
        return false;
    return IsHtmlSpace(text[after]) || text[after] == L'/' || text[after] == L'>';
}

// Where a script's text ends, as a browser reads it: inside "<!--", a
// "<script" opens a stretch whose "</script>" ends nothing until the "-->"
// (old pages wrote scripts from scripts so).
size_t ScriptEnd(std::wstring_view text, size_t from) {
    enum class State { kData, kEscaped, kDoubleEscaped } state = State::kData;
    for (size_t i = from; i < text.size(); ++i) {
        if (state == State::kData) {
            i = text.find(L'<', i);
            if (i == kNpos)
                break;
        }
        const wchar_t c = text[i];
        if (c == L'-') {
            if (text.substr(i, 3) == L"-->") {
                state = State::kData;
                i += 2;
            }
            continue;
        }
        if (c != L'<')
            continue;
        if (state == State::kData && text.substr(i, 4) == L"<!--") {
            // The opening's own dashes may close it again ("<!-->").
            state = State::kEscaped;
            i += 1;
        } else if (text.substr(i + 1, 1) == L"/" && IsNameAt(text, i + 2, L"script")) {
            if (state != State::kDoubleEscaped)
                return i;
            state = State::kEscaped;
        } else if (state == State::kEscaped && IsNameAt(text, i + 1, L"script")) {
            state = State::kDoubleEscaped;
        }
    }
    return text.size();
}

// Whether the stretch holds anything but HTML white space, character
// references read: "&#32;" or "&#10;" is white space to a browser's tree builder.
bool HoldsText(std::wstring_view stretch) {
    for (size_t i = 0; i < stretch.size(); ++i) {
        // Indented lines hold long runs of blanks.
        if (stretch[i] == L' ') {
            i = BlanksEnd(stretch, i) - 1;
            continue;
        }
        if (IsHtmlSpace(stretch[i]))
            continue;
        CDecodedReference decoded;
        if (stretch[i] != L'&' ||
            !DecodeReferenceAt(stretch, i, CReferenceContext::kText, decoded) ||
            decoded.count != 1 || !IsHtmlSpace(decoded.chars[0]))
            return true;
        i += decoded.used - 1;
    }
    return false;
}

}  // namespace

size_t CTagWalker::TextEndOf(std::wstring_view lowerName, size_t from) const {
    if (lowerName == L"plaintext")
        return m_text.size();
    if (lowerName == L"script")
        return ScriptEnd(m_text, from);
    for (size_t at = m_text.find(L"</", from); at != kNpos; at = m_text.find(L"</", at + 2)) {
        const size_t after = at + 2 + lowerName.size();
        if (after > m_text.size())
            break;
        if (!EqualsAsciiNoCase(m_text.substr(at + 2, lowerName.size()), lowerName))
            continue;
        if (after == m_text.size() || IsHtmlSpace(m_text[after]) || m_text[after] == L'/' ||
            m_text[after] == L'>')
            return at;
    }
    return m_text.size();
}

void CTagWalker::SkipComment(size_t at, size_t end) {
    if (m_comments != nullptr)
        m_comments->push_back({at, end});
    m_pos = end;
}

void CTagWalker::TrackForeign(CTag& tag) {
    if (IsInForeign() && BreaksOutOfForeign(tag.tag)) {
        while (IsInForeign())
            m_foreign.pop_back();
    }
    tag.isForeign = IsInForeign();
    const bool opensForeign = tag.tag.IsNamed(L"svg") || tag.tag.IsNamed(L"math");
    if (tag.tag.selfClosing && (tag.isForeign || opensForeign))
        return;
    if (!tag.isForeign) {
        if (opensForeign)
            m_foreign.push_back(
                {tag.tag.IsNamed(L"svg") ? L"svg" : L"math", false, tag.tag.IsNamed(L"math")});
        return;
    }
    // Inside foreign content, svg and math are elements of the content around
    // them; they are kept only for their end tags.
    const bool isMath = m_foreign.back().isMath;
    if (opensForeign) {
        m_foreign.push_back({tag.tag.IsNamed(L"svg") ? L"svg" : L"math", false, isMath});
    } else if (const std::wstring_view name = HtmlHolderName(tag.tag, isMath); !name.empty()) {
        m_foreign.push_back({name, true, isMath});
    }
}

void CTagWalker::CloseForeign(const CStartTag& endTag) {
    // A browser closes up to the element the end tag names; the few frames
    // looked at keep a page of endless nesting linear.
    constexpr size_t kFramesLookedAt = 4;
    const size_t size = m_foreign.size();
    for (size_t k = 1; k <= size && k <= kFramesLookedAt; ++k) {
        if (endTag.IsNamed(m_foreign[size - k].lowerName)) {
            m_foreign.resize(size - k);
            return;
        }
    }
    // A template's end closes the svg or math left open inside it.
    if (endTag.IsNamed(L"template")) {
        while (IsInForeign())
            m_foreign.pop_back();
    }
}

void CTagWalker::TakeContentsAsText(CTag& tag, std::wstring_view lowerName) {
    tag.textEnd = TextEndOf(lowerName, tag.tag.end);
    m_pos = tag.textEnd;
}

bool CTagWalker::Next(CTag& tag) {
    tag.followsText = false;
    while (m_pos < m_text.size()) {
        const size_t at = m_text.find(L'<', m_pos);
        if (!tag.followsText)
            tag.followsText = HoldsText(m_text.substr(m_pos, at == kNpos ? kNpos : at - m_pos));
        if (at == kNpos || at + 1 >= m_text.size())
            break;
        const wchar_t next = m_text[at + 1];
        if (next == L'!') {
            if (m_text.substr(at + 2, 2) == L"--") {
                SkipComment(at, CommentEnd(m_text, at));
            } else if (IsInForeign() && m_text.substr(at + 2, 7) == L"[CDATA[") {
                // Text inside svg and math, a comment to the next ">" elsewhere.
                tag.followsText = true;
                SkipComment(at, CdataEnd(m_text, at));
            } else {
                SkipComment(at, DeclarationEnd(m_text, at));
            }
            continue;
        }
        if (next == L'?') {
            SkipComment(at, DeclarationEnd(m_text, at));
            continue;
        }
        if (next == L'/') {
            if (ReadEndTag(m_text, at, tag.tag)) {
                tag.isEnd = true;
                tag.at = at;
                tag.textEnd = tag.tag.end;
                tag.isForeign = IsInForeign();
                CloseForeign(tag.tag);
                m_pos = tag.tag.end;
                return true;
            }
            // "</>" is nothing; "</" before anything but a letter begins a comment to the next ">".
            if (at + 2 < m_text.size() && IsAsciiLetter(m_text[at + 2])) {
                m_pos = m_text.size();  // the text ends inside the tag
                break;
            }
            SkipComment(at, DeclarationEnd(m_text, at));
            continue;
        }
        if (!StartsStartTag(m_text, at)) {
            tag.followsText = true;  // a "<" that opens nothing is text
            m_pos = at + 1;
            continue;
        }
        if (!ReadStartTag(m_text, at, tag.tag))
            break;  // the text ends inside the tag
        tag.isEnd = false;
        tag.at = at;
        tag.textEnd = tag.tag.end;
        m_pos = tag.tag.end;
        TrackForeign(tag);
        if (tag.isForeign)
            return true;
        if (const std::wstring_view textElement = TextElementName(tag.tag); !textElement.empty()) {
            tag.textEnd = TextEndOf(textElement, tag.tag.end);
            m_pos = tag.textEnd;
        }
        return true;
    }
    m_pos = m_text.size();
    return false;
}
