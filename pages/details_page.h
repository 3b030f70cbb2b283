#pragma once

#include <string>

#include "core/project_settings.h"

// Template of the details page.
constexpr int kDetailsPageTemplate = 144;

// The name the details page shows for a USERAGENT value: the four built-in
// codes by their names, any other value as it is.
std::wstring UserAgentName(const std::wstring& userAgent);

// The details page of a project's values (template 144 with the page head).
std::wstring BuildDetailsPage(const CProjectSettings& project);

// Loads the project file as the current project and returns its details page.
// The main window shows it with the Websites, Reports and Website Explorer
// buttons enabled.
std::wstring BuildWebsiteDetailsPage(const std::wstring& projectFile);
