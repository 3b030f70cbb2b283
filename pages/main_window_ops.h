#pragma once

#include <optional>
#include <string>

// The five page buttons of the main window's side menu.
enum class PageButton { kWebsites, kReports, kExplorer, kSitemap, kInfo };

// Which list of the current project the list editor edits.
enum ListEditMode {
    kEditIncludes = 0,
    kEditExcludes = 1,
    kEditHomePageNames = 2,
    kEditBlacklist = 3,
};

// What the commands and the list pages need of the main window. The window
// carries each operation out on the UI thread; tests use a recorder. Dialogs
// and windows are modal and owned by the main window.
class IMainWindow {
public:
    virtual ~IMainWindow() = default;

    // Enables or disables one page button of the side menu.
    virtual void EnablePageButton(PageButton button, bool enabled) = 0;

    // Message box with an OK button and the information icon.
    virtual void ShowInformation(const std::wstring& text, const std::wstring& caption) = 0;
    // Message box with Yes and No and the question icon; true for Yes.
    virtual bool AskYesNo(const std::wstring& text, const std::wstring& caption) = 0;
    // Message box with an OK button and the error icon.
    virtual void ShowError(const std::wstring& text, const std::wstring& caption) = 0;

    // Hands an address to the user's default browser; a failure is not reported.
    virtual void OpenInBrowser(const std::wstring& url) = 0;
    // Save-file dialog: default file name, file-type filter in the UI texts'
    // form ("Text File (*.txt)|*.txt||") and the extension without a dot. The
    // chosen full path (ending in the extension), or nothing when cancelled.
    virtual std::optional<std::wstring> AskSavePath(const std::wstring& defaultName,
                                                     const std::wstring& filter,
                                                     const std::wstring& extension) = 0;
    // Opens a saved file with the desktop's program for its type.
    virtual void OpenWithDesktop(const std::wstring& path) = 0;

    // The crawl window over the current project; true when the crawl finished
    // and the user closed it with Ok.
    virtual bool RunCrawlWindow() = 0;
    // The explorer over the current project's saved result.
    virtual void RunExplorer() = 0;
    // The website editor over a designation and a start address; true when
    // confirmed, with the edited values in the two arguments.
    virtual bool RunWebsiteEditor(std::wstring& designation, std::wstring& location) = 0;
    // The list editor; when confirmed it has written the list into the current
    // project itself.
    virtual bool RunListEditor(ListEditMode mode) = 0;
    // The value editor for one number; the confirmed value, within the range.
    virtual std::optional<int> RunValueEditor(const std::wstring& title, const std::wstring& label,
                                              int value, int minimum, int maximum,
                                              int defaultValue) = 0;
    // The user-agent dialog; true when confirmed, with the choice in the argument.
    virtual bool RunUserAgentDialog(std::wstring& userAgent) = 0;

    // Loads a project and shows its details page.
    virtual void ShowWebsiteDetails(const std::wstring& projectPath) = 0;
    // Shows the settings and information page.
    virtual void ShowInfoPage() = 0;
    // Downloads the version file and offers a newer version; 0 when offered,
    // otherwise the UI text to show (none newer, or the check could not be made).
    virtual int CheckForUpdate() = 0;
};

// Enables every page button but the one given (none when null): the button
// of the page on show is the disabled one.
void SetPageButtons(IMainWindow& window, const PageButton* disabled);

// The error box of a file that cannot be written or removed: "Cannot create
// file:", a blank and the path, captioned "Error".
void ShowFileError(IMainWindow& window, const std::wstring& path);
