/*
 * Sets up an application state for page tests over a temporary data folder, with helpers that
 * write project files and read back the last page shown. The constructor points the data folder
 * and config file into that folder and sets the state's browser to the page log, so LastPage can
 * read each shown page from the log.
 */
#include "tests/page_test_support.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

#include "platform/text_file.h"
#include "platform/unicode.h"

CPageTestBase::CPageTestBase() {
    m_state.m_paths.m_programFolder = L"/opt/quillmere/";
    m_state.m_paths.m_dataFolder = m_folder.Path();
    m_state.m_paths.m_configFile = m_folder.Path() + L"config.ini";
    m_state.m_paths.m_languageName = L"English";
    m_state.m_ui.m_browser = &m_pages;
}

std::wstring CPageTestBase::WriteProject(const std::wstring& fileName, const std::wstring& name,
                                         const std::wstring& uri, const std::wstring& last,
                                         long long writeTime) {
    const std::wstring path = m_folder.Path() + fileName;
    const std::wstring text =
        L"[WEBSITE]\r\nURI=" + uri + L"\r\nNAME=" + name + L"\r\nLAST=" + last + L"\r\n";
    WriteBytes(path, "\xFF\xFE" + WideToUtf16Le(text));
    // Both the access time and the modification time are set to writeTime seconds, with zero
    // nanoseconds.
    const timespec times[2] = {{writeTime, 0}, {writeTime, 0}};
    EXPECT_EQ(::utimensat(AT_FDCWD, NativePath(path).c_str(), times, 0), 0);
    return path;
}

const std::wstring& CPageTestBase::LastPage() const {
    static const std::wstring kNone;
    EXPECT_FALSE(m_pages.m_pages.empty());
    // With no page logged, the check above fails the test and a static empty string is returned,
    // so the caller never reads past an empty log.
    return m_pages.m_pages.empty() ? kNone : m_pages.m_pages.back();
}
