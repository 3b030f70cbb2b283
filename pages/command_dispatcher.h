#pragma once

#include <string>

#include "pages/command_table.h"

class CAppState;
class IMainWindow;

// Carries out a navigation of the main window's page that the window has
// cancelled: runs the command it names, or hands a web or mail address to the
// default browser; anything else does nothing. The window's own loads
// (IsOwnPageLoad) are let through by the window and never come here.
void RunNavigation(CAppState& state, const std::wstring& url, const std::wstring& pageBaseUrl,
                   IMainWindow& window);

// Runs one command; projectIndex is the row's index for words that take one.
void RunCommand(CAppState& state, const CCommandDef& command, int projectIndex,
                IMainWindow& window);
