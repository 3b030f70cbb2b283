#pragma once

#include <string>

#include "core/app_state.h"
#include "tests/fake_main_window.h"
#include "tests/report_test_support.h"
#include "tests/test_folder.h"

// A state over a temporary data folder with the English texts, its pages
// written into a log and a recording main window.
class CPageTestBase {
public:
    CPageTestBase();

    // Writes a project file (UTF-16LE with mark) with these keys and sets its
    // last-write time; returns its path.
    std::wstring WriteProject(const std::wstring& fileName, const std::wstring& name,
                              const std::wstring& uri, const std::wstring& last,
                              long long writeTime = 1700000000);

    // The last page shown; fails the test when none was.
    const std::wstring& LastPage() const;

    TestFolder m_folder;
    CEnglishTexts m_texts;
    CAppState m_state;
    CPageLog m_pages;
    CFakeMainWindow m_window;
};
