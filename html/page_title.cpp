/*
 * Turns the text of a title element into the title a browser shows, and that into a stored form
 * that one decode turns back into it. NeedsShowing finds the stored titles that decoding would
 * change, so ShownTitle and CShownTitle decode only those.
 */
#include "html/page_title.h"

#include "html/character_references.h"
#include "html/tag_ends.h"

std::wstring CollapseHtmlSpace(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size());
    bool blank = false;
    for (const wchar_t c : text) {
        if (IsHtmlSpace(c)) {
            // A blank is owed only once something is written and is added only before a following
            // character, so both ends are trimmed: "  a \n b " gives "a b".
            blank = !out.empty();
            continue;
        }
        if (blank)
            out += L' ';
        blank = false;
        out += c;
    }
    return out;
}

std::wstring TitleOfElementText(std::wstring_view elementText) {
    return CollapseHtmlSpace(DecodeHtmlReferences(elementText, CReferenceContext::kText));
}

std::wstring StoredTitle(std::wstring_view shown) {
    std::wstring stored;
    stored.reserve(shown.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        const wchar_t c = shown[i];
        CDecodedReference reference{};
        if (c == L'<') {
            stored += L"&lt;";
        } else if (c == L'>') {
            stored += L"&gt;";
        } else if (c == L'&' && DecodeReferenceAt(shown, i, CReferenceContext::kText, reference)) {
            stored += L"&amp;";
        } else {
            stored += c;
        }
    }
    return stored;
}

bool NeedsShowing(std::wstring_view stored) {
    if (stored.empty())
        return false;
    if (IsHtmlSpace(stored.front()) || IsHtmlSpace(stored.back()))
        return true;
    for (size_t i = 0; i < stored.size(); ++i) {
        const wchar_t c = stored[i];
        // A blank at either end has already returned, so a blank here is never the last character
        // and stored[i + 1] is in range. Only a single blank between other characters decodes to
        // itself.
        if (c == L'&' || (IsHtmlSpace(c) && (c != L' ' || stored[i + 1] == L' ')))
            return true;
    }
    return false;
}

std::wstring ShownTitle(std::wstring_view stored) {
    return NeedsShowing(stored) ? TitleOfElementText(stored) : std::wstring(stored);
}

CShownTitle::CShownTitle(std::wstring_view stored) : m_view(stored) {
    if (NeedsShowing(stored)) {
        m_decoded = TitleOfElementText(stored);
        // m_view now points into m_decoded, so a copied object would view the string of the one it
        // came from; copying is deleted.
        m_view = m_decoded;
    }
}
