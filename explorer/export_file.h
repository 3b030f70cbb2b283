#pragma once

#include <functional>
#include <string>

class IMainWindow;

// Saves an export at a path the user chooses: asks with the save dialog
// (default name, filter text, extension), writes the file with write(path),
// then opens it with the desktop, or shows the error box when writing failed.
// Nothing happens when the dialog is cancelled.
void SaveExportFile(IMainWindow& window, const std::wstring& defaultName,
                    const std::wstring& filter, const std::wstring& extension,
                    const std::function<bool(const std::wstring& path)>& write);
