#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "pages/command_table.h"

// What the main window does with a navigation of its page.
enum class NavigationKind {
    // The window's own page load: it goes ahead.
    kOwnLoad,
    // A command address: cancelled, and the command runs.
    kCommand,
    // An ordinary web or mail address: cancelled, and the default browser opens it.
    kOutsideAddress,
    // Anything else: cancelled, and nothing runs.
    kDrop,
};

struct CNavigation {
    NavigationKind m_kind = NavigationKind::kDrop;
    // For kCommand: the word's table row.
    const CCommandDef* m_command = nullptr;
    // For a word that takes one: the project index, within the project list.
    int m_projectIndex = -1;
};

// The base URL of every page the main window shows: the program's res/ folder
// as a file:// URL, as the shared page head sets it.
std::wstring PageBaseUrl(const std::wstring& programFolder);

// True for the window's own loads: writing a page (its base URL or
// "about:blank") and the loader page in the base folder.
bool IsOwnPageLoad(std::wstring_view url, std::wstring_view pageBaseUrl);

// Decides what a navigation of the main window's page does. A command address
// begins with kCommandUrlPrefix followed by a word of the command table, found
// in the table's order, case-sensitively; an index follows a word ending in
// "?" and is read as _wtoi reads a number; an index outside 0 to
// projectCount - 1 runs nothing.
CNavigation ClassifyNavigation(std::wstring_view url, std::wstring_view pageBaseUrl,
                               size_t projectCount);
