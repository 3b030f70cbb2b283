/*
 * Keeps the list editor's entries sorted case-blind, tracks the selection and the edit text, and
 * applies the Add, Update and Delete steps. EditArrayTexts and EditedList pick the UI texts and
 * the project list for a mode. Every insertion goes through Insert, which keeps the order and
 * moves the selection index along.
 */
#include "pages/edit_array_model.h"

#include <algorithm>

#include "platform/unicode.h"

namespace {

// The modes, as the commands number them.
enum : int { kIncludesMode = 0, kExcludesMode = 1, kHomePageNamesMode = 2, kBlacklistMode = 3 };

// Both sides are lowercased before the UTF-16 compare, so "apple" sorts before "Banana".
bool LessNoCase(const std::wstring& a, const std::wstring& b) {
    const int order = CompareUtf16(ToLowerCopy(a), ToLowerCopy(b));
    return order < 0;
}

}  // namespace

CEditArrayTexts EditArrayTexts(int mode) {
    switch (mode) {
        case kExcludesMode:
            return {238, 241, 244};
        case kHomePageNamesMode:
            return {239, 242, 245};
        case kBlacklistMode:
            return {281, 282, 283};
        default:
            return {237, 240, 243};
    }
}

std::vector<std::wstring>& EditedList(CProjectSettings& project, int mode) {
    switch (mode) {
        case kExcludesMode:
            return project.m_excludes;
        case kHomePageNamesMode:
            return project.m_homePageNames;
        case kBlacklistMode:
            return project.m_blacklist;
        default:
            return project.m_includes;
    }
}

CEditArrayModel::CEditArrayModel(int mode, const std::vector<std::wstring>& entries)
    : m_mode(mode) {
    // Each entry goes through Insert, so an unsorted input comes out sorted; duplicates in the
    // input are kept.
    for (const std::wstring& entry : entries)
        Insert(entry);
}

void CEditArrayModel::Select(int index) {
    m_selection = (index >= 0 && index < static_cast<int>(m_entries.size())) ? index : -1;
    // Selecting none, or an empty entry, leaves the edit text as it was.
    if (m_selection >= 0 && !m_entries[m_selection].empty()) {
        m_editText = TrimCopy(m_entries[m_selection]);
    }
}

int CEditArrayModel::FindNoCase(const std::wstring& text, int skip) const {
    const std::wstring lower = ToLowerCopy(text);
    for (int i = 0; i < static_cast<int>(m_entries.size()); ++i) {
        if (i != skip && ToLowerCopy(m_entries[i]) == lower)
            return i;
    }
    return -1;
}

// A sorted list box puts a new entry after the entries that sort equal to it.
void CEditArrayModel::Insert(const std::wstring& text) {
    // upper_bound places the text after the entries that compare equal: with {"a", "B"}, inserting
    // "b" lands at index 2.
    const auto at = std::upper_bound(m_entries.begin(), m_entries.end(), text, LessNoCase);
    const int index = static_cast<int>(at - m_entries.begin());
    m_entries.insert(at, text);
    // An entry inserted at or before the selected one pushes it down by one, so the selection
    // keeps pointing at the same entry.
    if (m_selection >= index)
        ++m_selection;
}

void CEditArrayModel::Add() {
    if (m_mode == kIncludesMode && !m_editText.starts_with(L"http://") &&
        !m_editText.starts_with(L"https://")) {
        return;
    }
    if (FindNoCase(m_editText, -1) < 0)
        Insert(m_editText);
    m_editText.clear();
}

void CEditArrayModel::Update() {
    if (m_selection < 0)
        return;
    if (FindNoCase(m_editText, m_selection) < 0) {
        m_entries.erase(m_entries.begin() + m_selection);
        // The selection is cleared before Insert so that Insert does not shift it; after an update
        // nothing is selected.
        m_selection = -1;
        Insert(m_editText);
    }
    m_editText.clear();
}

void CEditArrayModel::Delete() {
    if (m_selection < 0)
        return;
    m_entries.erase(m_entries.begin() + m_selection);
    m_selection = -1;
    m_editText.clear();
}

std::vector<std::wstring> CEditArrayModel::Result() const {
    std::vector<std::wstring> result;
    for (std::wstring entry : m_entries) {
        // The list is stored on one line of the project file.
        BlankOutLineBreaks(entry);
        std::wstring trimmed = TrimCopy(entry);
        if (!trimmed.empty())
            result.push_back(std::move(trimmed));
    }
    return result;
}
