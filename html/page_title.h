#pragma once

#include <string>
#include <string_view>

// A page's title as a browser shows it, and the form the result file keeps it
// in. The stored form is the shown text with "<" and ">" written "&lt;" and
// "&gt;", and an "&" that would begin a character reference written "&amp;",
// so that decoding it once gives the shown text back exactly. Older builds
// stored the title's references as written ("A &mdash; B"); decoding gives
// what a browser shows for those too.

// The title a browser shows for the text of a title element: character
// references decoded, runs of white space one blank, trimmed.
std::wstring TitleOfElementText(std::wstring_view elementText);

// The stored form of a shown title.
std::wstring StoredTitle(std::wstring_view shown);

// The title a browser shows, from its stored form (of this build or an older one).
std::wstring ShownTitle(std::wstring_view stored);

// The shown title of a stored one without a copy where the two are the same,
// as on most pages.
class CShownTitle {
public:
    explicit CShownTitle(std::wstring_view stored);
    CShownTitle(const CShownTitle&) = delete;
    CShownTitle& operator=(const CShownTitle&) = delete;
    std::wstring_view View() const { return m_view; }

private:
    std::wstring m_decoded;
    std::wstring_view m_view;
};

// Whether a stored title differs from the title shown.
bool NeedsShowing(std::wstring_view stored);

// Runs of HTML white space made one blank, the ends trimmed.
std::wstring CollapseHtmlSpace(std::wstring_view text);
