#include "html/tag_walker.h"

#include <initializer_list>

#include "html/tag_ends.h"

namespace {

constexpr size_t kNpos = std::wstring_view::npos;

// The lower-case name of an element whose contents a browser reads as text,
// not as tags; empty for any other. Plain text runs to the end of the page.
std::wstring_view TextElementName(const CStartTag& tag) {
    for (std::wstring_view name : {L"script", L"style", L"title", L"textarea", L"xmp", L"iframe",
                                   L"noembed", L"noframes", L"plaintext"}) {
        if (tag.IsNamed(name))
            return name;
    }
    return {};
}

// Where the comment that begins at at ("<!--") ends: after its "-->", or the
// text's end; "<!-->" and "<!--->" are whole comments.
size_t CommentEnd(std::wstring_view text, size_t at) {
    const size_t from = at + 4;
    if (text.substr(from, 1) == L">")
        return from + 1;
    if (text.substr(from, 2) == L"->")
        return from + 2;
    const size_t close = text.find(L"-->", from);
    return close == kNpos ? text.size() : close + 3;
}

// After the ">" that ends a doctype or other markup declaration; the text's end without one.
size_t DeclarationEnd(std::wstring_view text, size_t at) {
    const size_t close = text.find(L'>', at);
    return close == kNpos ? text.size() : close + 1;
}

}  // namespace

size_t CTagWalker::TextEndOf(std::wstring_view lowerName, size_t from) const {
    if (lowerName == L"plaintext")
        return m_text.size();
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

bool CTagWalker::Next(CTag& tag) {
    while (m_pos < m_text.size()) {
        const size_t at = m_text.find(L'<', m_pos);
        if (at == kNpos || at + 1 >= m_text.size())
            break;
        const wchar_t next = m_text[at + 1];
        if (next == L'!') {
            m_pos = m_text.substr(at + 2, 2) == L"--" ? CommentEnd(m_text, at)
                                                      : DeclarationEnd(m_text, at);
            continue;
        }
        if (next == L'?') {
            m_pos = DeclarationEnd(m_text, at);
            continue;
        }
        if (next == L'/') {
            if (ReadEndTag(m_text, at, tag.tag)) {
                tag.isEnd = true;
                tag.at = at;
                tag.textEnd = tag.tag.end;
                m_pos = tag.tag.end;
                return true;
            }
            // "</>" is nothing; "</" before anything but a letter begins a comment to the next ">".
            const bool isLetter = at + 2 < m_text.size() && IsAsciiLetter(m_text[at + 2]);
            m_pos = isLetter ? m_text.size() : DeclarationEnd(m_text, at);
            continue;
        }
        if (!StartsStartTag(m_text, at)) {
            m_pos = at + 1;
            continue;
        }
        if (!ReadStartTag(m_text, at, tag.tag))
            break;  // the text ends inside the tag
        tag.isEnd = false;
        tag.at = at;
        tag.textEnd = tag.tag.end;
        m_pos = tag.tag.end;
        if (const std::wstring_view textElement = TextElementName(tag.tag); !textElement.empty()) {
            tag.textEnd = TextEndOf(textElement, tag.tag.end);
            m_pos = tag.textEnd;
        }
        return true;
    }
    m_pos = m_text.size();
    return false;
}
