#pragma once

#include <string>

// The crawl window's operations that the crawl controller and the post-crawl
// pass call; each returns only when the window has carried it out. A crawl
// without a window passes CNullCrawlWindow.
class ICrawlWindow {
public:
    enum class Button { Start, Pause, Reset, Ok };

    virtual ~ICrawlWindow() = default;

    // Shows each used slot's URL, or "Idle" for a free slot.
    virtual void RefreshThreadList() = 0;
    // Recounts and shows the statistics rows.
    virtual void UpdateStatistics() = 0;
    virtual void SetProgressPosition(int position) = 0;
    // Sets the progress range to 0..maximum with a step of 1.
    virtual void SetProgressRange(int maximum) = 0;
    virtual void StepProgress() = 0;
    // Sets the Location cell of one thread-list row.
    virtual void SetLocation(int row, const std::wstring& text) = 0;
    virtual void SetThreadListRedraw(bool on) = 0;
    virtual void EnableButton(Button button, bool enabled) = 0;
    virtual void EnableWindow(bool enabled) = 0;
    // Tells the user that a file could not be written.
    virtual void ReportFileError(const std::wstring& path) = 0;
};

// Window operations that do nothing, for crawls without a window.
class CNullCrawlWindow : public ICrawlWindow {
public:
    void RefreshThreadList() override {}
    void UpdateStatistics() override {}
    void SetProgressPosition(int) override {}
    void SetProgressRange(int) override {}
    void StepProgress() override {}
    void SetLocation(int, const std::wstring&) override {}
    void SetThreadListRedraw(bool) override {}
    void EnableButton(Button, bool) override {}
    void EnableWindow(bool) override {}
    void ReportFileError(const std::wstring&) override {}
};
