/*
 * Builds the settings and information page by filling its template with UI texts, the formatted
 * release and version, the automatic update state in green or red, the language name and the
 * licence text of the UI language.
 */
#include "pages/info_page.h"

#include <cstdio>

#include "core/app_state.h"
#include "core/program_version.h"
#include "core/template_loader.h"
#include "core/text_functions.h"
#include "core/ui_text.h"
#include "pages/page_fill.h"

namespace {

std::wstring AutoUpdateCell() {
    if (g_appState.m_autoUpdate)
        return L"<span class=\"green\">" + UiText(45) + L"</span>";
    return L"<span class=\"red\">" + UiText(46) + L"</span>";
}

std::wstring LicenceText() {
    // Only German picks the German licence; every other language gets the English one.
    const bool german = g_appState.m_ui.m_language == kLanguageGerman;
    std::wstring text = LoadTextResource(german ? kGermanLicenceResource : kEnglishLicenceResource);
    // Each newline becomes <br> so the text keeps its lines in the page.
    ReplaceAll(text, L"\n", L"<br>");
    return text;
}

}  // namespace

std::wstring BuildInfoPage() {
    wchar_t release[32];
    // The month is padded to two digits, so month 3 shows as "03 / " followed by the year.
    std::swprintf(release, 32, L"%02d / %d", kProgramReleaseMonth, kProgramReleaseYear);
    wchar_t version[32];
    std::swprintf(version, 32, L"%d.%d.%d", kProgramMajor, kProgramMinor, kProgramBuild);
    const PagePlaceholder values[] = {
        {L"#TITLE#", UiText(61)},
        {L"#RELEASE#", UiText(34)},
        {L"#RELEASE2#", release},
        {L"#VER#", UiText(35)},
        {L"#VER2#", version},
        {L"#FREEUPDATE3#", UiText(39)},
        {L"#HOMEPAGE#", UiText(36)},
        {L"#HOMEPAGE2#", UiText(21)},
        {L"#HOMEPAGE3#", UiText(37)},
        {L"#AUTOUPDATE#", UiText(44)},
        {L"#AUTOUPDATE2#", AutoUpdateCell()},
        {L"#AUTOUPDATE3#", UiText(47)},
        {L"#LANGUAGE#", UiText(57)},
        {L"#LANGUAGE2#", g_appState.m_paths.m_languageName},
        {L"#LANGUAGE3#", UiText(58)},
        {L"#EULA#", LicenceText()},
    };
    return FillPlaceholders(g_appState.LoadPageTemplate(kInfoPageTemplate), values);
}
