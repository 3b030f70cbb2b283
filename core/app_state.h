#pragma once

#include <array>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/project_settings.h"
#include "core/startup_check.h"
#include "core/update_info.h"
#include "core/url_record.h"
#include "core/url_record_index.h"

class CMainDlg;
class IPageDisplay;
class IPlacementWindow;
class CUiWindowResources;
class ICrawlWindow;
class IMainWindow;

constexpr int kLanguageEnglish = 0;
constexpr int kLanguageGerman = 1;

// Folders and file paths found at start-up; each folder ends in "/".
struct CAppPaths {
    std::wstring m_programFolder;
    std::wstring m_dataFolder;
    std::wstring m_configFile;
    std::wstring m_languageFile;
    std::wstring m_languageName;
    std::wstring m_cookieFolder;
};

struct CRect32 {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const CRect32&) const = default;
};

// Control rectangles of the three resizable windows.
struct CLayoutRects {
    std::array<CRect32, 9> m_mainRects{};
    std::array<CRect32, 8> m_workRects{};
    std::array<CRect32, 19> m_gridRects{};
};

struct CSize32 {
    int cx = 0;
    int cy = 0;
};

// Window resources shared by several windows, and the UI language. The fonts,
// bitmaps and icon list are toolkit objects and live in the window library's
// CUiWindowResources, which this only points to.
struct CUiResources {
    CSize32 m_gridMinSize{1390, 570};
    CSize32 m_workMinSize{1250, 570};
    int m_language = kLanguageEnglish;
    CMainDlg* m_mainDlg = nullptr;
    // The main window's browser, into which every page is written.
    IPageDisplay* m_browser = nullptr;
    CUiWindowResources* m_windowResources = nullptr;
    // Loads the three background bitmaps; set by the window library, which owns them.
    std::function<void()> m_loadBackgroundBitmaps;
    // Runs a task on the UI thread from any thread; set by the window library.
    // Without it the start-up makes its network requests synchronously.
    std::function<void(std::function<void()>)> m_runOnUiThread;
};

// The program folder (ending in "/") from the path of the running program file,
// or nothing when the file is not named "quillmere".
std::optional<std::wstring> FindProgramFolder(const std::wstring& modulePath);

// True while config.ini holds no saved main-window placement.
bool IsFirstStart(const std::wstring& configFile);

// The one application-state object of the program.
class CAppState {
public:
    CAppState() = default;
    ~CAppState();
    CAppState(const CAppState&) = delete;
    CAppState& operator=(const CAppState&) = delete;

    // Start-up configuration from the running program's path and the Documents folder.
    void Initialize();
    // The same with the two platform values given; returns false instead of
    // ending the process when the program file is not found in the path.
    bool InitializeFrom(const std::wstring& modulePath, const std::wstring& documentsFolder);

    // Sets the UI language and loads its UI text table, as the start-up does.
    void SelectUiLanguage(int language);
    // Fills the language codes that the reports test lang values against.
    void LoadLanguageCodes();

    // A page template with the shared page head put in; empty when there is none.
    std::wstring LoadPageTemplate(int resourceId) const;

    // Deletes every URL record.
    void FreeRecords();
    // Links a new record into the list at its place in URL order, after records
    // with the same URL; the list owns it from then on. Always true.
    bool InsertRecord(CUrlRecord* record);
    // Record number of the first record with exactly this URL; -1 when none.
    int FindRecordId(std::wstring_view url) const;
    // URL of the first record with this record number; empty when none.
    std::wstring GetRecordUri(int id) const;
    // Sets a record's checksum, keeping the checksum lookup up to date.
    void SetRecordChecksum(CUrlRecord& record, const std::wstring& checksum);
    // True when some record holds this checksum.
    bool HasRecordWithChecksum(const std::wstring& checksum) const {
        return m_recordIndex.HasChecksum(checksum);
    }
    // To be called after record numbers were changed in place.
    void InvalidateRecordIds() { m_recordIndex.InvalidateIds(); }
    // Writes the result file, then stamps LAST and saves the project; false when
    // the list is empty or the file cannot be written (nothing is changed then).
    bool SaveResults();
    // Replaces the list by the records of the project's result file; false when
    // no project is loaded or the file cannot be read.
    bool LoadResults();

    // After a completed crawl: numbers the records, turns their link URLs into
    // record numbers, keeps only the missing anchors and frees the page texts.
    // Always true.
    bool PostProcessCrawl(ICrawlWindow& window);
    // Writes the report overview and the detail report files of the current
    // project from the URL-record list; false when a file could not be written.
    bool BuildReports();
    // True when the URL lies outside the current project's website.
    bool IsExternalUrl(std::wstring_view url) const;

    // Sets every project member to its reset value.
    void ResetProject();
    // Resets and creates a new, empty project file named by the current time.
    void NewProject();
    // Resets and reads a project file.
    void LoadProject(const std::wstring& path);
    // Writes all sixteen keys of the current project to its file.
    void SaveProject();

    // The block of linked addresses ending a report row: the pages linking
    // here (linkedFrom) or a redirect's target, at most m_referrerLimit shown.
    std::wstring BuildReferrerBlock(const std::vector<uint32_t>& ids, bool linkedFrom) const;
    // Overview cell and detail rows of each report check, in check order.
    std::wstring BuildBrokenLinksSummary() const;
    std::wstring BuildBrokenLinksDetails() const;
    std::wstring BuildMissingAnchorsSummary() const;
    std::wstring BuildMissingAnchorsDetails() const;
    std::wstring BuildRedirectsSummary() const;
    std::wstring BuildRedirectsDetails() const;
    std::wstring BuildMetaRedirectsSummary() const;
    std::wstring BuildMetaRedirectsDetails() const;
    std::wstring BuildClientErrorsSummary() const;
    std::wstring BuildClientErrorsDetails() const;
    std::wstring BuildServerErrorsSummary() const;
    std::wstring BuildServerErrorsDetails() const;
    std::wstring BuildDuplicateContentSummary() const;
    std::wstring BuildDuplicateContentDetails() const;
    std::wstring BuildDuplicateTitlesSummary() const;
    std::wstring BuildDuplicateTitlesDetails() const;
    std::wstring BuildMissingTitlesSummary() const;
    std::wstring BuildMissingTitlesDetails() const;
    std::wstring BuildLongTitlesSummary() const;
    std::wstring BuildLongTitlesDetails() const;
    std::wstring BuildDuplicateDescriptionsSummary() const;
    std::wstring BuildDuplicateDescriptionsDetails() const;
    std::wstring BuildMissingDescriptionsSummary() const;
    std::wstring BuildMissingDescriptionsDetails() const;
    std::wstring BuildLongDescriptionsSummary() const;
    std::wstring BuildLongDescriptionsDetails() const;
    std::wstring BuildMissingCharsetsSummary() const;
    std::wstring BuildMissingCharsetsDetails() const;
    std::wstring BuildCharsetConflictsSummary() const;
    std::wstring BuildCharsetConflictsDetails() const;
    std::wstring BuildDeprecatedKeywordsSummary() const;
    std::wstring BuildDeprecatedKeywordsDetails() const;
    std::wstring BuildExternalLinksSummary() const;
    std::wstring BuildExternalLinksDetails() const;
    std::wstring BuildInsecureExternalLinksSummary() const;
    std::wstring BuildInsecureExternalLinksDetails() const;
    std::wstring BuildEmailLinksSummary() const;
    std::wstring BuildEmailLinksDetails() const;
    std::wstring BuildJsonLdPagesSummary() const;
    std::wstring BuildJsonLdPagesDetails() const;
    std::wstring BuildMissingLangAttributesSummary() const;
    std::wstring BuildMissingLangAttributesDetails() const;
    std::wstring BuildInvalidLangAttributesSummary() const;
    std::wstring BuildInvalidLangAttributesDetails() const;
    // The rows of the content-type table of internal or external records,
    // totals row included.
    std::wstring BuildContentTypeTable(bool external) const;

    // Writes an HTML text into the main window's browser as the page on show.
    void ShowHtml(const std::wstring& text);
    // Shows the current project's file path + suffix; when it cannot be read,
    // shows the file-load error page with that path and returns false.
    bool ShowProjectFile(const std::wstring& suffix);

    // Moves a window to the placement stored in a config.ini section, or to its
    // default, and maximises it when it was closed maximised.
    void RestoreWindowPlacement(IPlacementWindow& window, const std::wstring& section);
    // Stores a visible, not minimised window's placement in a config.ini section.
    void SaveWindowPlacement(IPlacementWindow& window, const std::wstring& section);

    // Rebuilds m_projectFiles and m_projectTimes from the data folder's project
    // files, newest first, and returns the rows of the Websites page.
    std::wstring BuildProjectList();
    // One table row of a list page for the project file at index n of the list;
    // each loads the project and leaves the current project reset.
    std::wstring BuildWebsitesRow(const std::wstring& path, int n);
    std::wstring BuildReportsRow(const std::wstring& path, int n);
    std::wstring BuildExplorerRow(const std::wstring& path, int n);
    std::wstring BuildSitemapRow(const std::wstring& path, int n);

    // Asks for a path and writes sitemap.txt / sitemap.xml of the current
    // project from the URL-record list, then opens it; a failure is shown in
    // an error box. Always true.
    bool SaveSitemapTxt(IMainWindow& window);
    bool SaveSitemapXml(IMainWindow& window);

    // Shows the update offer when a newer version is known; true when shown.
    bool OfferUpdate(void* ownerWindow);
    // On the UI thread: takes over the version the start-up downloaded and makes
    // the automatic offer.
    void TakeOverStartupCheck(const CUpdateInfo& info);

    bool m_autoUpdate = false;
    CUpdateInfo m_updateInfo;
    CStartupCheck m_startupCheck;
    CAppPaths m_paths;
    CLayoutRects m_layout;
    CUiResources m_ui;
    std::vector<std::wstring> m_projectFiles;
    std::vector<long long> m_projectTimes;
    CProjectSettings m_project;
    CUrlRecord* m_records = nullptr;
    std::mutex m_recordsLock;
    CUrlRecordIndex m_recordIndex;
    bool m_gridSortAscending = false;
    int m_gridSortColumn = 0;
    std::vector<std::wstring> m_languageCodes;
};

extern CAppState g_appState;

// Links a new record into g_appState's list; always true.
bool InsertRecord(CUrlRecord* record);
