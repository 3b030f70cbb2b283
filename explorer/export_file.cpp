/*
 * Helpers for saving exports and opening addresses: ask for a path, write, then open the file or
 * report the failure; add a missing extension to a chosen name; strip a filter's trailing bars for
 * the toolkit; and check an address before the desktop gets it.
 */
#include "explorer/export_file.h"

#include "core/link_target.h"
#include "pages/main_window_ops.h"
#include "platform/unicode.h"

void SaveExportFile(IMainWindow& window, const std::wstring& defaultName,
                    const std::wstring& filter, const std::wstring& extension,
                    const std::function<bool(const std::wstring& path)>& write) {
    const std::optional<std::wstring> path = window.AskSavePath(defaultName, filter, extension);
    // A cancelled dialog gives no path, so nothing is written, opened or reported.
    if (!path) return;
    if (write(*path)) {
        window.OpenWithDesktop(*path);
    } else {
        ShowFileError(window, *path);
    }
}

std::wstring AppendMissingExtension(const std::wstring& path, std::wstring_view extension) {
    const std::wstring suffix = L"." + std::wstring(extension);
    // Only the part after the last '/' is checked, so a dot in a folder name does not count as an
    // extension.
    const size_t slash = path.rfind(L'/');
    const std::wstring_view name =
        std::wstring_view(path).substr(slash == std::wstring::npos ? 0 : slash + 1);
    // The name must be longer than the suffix: "report.CSV" stays as it is, "report" becomes
    // "report.csv", and a bare ".csv" becomes ".csv.csv".
    if (name.size() > suffix.size() &&
        ToLowerCopy(name.substr(name.size() - suffix.size())) == ToLowerCopy(suffix)) {
        return path;
    }
    return path + suffix;
}

std::wstring FileDialogWildcard(std::wstring_view filter) {
    // Every trailing bar is removed: "Text File (*.txt)|*.txt||" becomes "Text File
    // (*.txt)|*.txt".
    while (!filter.empty() && filter.back() == L'|')
        filter.remove_suffix(1);
    return std::wstring(filter);
}

bool IsOpenableAddress(std::wstring_view uri) {
    // The report pages' link rule: only these four schemes, no command host.
    return !uri.empty() && IsSafeLinkTarget(uri);
}
