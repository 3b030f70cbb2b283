#include "explorer/export_file.h"

#include "pages/main_window_ops.h"

void SaveExportFile(IMainWindow& window, const std::wstring& defaultName,
                    const std::wstring& filter, const std::wstring& extension,
                    const std::function<bool(const std::wstring& path)>& write) {
    const std::optional<std::wstring> path = window.AskSavePath(defaultName, filter, extension);
    if (!path) return;
    if (write(*path)) {
        window.OpenWithDesktop(*path);
    } else {
        ShowFileError(window, *path);
    }
}
