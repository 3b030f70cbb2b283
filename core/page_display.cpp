#include "core/page_display.h"

#include "core/app_state.h"
#include "core/text_functions.h"
#include "platform/text_file.h"

namespace {

// The text shown in place of a file that cannot be read, with its full path.
// The path holds a file name from the data folder, so it is escaped like any
// other text from outside.
std::wstring FileLoadErrorPage(const std::wstring& path) {
    return L"ERROR: CANNOT LOAD FILE:" + EscapeMarkup(path);
}

}  // namespace

void CAppState::ShowHtml(const std::wstring& text) {
    if (m_ui.m_browser) {
        m_ui.m_browser->DisplayPage(text);
    }
}

bool CAppState::ShowProjectFile(const std::wstring& suffix) {
    const std::wstring path = m_project.m_filePath + suffix;
    // A byte-order mark decides the encoding; without one the file is read as
    // UTF-16LE, the program's "Unicode".
    std::optional<std::wstring> text = ReadTextFile(path, TextEncoding::Utf16Le, false);
    if (!text) {
        ShowHtml(FileLoadErrorPage(path));
        return false;
    }
    ShowHtml(*text);
    return true;
}
