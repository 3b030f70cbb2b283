#pragma once

#include <string>

// Template of the settings and information page, and the licence texts.
constexpr int kInfoPageTemplate = 140;
constexpr int kGermanLicenceResource = 224;
constexpr int kEnglishLicenceResource = 226;

// The settings and information page: version, release, home page, automatic
// update check, language and the licence text. The main window shows it with
// the Websites, Reports, Website Explorer and Sitemap buttons enabled and its
// own Info button disabled.
std::wstring BuildInfoPage();
