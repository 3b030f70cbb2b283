#pragma once

#include <functional>
#include <string>
#include <string_view>

class IMainWindow;

// Saves an export at a path the user chooses: asks with the save dialog
// (default name, filter text, extension), writes the file with write(path),
// then opens it with the desktop, or shows the error box when writing failed.
// Nothing happens when the dialog is cancelled.
void SaveExportFile(IMainWindow& window, const std::wstring& defaultName,
                    const std::wstring& filter, const std::wstring& extension,
                    const std::function<bool(const std::wstring& path)>& write);

// The path with ".ext" added when its file name does not end in it (letter
// case ignored): the save dialog of GTK leaves the extension to the program.
std::wstring AppendMissingExtension(const std::wstring& path, std::wstring_view extension);

// A file-type filter as the UI texts write it ("Text File (*.txt)|*.txt||")
// without its closing bars, as the toolkit's dialog takes it.
std::wstring FileDialogWildcard(std::wstring_view filter);

// Whether an address may be handed to the desktop to open: http, https,
// mailto and ftp addresses only, and never one that names the command host.
bool IsOpenableAddress(std::wstring_view uri);
