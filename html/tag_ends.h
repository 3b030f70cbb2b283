#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// Where tags end. A browser reads an attribute value in quotes up to its
// closing quote, so a ">" inside one ends no tag: <a href="x.html#CMAKE_<LANG>_FLAGS">
// runs to its last ">". A quote opens a value only after "=" (blanks between
// allowed); one that is never closed opens nothing, so a stray quote does not
// hide the rest of the page.

// HTML's white space: blank, tab, line feed, carriage return, form feed.
inline bool IsHtmlSpace(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\f';
}

// Index of the ">" that ends the tag beginning at at, reading its quoted
// values whole; npos when the text ends first.
size_t TagEndFrom(std::wstring_view text, size_t at);

// The ">" characters of a lower-cased HTML text that end tags, read as a
// browser walks the text: comments, and the contents of script, style, title
// and textarea elements, hold no tags.
class CTagEnds {
public:
    explicit CTagEnds(std::wstring_view lowerText);

    std::wstring_view Text() const { return m_text; }
    bool IsQuoted(size_t i) const { return !m_quoted.empty() && m_quoted[i]; }

private:
    std::wstring_view m_text;
    // By index: a ">" inside a quoted value. Empty when there is none, as on
    // most pages.
    std::vector<bool> m_quoted;
};

// Finds the tag ends from start positions that never decrease, reusing the
// last hit while it still lies ahead, so a whole scan stays one pass.
class CTagEndSearch {
public:
    explicit CTagEndSearch(const CTagEnds& ends) : m_ends(ends) {}

    // Index of the first tag end at or after from; npos when there is none.
    size_t Next(size_t from);

private:
    const CTagEnds& m_ends;
    size_t m_hit = 0;
    bool m_searched = false;
};
