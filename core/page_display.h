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
