#pragma once

#include <optional>
#include <string>

class wxWindow;

// The save dialog of the exports: starts in the user's documents folder with a
// default name, asks before overwriting, and gives the chosen path ending in the
// extension (GTK does not add it). Filter in the UI texts' form
// ("Text File (*.txt)|*.txt||"); nothing when cancelled.
std::optional<std::wstring> AskSaveFilePath(wxWindow* owner, const std::wstring& defaultName,
                                            const std::wstring& filter,
                                            const std::wstring& extension);

// The wx form of a UI-text filter: the trailing "||" dropped.
std::wstring WxFileFilter(const std::wstring& filter);
