#pragma once

#include <functional>
#include <string>

// Opens an address in the user's default browser, or a file with its default
// program. The window library installs the desktop's opener; tests install a
// recorder. Without one nothing is opened.
using ShellOpenHandler = std::function<bool(const std::wstring& target)>;

void SetShellOpenHandler(ShellOpenHandler handler);
// True when the handler reported success.
bool ShellOpen(const std::wstring& target);
