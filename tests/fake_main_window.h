#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/page_display.h"
#include "pages/main_window_ops.h"

// A main window that records every operation as one line of text and answers
// the dialogs as the test sets it up.
class CFakeMainWindow : public IMainWindow {
public:
    void EnablePageButton(PageButton button, bool enabled) override;
    void ShowInformation(const std::wstring& text, const std::wstring& caption) override;
    bool AskYesNo(const std::wstring& text, const std::wstring& caption) override;
    void ShowError(const std::wstring& text, const std::wstring& caption) override;
    void OpenInBrowser(const std::wstring& url) override;
    std::optional<std::wstring> AskSavePath(const std::wstring& defaultName,
                                            const std::wstring& filter,
                                            const std::wstring& extension) override;
    void OpenWithDesktop(const std::wstring& path) override;
    bool RunCrawlWindow() override;
    void RunExplorer() override;
    bool RunWebsiteEditor(std::wstring& designation, std::wstring& location) override;
    bool RunListEditor(ListEditMode mode) override;
    std::optional<int> RunValueEditor(const std::wstring& title, const std::wstring& label,
                                      int value, int minimum, int maximum,
                                      int defaultValue) override;
    bool RunUserAgentDialog(std::wstring& userAgent) override;
    void ShowWebsiteDetails(const std::wstring& projectPath) override;
    void ShowInfoPage() override;
    int CheckForUpdate() override;

    // The enabled state of each button as last set.
    std::map<PageButton, bool> m_buttons;
    // One line per operation other than the button states.
    std::vector<std::wstring> m_calls;

    // Answers: Yes to questions, Ok to dialogs, an update offered.
    bool m_answerYes = false;
    bool m_confirm = false;
    // What the update check answers: 0 offered, else the UI text to show.
    int m_updateAnswer = 41;
    // What a confirmed editor returns.
    std::wstring m_designation;
    std::wstring m_location;
    std::wstring m_userAgent;
    std::optional<int> m_value;
    std::optional<std::wstring> m_savePath;
    // Run when the crawl window opens, before it answers.
    std::function<void()> m_onCrawl;
};

// The pages written into the browser.
class CPageLog : public IPageDisplay {
public:
    void DisplayPage(const std::wstring& html) override { m_pages.push_back(html); }
    std::vector<std::wstring> m_pages;
};
