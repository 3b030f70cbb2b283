#include <cstdlib>
#include <cstdio>

#include "core/app_state.h"
#include "core/install_ping.h"
#include "core/language_codes.h"
#include "core/program_version.h"
#include "core/template_loader.h"
#include "core/ui_text.h"
#include "platform/folders.h"
#include "platform/ini.h"
#include "platform/unicode.h"

namespace {

constexpr wchar_t kProgramFileName[] = L"/quillmere";

}  // namespace

std::optional<std::wstring> FindProgramFolder(const std::wstring& modulePath) {
    std::wstring path;
    for (wchar_t c : modulePath) {
        if (c != L'"' && c != L'\'') path += c;
    }
    while (!path.empty() && IsTrimSpace(path.back())) path.pop_back();
    // Only the file name counts: a folder named like the program (a source
    // checkout, say) must not be taken for it.
    const std::wstring lower = ToLowerCopy(path);
    const std::wstring_view name = kProgramFileName;
    if (!lower.ends_with(name)) return std::nullopt;
    return path.substr(0, path.size() - name.size() + 1);
}

bool IsFirstStart(const std::wstring& configFile) {
    // The main window writes its placement on closing; until then every start is a first one.
    const std::wstring top = TrimCopy(IniReadString(L"WINDOW", L"TOP", L"UNK", configFile));
    return top.empty() || top == L"UNK";
}

void CAppState::Initialize() {
    const std::wstring modulePath = ProgramFilePath();
    // A misnamed program ends before anything is created, the Documents folder
    // included (finding it creates it when missing). Nothing needs tidying.
    if (!FindProgramFolder(modulePath)) std::_Exit(-1);
    if (!InitializeFrom(modulePath, DocumentsFolder())) std::_Exit(-1);
}

bool CAppState::InitializeFrom(const std::wstring& modulePath,
                               const std::wstring& documentsFolder) {
    const auto programFolder = FindProgramFolder(modulePath);
    if (!programFolder) return false;
    if (documentsFolder.empty()) {
        std::fputs("quillmere: cannot find the Documents folder (HOME is not set)\n", stderr);
        return false;
    }
    m_paths.m_programFolder = *programFolder;

    std::wstring data = documentsFolder;
    if (!data.ends_with(L'/')) data += L'/';
    data += L"Torvix Quillmere/";
    CreateFolder(data);
    m_paths.m_dataFolder = data;
    m_paths.m_configFile = data + L"config.ini";

    m_paths.m_cookieFolder = data + L"Cookies/";
    CreateFolder(m_paths.m_cookieFolder);
    DeleteFilesWithSuffix(m_paths.m_cookieFolder, L".xml");

    const std::wstring& config = m_paths.m_configFile;
    m_autoUpdate = IniReadInt(L"CONFIG", L"AUTOUPDATE", 1, config) == 1;
    m_paths.m_languageFile =
        ToLowerCopy(TrimCopy(IniReadString(L"CONFIG", L"LANGFILE", L"english.lang", config)));
    const bool german = m_paths.m_languageFile.find(L"deutsch.lang") != std::wstring::npos;
    SelectUiLanguage(german ? kLanguageGerman : kLanguageEnglish);

    const bool firstStart = IsFirstStart(config);
    // With a UI thread to hand the result to, the network waits happen beside
    // the opening window; without one (headless) they are made here and now.
    const bool inBackground = static_cast<bool>(m_ui.m_runOnUiThread);
    if (inBackground) {
        m_startupCheck.Start(firstStart, m_ui.m_runOnUiThread,
                             [this](const CUpdateInfo& info) { TakeOverStartupCheck(info); });
    } else {
        m_updateInfo.DownloadVersionInfo(kProductCode);
        if (m_autoUpdate) OfferUpdate(nullptr);
    }

    if (m_ui.m_loadBackgroundBitmaps) m_ui.m_loadBackgroundBitmaps();

    if (!inBackground && firstStart) SendInstallPing(kProductCode);

    LoadLanguageCodes();
    return true;
}

void CAppState::SelectUiLanguage(int language) {
    const bool german = language == kLanguageGerman;
    m_ui.m_language = german ? kLanguageGerman : kLanguageEnglish;
    m_paths.m_languageName = german ? L"Deutsch (German)" : L"English";
    LoadUiTextTable(LoadTextResource(german ? kGermanUiTextResource : kEnglishUiTextResource));
}

void CAppState::LoadLanguageCodes() {
    m_languageCodes.assign(AcceptedLanguageCodes().begin(), AcceptedLanguageCodes().end());
}
