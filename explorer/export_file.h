#pragma once

#include <string>
#include <string_view>

// The path with ".ext" added when its file name does not end in it (letter
// case ignored): the save dialog of GTK leaves the extension to the program.
std::wstring AppendMissingExtension(const std::wstring& path, std::wstring_view extension);

// A file-type filter as the UI texts write it ("Text File (*.txt)|*.txt||")
// without its closing bars, as the toolkit's dialog takes it.
std::wstring FileDialogWildcard(std::wstring_view filter);

// Whether an address may be handed to the desktop to open: http, https,
// mailto and ftp addresses only, and never one that names the command host.
bool IsOpenableAddress(std::wstring_view uri);
