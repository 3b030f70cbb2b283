/*
 * Stands in for the main window in tests, with no window shown. Every call except EnablePageButton
 * appends one line to m_calls: a kind prefix followed by the arguments. Each call then answers
 * from the public fields the test set beforehand. Editors that take arguments by reference log the
 * values passed in, and overwrite them only when m_confirm is set, so a cancelled editor leaves
 * the caller's values as they were.
 */
#include "tests/fake_main_window.h"

// A later call for the same button replaces its entry, and nothing is written to m_calls.
void CFakeMainWindow::EnablePageButton(PageButton button, bool enabled) {
    m_buttons[button] = enabled;
}

void CFakeMainWindow::ShowInformation(const std::wstring& text, const std::wstring& caption) {
    m_calls.push_back(L"information: " + caption + L" | " + text);
}

// Returns m_answerYes whatever the question is.
bool CFakeMainWindow::AskYesNo(const std::wstring& text, const std::wstring& caption) {
    m_calls.push_back(L"question: " + caption + L" | " + text);
    return m_answerYes;
}

void CFakeMainWindow::ShowError(const std::wstring& text, const std::wstring& caption) {
    m_calls.push_back(L"error: " + caption + L" | " + text);
}

void CFakeMainWindow::OpenInBrowser(const std::wstring& url) {
    m_calls.push_back(L"browser: " + url);
}

std::optional<std::wstring> CFakeMainWindow::AskSavePath(const std::wstring& defaultName,
                                                         const std::wstring& filter,
                                                         const std::wstring& extension) {
    m_calls.push_back(L"save dialog: " + defaultName + L" | " + filter + L" | " + extension);
    return m_savePath;
}

void CFakeMainWindow::OpenWithDesktop(const std::wstring& path) {
    m_calls.push_back(L"open: " + path);
}

// m_onCrawl runs after the line is logged and before the answer returns, so a test can act while
// the crawl window is open.
bool CFakeMainWindow::RunCrawlWindow() {
    m_calls.push_back(L"crawl window");
    if (m_onCrawl) m_onCrawl();
    return m_confirm;
}

void CFakeMainWindow::RunExplorer() { m_calls.push_back(L"explorer"); }

// Logs the incoming values first; on confirm, replaces both with m_designation and m_location.
bool CFakeMainWindow::RunWebsiteEditor(std::wstring& designation, std::wstring& location) {
    m_calls.push_back(L"website editor: " + designation + L" | " + location);
    if (!m_confirm) return false;
    designation = m_designation;
    location = m_location;
    return true;
}

// The mode is logged as its integer value, so expected lines follow the enum's numbering.
bool CFakeMainWindow::RunListEditor(ListEditMode mode) {
    m_calls.push_back(L"list editor: " + std::to_wstring(static_cast<int>(mode)));
    return m_confirm;
}

// Logged like "value editor: T | L | 5 1..10 default 3". When confirmed it returns m_value, which
// may itself be empty.
std::optional<int> CFakeMainWindow::RunValueEditor(const std::wstring& title,
                                                   const std::wstring& label, int value,
                                                   int minimum, int maximum, int defaultValue) {
    m_calls.push_back(L"value editor: " + title + L" | " + label + L" | " +
                      std::to_wstring(value) + L" " + std::to_wstring(minimum) + L".." +
                      std::to_wstring(maximum) + L" default " + std::to_wstring(defaultValue));
    return m_confirm ? m_value : std::nullopt;
}

bool CFakeMainWindow::RunUserAgentDialog(std::wstring& userAgent) {
    m_calls.push_back(L"user agent: " + userAgent);
    if (!m_confirm) return false;
    userAgent = m_userAgent;
    return true;
}

void CFakeMainWindow::ShowWebsiteDetails(const std::wstring& projectPath) {
    m_calls.push_back(L"details: " + projectPath);
}

void CFakeMainWindow::ShowInfoPage() { m_calls.push_back(L"info page"); }

// Returns m_updateAnswer unchanged, 41 unless the test sets it.
int CFakeMainWindow::CheckForUpdate() {
    m_calls.push_back(L"update check");
    return m_updateAnswer;
}
