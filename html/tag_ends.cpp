/*
 * Finds the ">" characters that end tags, treating a ">" inside a quoted attribute value as part
 * of that value. ReadTag walks one tag to its ">" and reports each quoted value's quote indices
 * through a callback; TagEndFrom uses it alone. The CTagEnds constructor walks the whole
 * lower-cased text, skipping comments, declarations and the contents of text-holding elements, and
 * records each quoted ">" in m_quoted. CTagEndSearch::Next then searches for ">" from
 * nondecreasing positions, skipping those recorded.
 */
#include "html/tag_ends.h"

#include <initializer_list>
#include <string>

namespace {

using namespace std::string_view_literals;

constexpr size_t kNpos = std::wstring_view::npos;

bool IsAsciiLetter(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

// Reads the tag from at; calls onQuoted(open, close) for each quoted value.
template <typename OnQuoted>
size_t ReadTag(std::wstring_view text, size_t at, OnQuoted&& onQuoted) {
    for (size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] == L'>')
            return i;
        // Only "=" can open a quoted value; any other character, a quote included, is passed over.
        if (text[i] != L'=')
            continue;
        size_t open = i + 1;
        while (open < text.size() && IsHtmlSpace(text[open]))
            ++open;
        // An "=" followed by nothing but blanks up to the text's end leaves the tag unclosed.
        if (open == text.size())
            return kNpos;
        if (text[open] != L'"' && text[open] != L'\'')
            continue;
        const size_t close = text.find(text[open], open + 1);
        if (close == kNpos)
            continue;  // an unclosed quote is read as any character
        onQuoted(open, close);
        // The loop's ++i resumes just after the closing quote, so a ">" between the quotes is
        // never returned.
        i = close;
    }
    return kNpos;
}

// Elements whose contents a browser reads as text, not as tags.
bool HoldsText(std::wstring_view name) {
    for (std::wstring_view element : {L"script"sv, L"style"sv, L"title"sv, L"textarea"sv}) {
        if (name == element)
            return true;
    }
    return false;
}

}  // namespace

size_t TagEndFrom(std::wstring_view text, size_t at) {
    return ReadTag(text, at, [](size_t, size_t) {});
}

CTagEnds::CTagEnds(std::wstring_view lowerText) : m_text(lowerText) {
    const std::wstring_view text = lowerText;
    const auto markQuoted = [&](size_t open, size_t close) {
        // Searched within the value only: a search running on to the next ">"
        // of the page would cross every later value again.
        const std::wstring_view value = text.substr(0, close);
        for (size_t gt = value.find(L'>', open); gt != kNpos; gt = value.find(L'>', gt + 1)) {
            // The vector is sized on the first quoted ">" only, so a page without one never
            // allocates a flag per character.
            if (m_quoted.empty())
                m_quoted.resize(text.size());
            m_quoted[gt] = true;
        }
    };
    for (size_t i = text.find(L'<'); i != kNpos; i = text.find(L'<', i)) {
        if (text.substr(i, 4) == L"<!--"sv) {
            const size_t close = text.find(L"-->", i + 4);
            // An unclosed comment runs to the end of the text, so nothing after it is marked.
            if (close == kNpos)
                return;
            i = close + 3;
            continue;
        }
        const bool isEndTag = i + 1 < text.size() && text[i + 1] == L'/';
        const size_t nameAt = i + (isEndTag ? 2 : 1);
        if (nameAt >= text.size())
            return;
        if (!IsAsciiLetter(text[nameAt])) {
            // "<!doctype ...>" and "<?...>" end at their first ">"; "<" before
            // anything else is text.
            if (text[i + 1] == L'!' || text[i + 1] == L'?') {
                // Jumps to the ">" closing a "<!" or "<?" construct; the ++i below then steps past
                // it.
                i = text.find(L'>', i);
                if (i == kNpos)
                    return;
            }
            ++i;
            continue;
        }
        size_t nameEnd = nameAt;
        while (nameEnd < text.size() && !IsHtmlSpace(text[nameEnd]) && text[nameEnd] != L'/' &&
               text[nameEnd] != L'>')
            ++nameEnd;
        const size_t end = ReadTag(text, i, markQuoted);
        if (end == kNpos)
            return;
        i = end + 1;
        const std::wstring_view name = text.substr(nameAt, nameEnd - nameAt);
        if (!isEndTag && HoldsText(name)) {
            const std::wstring closing = L"</" + std::wstring(name);
            // Searches the lower-cased text for the exact closing name. Without one, find gives
            // npos and the walk stops, leaving the rest as the element's text.
            i = text.find(closing, i);
        }
    }
}

size_t CTagEndSearch::Next(size_t from) {
    // The search reruns only when none was made yet or the last hit lies before from. An npos hit
    // is kept, since a later from finds no ">" either.
    if (!m_searched || (m_hit != kNpos && m_hit < from)) {
        m_searched = true;
        const std::wstring_view text = m_ends.Text();
        m_hit = text.find(L'>', from);
        while (m_hit != kNpos && m_ends.IsQuoted(m_hit))
            m_hit = text.find(L'>', m_hit + 1);
    }
    return m_hit;
}
