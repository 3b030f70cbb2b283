/*
 * Tests how CAppState shows project files and error pages through an IPageDisplay. The fixture
 * points the state's browser at a recorder that keeps every page handed to DisplayPage. It also
 * places the project file in a fresh test folder, so each test can write a file beside it and
 * compare exactly what was displayed.
 */
#include "core/page_display.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/app_state.h"
#include "platform/unicode.h"
#include "tests/test_folder.h"

namespace {

// Keeps the pages in order, so tests can check how many were shown as well as their text.
class CPageRecorder : public IPageDisplay {
public:
    void DisplayPage(const std::wstring& html) override { m_pages.push_back(html); }
    std::vector<std::wstring> m_pages;
};

class PageDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_state.m_ui.m_browser = &m_recorder;
        // ShowProjectFile appends its suffix to this path, so the files the tests write sit beside
        // it.
        m_state.m_project.m_filePath = m_folder.Path() + L"site.vynq";
    }

    TestFolder m_folder;
    CAppState m_state;
    CPageRecorder m_recorder;
};

struct FileCase {
    const char* name;
    std::string bytes;
};

TEST_F(PageDisplayTest, ReportFileIsDecodedByItsMark) {
    // Includes a character outside the basic plane, which UTF-16 stores as a surrogate pair, so
    // each file form must decode back to the same wide text.
    const std::wstring text = L"<p>Größe \u20AC \U0001F600</p>";
    const FileCase cases[] = {
        {"UTF-8 with mark", "\xEF\xBB\xBF" + WideToUtf8(text)},
        {"UTF-16LE with mark", "\xFF\xFE" + WideToUtf16Le(text)},
        // Without a mark the file is read as UTF-16LE.
        {"UTF-16LE without mark", WideToUtf16Le(text)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(m_state.m_project.m_filePath + L".report.html", c.bytes);
        // Cleared for each row so the size check counts only this row's page.
        m_recorder.m_pages.clear();
        EXPECT_TRUE(m_state.ShowProjectFile(L".report.html"));
        ASSERT_EQ(m_recorder.m_pages.size(), 1u);
        EXPECT_EQ(m_recorder.m_pages[0], text);
    }
}

TEST_F(PageDisplayTest, MissingFileShowsErrorPageWithItsPath) {
    EXPECT_FALSE(m_state.ShowProjectFile(L".report.404.html"));
    ASSERT_EQ(m_recorder.m_pages.size(), 1u);
    EXPECT_EQ(m_recorder.m_pages[0],
              L"ERROR: CANNOT LOAD FILE:" + m_state.m_project.m_filePath + L".report.404.html");
}

TEST_F(PageDisplayTest, ErrorPageShowsMarkupInTheFileNameAsText) {
    const std::wstring name = L"<meta http-equiv=refresh content='0;url=http:\\\\x'>&.vynq";
    m_state.m_project.m_filePath = m_folder.Path() + name;
    EXPECT_FALSE(m_state.ShowProjectFile(L".report.html"));
    ASSERT_EQ(m_recorder.m_pages.size(), 1u);
    const std::wstring& page = m_recorder.m_pages[0];
    // No < anywhere shows the path was escaped before it entered the page: <, >, ' and & become
    // &lt;, &gt;, &#39; and &amp;.
    EXPECT_EQ(page.find(L'<'), std::wstring::npos);
    EXPECT_NE(
        page.find(L"&lt;meta http-equiv=refresh content=&#39;0;url=http:\\\\x&#39;&gt;&amp;.vynq"),
        std::wstring::npos);
}

TEST_F(PageDisplayTest, NoProjectNamesOnlyTheSuffix) {
    m_state.m_project.m_filePath.clear();
    EXPECT_FALSE(m_state.ShowProjectFile(L".report.html"));
    ASSERT_EQ(m_recorder.m_pages.size(), 1u);
    // With no project path, the message names only the suffix.
    EXPECT_EQ(m_recorder.m_pages[0], L"ERROR: CANNOT LOAD FILE:.report.html");
}

TEST_F(PageDisplayTest, NoBrowserShowsNothing) {
    m_state.m_ui.m_browser = nullptr;
    // With no browser set, showing a page does nothing and the recorder stays empty.
    m_state.ShowHtml(L"<p>x</p>");
    EXPECT_TRUE(m_recorder.m_pages.empty());
}

}  // namespace
