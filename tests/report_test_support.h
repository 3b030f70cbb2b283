#pragma once

#include <array>
#include <string>

#include "core/app_state.h"
#include "core/ui_text.h"

// The English UI texts for one test; the table before it comes back afterwards.
class CEnglishTexts {
public:
    CEnglishTexts();
    ~CEnglishTexts();
    CEnglishTexts(const CEnglishTexts&) = delete;
    CEnglishTexts& operator=(const CEnglishTexts&) = delete;

private:
    std::array<std::wstring, kUiTextCount> m_saved;
};

// Copies the report fixture project and its result file into a folder and
// loads both into the state; the project's path is returned.
std::wstring LoadReportFixture(const std::wstring& folder, CAppState& state);

// A report file's text without its byte-order mark, with CR LF read as LF.
std::wstring ReadReportText(const std::wstring& path);
