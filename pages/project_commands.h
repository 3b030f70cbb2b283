#pragma once

#include <string>

#include "pages/command_table.h"

class CAppState;
class IMainWindow;

// The commands on the current project (the one the details or report page on
// show has loaded). Each does nothing when no project is loaded, and shows the
// Websites page again when the project's file has vanished.
void RunCurrentProjectCommand(CAppState& state, const CCommandDef& command, IMainWindow& window);

// True when a project file is still there; otherwise shows the Websites page.
bool IsProjectFileThere(CAppState& state, const std::wstring& path, IMainWindow& window);
