#pragma once

#include <string>

// Where the main window's pages are written. The browser wrapper implements it;
// tests use a recorder.
class IPageDisplay {
public:
    virtual ~IPageDisplay() = default;
    // Replaces the page on show by this HTML text.
    virtual void DisplayPage(const std::wstring& html) = 0;
};

// The text shown in place of a file that cannot be read, with its full path.
std::wstring FileLoadErrorPage(const std::wstring& path);
