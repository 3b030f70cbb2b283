#include <algorithm>

#include "core/app_state.h"
#include "core/command_url.h"
#include "core/text_functions.h"
#include "core/ui_text.h"
#include "platform/folders.h"
#include "reports/report_html.h"

// The rows of the four list pages. Every value taken from a project file is
// escaped: the file is outside input, and its address is a link only when it
// is a web or mail address.

namespace {

constexpr wchar_t kIconGap[] = L" &nbsp;&nbsp;&nbsp;&nbsp;";

std::wstring CommandHref(std::wstring_view word, int n) {
    return L"<a href=\"" + std::wstring(kCommandUrlPrefix) + std::wstring(word) +
           std::to_wstring(n) + L"\">";
}

// A command link with an image before its text.
std::wstring IconLink(std::wstring_view word, int n, const wchar_t* image, int text) {
    return CommandHref(word, n) + L"<img src=\"" + image + L"\"> " + UiText(text) + L"</a>";
}

std::wstring NameLink(std::wstring_view word, int n, const std::wstring& name) {
    return L"<span class=\"wsname\">" + CommandHref(word, n) + HtmlEscape(name) + L"</a></span>";
}

// "URI: " with the start address, "Database:" and the scan status.
std::wstring AddressCell(const std::wstring& uri, const std::wstring& status,
                         const wchar_t* closingTag) {
    // An empty address would link to the page's own base folder.
    const std::wstring link = uri.empty() ? std::wstring() : CrawledLink(uri);
    return L"URI: " + link + L"<br>" + UiText(117) + L" " + status + closingTag;
}

std::wstring Row(const std::wstring& cell1, const std::wstring& cell2, const std::wstring& cell3) {
    return L"<tr>\n<td>" + cell1 + L"</td>\n<td>" + cell2 + L"</td>\n<td>" + cell3 +
           L"</td>\n</tr>\n";
}

bool IsScanned(const CProjectSettings& project) { return !project.m_lastScan.empty(); }

// The cell 2 shared by the rows of the reports, explorer and sitemap pages.
std::wstring ScanStatusCell(const CProjectSettings& p, int n) {
    const std::wstring status =
        IsScanned(p)
            ? EscapeMarkup(p.m_lastScan)
            : UiText(121) + L" | " + CommandHref(L"runwebsite?", n) + UiText(120) + L"</a>";
    return AddressCell(p.m_uri, status, L"</span>");
}

// A row of the reports or explorer page: its name and first icon open the
// project's view with the word, or start a scan while there is nothing to see.
std::wstring OpenOrScanRow(const CProjectSettings& p, int n, const wchar_t* openWord,
                           const wchar_t* image, int text) {
    const wchar_t* word = IsScanned(p) ? openWord : L"runwebsite?";
    return Row(NameLink(word, n, p.m_name), ScanStatusCell(p, n),
               L"<span class=\"editicon\">" + IconLink(word, n, image, text) + kIconGap +
                   IconLink(L"runwebsite?", n, L"refresh.png", 126) + L"</span>");
}

// Loads the project, builds its row and resets the current project.
template <typename BuildCells>
std::wstring ProjectRow(CAppState& state, const std::wstring& path, BuildCells build) {
    state.LoadProject(path);
    std::wstring row = build(state.m_project);
    state.ResetProject();
    return row;
}

}  // namespace

std::wstring CAppState::BuildProjectList() {
    m_projectFiles.clear();
    m_projectTimes.clear();
    std::vector<CFolderFile> files = ListFilesWithSuffix(m_paths.m_dataFolder, L".vynq");
    // Newest first; files of the same second keep the order they were found in.
    std::stable_sort(files.begin(), files.end(), [](const CFolderFile& a, const CFolderFile& b) {
        return a.m_writeTime > b.m_writeTime;
    });
    for (CFolderFile& file : files) {
        m_projectFiles.push_back(std::move(file.m_path));
        m_projectTimes.push_back(file.m_writeTime);
    }
    std::wstring rows;
    for (size_t n = 0; n < m_projectFiles.size(); ++n) {
        rows += BuildWebsitesRow(m_projectFiles[n], static_cast<int>(n));
    }
    return rows;
}

std::wstring CAppState::BuildWebsitesRow(const std::wstring& path, int n) {
    return ProjectRow(*this, path, [n](const CProjectSettings& p) {
        const std::wstring status = IsScanned(p) ? EscapeMarkup(p.m_lastScan) + L" | " +
                                                       CommandHref(L"reportwebsite?", n) +
                                                       UiText(128) + L"</a>"
                                                 : UiText(121);
        return Row(NameLink(L"editwebsite?", n, p.m_name), AddressCell(p.m_uri, status, L"</p>"),
                   L"<span class=\"editicon\">" +
                       IconLink(L"runwebsite?", n, L"analyze.png", 105) + kIconGap +
                       IconLink(L"editwebsite?", n, L"edit.png", 106) + kIconGap +
                       IconLink(L"deletewebsite?", n, L"delete.png", 107) + L"</span>");
    });
}

std::wstring CAppState::BuildReportsRow(const std::wstring& path, int n) {
    return ProjectRow(*this, path, [n](const CProjectSettings& p) {
        return OpenOrScanRow(p, n, L"reportwebsite?", L"report.png", 125);
    });
}

std::wstring CAppState::BuildExplorerRow(const std::wstring& path, int n) {
    return ProjectRow(*this, path, [n](const CProjectSettings& p) {
        return OpenOrScanRow(p, n, L"opengrid?", L"explore.png", 127);
    });
}

std::wstring CAppState::BuildSitemapRow(const std::wstring& path, int n) {
    return ProjectRow(*this, path, [n](const CProjectSettings& p) {
        const bool scanned = IsScanned(p);
        const wchar_t* xml = scanned ? L"sitemapxml?" : L"runwebsite?";
        const wchar_t* txt = scanned ? L"sitemaptxt?" : L"runwebsite?";
        return Row(L"<span class=\"wsname\">" + HtmlEscape(p.m_name) + L"</span>",
                   ScanStatusCell(p, n),
                   L"<span class=\"editicon\">" + IconLink(xml, n, L"sxml.png", 122) + kIconGap +
                       IconLink(txt, n, L"stxt.png", 123) + kIconGap +
                       IconLink(L"runwebsite?", n, L"refresh.png", 126) + L"</span>");
    });
}
