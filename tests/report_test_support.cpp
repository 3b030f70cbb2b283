#include "tests/report_test_support.h"

#include <gtest/gtest.h>

#include "core/template_loader.h"
#include "core/text_functions.h"
#include "platform/unicode.h"
#include "tests/test_folder.h"

CEnglishTexts::CEnglishTexts() : m_saved(g_uiText) {
    LoadUiTextTable(LoadTextResource(kEnglishUiTextResource));
}

CEnglishTexts::~CEnglishTexts() { g_uiText = m_saved; }

std::wstring LoadReportFixture(const std::wstring& folder, CAppState& state) {
    const std::string fixtures = std::string(QUILLMERE_FIXTURES) + "/reports/";
    const std::wstring project = folder + L"site.vynq";
    WriteBytes(project, ReadBytes(Utf8ToWide(fixtures + "site.vynq")));
    WriteBytes(project + L".root", ReadBytes(Utf8ToWide(fixtures + "site.vynq.root")));
    state.m_paths.m_programFolder = L"/opt/quillmere/";
    state.LoadProject(project);
    EXPECT_TRUE(state.LoadResults());
    return project;
}

std::wstring ReadReportText(const std::wstring& path) {
    std::string bytes = ReadBytes(path);
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF") << WideToUtf8(path);
    std::wstring text = Utf8ToWide(bytes.size() >= 3 ? bytes.substr(3) : bytes);
    ReplaceAll(text, L"\r\n", L"\n");
    return text;
}
