#pragma once

#include <string>
#include <vector>

#include "core/project_settings.h"

// The list editor's mode says which list of the project it edits: 0 the
// additional includes, 1 the URI excludes, 2 the default page names, 3 the
// blacklist (the command side's ListEditMode).

// The UI texts of one mode: caption, label and hint.
struct CEditArrayTexts {
    int m_caption;
    int m_label;
    int m_hint;
};
CEditArrayTexts EditArrayTexts(int mode);

// The project's list that a mode edits; the includes for an unknown mode.
std::vector<std::wstring>& EditedList(CProjectSettings& project, int mode);

// The list editor: a list kept in case-blind alphabetical order, an edit
// field and a selection, changed by Add, Update and Delete as the dialog's
// buttons do.
class CEditArrayModel {
public:
    CEditArrayModel(int mode, const std::vector<std::wstring>& entries);

    // The entries in the list's order.
    const std::vector<std::wstring>& Entries() const { return m_entries; }
    // The selected entry's index; -1 when none.
    int Selection() const { return m_selection; }
    // Selects an entry (-1: none); a non-empty entry goes, trimmed, into the edit text.
    void Select(int index);

    // Adds the edit text unless an entry equals it in any letter case; in the
    // includes mode only a text beginning with http:// or https:// (then the
    // edit text is kept). Empties the edit text.
    void Add();
    // Replaces the selected entry by the edit text unless another entry equals
    // it in any letter case; the selected entry itself is left out of that
    // test, so a change of letter case is taken. Empties the edit text.
    void Update();
    // Removes the selected entry and empties the edit text.
    void Delete();

    // What Ok writes into the project: each entry with its line breaks as
    // blanks and trimmed, empty ones left out.
    std::vector<std::wstring> Result() const;

    std::wstring m_editText;

private:
    int FindNoCase(const std::wstring& text, int skip) const;
    void Insert(const std::wstring& text);

    int m_mode;
    std::vector<std::wstring> m_entries;
    int m_selection = -1;
};
