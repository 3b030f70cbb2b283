#include "core/project_file.h"

#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cwchar>

#include "core/app_state.h"
#include "core/tag_codec.h"
#include "core/text_functions.h"
#include "platform/ini.h"
#include "platform/text_file.h"
#include "platform/unicode.h"

const wchar_t* const kDefaultHomePageNames[16] = {
    L"index.html",   L"index.htm",   L"index.shtml",  L"index.php",
    L"index.php8",   L"index.php7",  L"index.php5",   L"index.cgi",
    L"index.asp",    L"index.aspx",  L"default.asp",  L"default.aspx",
    L"default.html", L"default.htm", L"home.html",    L"home.htm",
};

namespace {

constexpr wchar_t kSection[] = L"WEBSITE";
// Values are read as into a buffer of 65,536 characters: a longer one is cut,
// and a list cut that way has lost its closing tag and reads as empty.
constexpr size_t kMaxValueLength = 65535;

std::wstring ReadText(const CIniReader& ini, const std::wstring& key,
                      const std::wstring& defaultValue) {
    // A lone CR is part of a line's value; the start address and the user
    // agent must not carry it into a record or a request.
    std::wstring text = ini.ReadString(kSection, key, defaultValue);
    BlankOutLineBreaks(text);
    return TrimCopy(text);
}

void ReadList(std::vector<std::wstring>& list, const wchar_t* key, const wchar_t* tag,
              const CIniReader& ini, bool keepWhenEmpty) {
    const std::wstring text = ReadText(ini, key, L"");
    if (keepWhenEmpty && text.empty()) return;
    GetTagStringArray(list, text, tag);
    SortStringArray(list);
}

// Creates the file holding only the UTF-16LE byte-order mark; fails when a file
// of that name exists, so two projects never share one.
bool CreateEmptyProjectFile(const std::wstring& path) {
    const int fd = ::open(NativePath(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const bool written = ::write(fd, "\xFF\xFE", 2) == 2;
    return ::close(fd) == 0 && written;
}

}  // namespace

uint64_t LocalTimeIntervals() {
    timeval now{};
    ::gettimeofday(&now, nullptr);
    std::tm local{};
    ::localtime_r(&now.tv_sec, &local);
    // The local fields read as if they were UTC: the count carries no time zone.
    const int64_t seconds = ::timegm(&local);
    constexpr int64_t kSecondsFrom1601To1970 = 11644473600;
    return static_cast<uint64_t>(seconds + kSecondsFrom1601To1970) * 10'000'000u +
           static_cast<uint64_t>(now.tv_usec / 1000) * 10'000u;
}

std::wstring ProjectFilePath(const std::wstring& dataFolder, uint64_t intervals) {
    wchar_t name[40];
    std::swprintf(name, 40, L"%x%x.vynq", static_cast<unsigned>(intervals >> 32),
                  static_cast<unsigned>(intervals & 0xFFFFFFFFu));
    return dataFolder + name;
}

std::wstring FormatScanDate(const std::tm& local, int language) {
    wchar_t text[64];
    const wchar_t* format =
        language == kLanguageGerman ? L"%d.%m.%Y %H:%M:%S" : L"%m/%d/%Y %H:%M:%S";
    return std::wcsftime(text, 64, format, &local) ? text : L"";
}

void CAppState::ResetProject() {
    CProjectSettings& p = m_project;
    p.m_filePath.clear();
    p.m_uri.clear();
    p.m_name.clear();
    p.m_lastScan.clear();
    p.m_maxRetries = 1;
    p.m_skipExternal = true;
    p.m_referrerLimit = 200;
    p.m_threads = 20;
    p.m_httpAndHttps = true;
    p.m_maxDepth = 100;
    p.m_maxTitle = 70;
    p.m_maxDesc = 320;
    p.m_userAgent = L"N";
    p.m_timeout = 10;
    p.m_includes.clear();
    p.m_excludes.clear();
    p.m_blacklist.clear();
    p.m_homePageNames.assign(std::begin(kDefaultHomePageNames), std::end(kDefaultHomePageNames));
    SortStringArray(p.m_homePageNames);
}

void CAppState::NewProject() {
    ResetProject();
    uint64_t intervals = LocalTimeIntervals();
    m_project.m_filePath = ProjectFilePath(m_paths.m_dataFolder, intervals);
    // Projects made within one clock tick take the next free name instead of
    // emptying each other's file.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const std::wstring path = ProjectFilePath(m_paths.m_dataFolder, intervals + attempt);
        if (CreateEmptyProjectFile(path)) {
            m_project.m_filePath = path;
            return;
        }
        if (errno != EEXIST) return;
    }
    // Every name taken: a later save must not overwrite another project.
    m_project.m_filePath.clear();
}

void CAppState::LoadProject(const std::wstring& pathArgument) {
    // Callers reload the current project by its own path, which the reset empties.
    const std::wstring path = pathArgument;
    ResetProject();
    CProjectSettings& p = m_project;
    p.m_filePath = path;
    // One reading of the file for all keys: a project list reads many projects.
    const CIniReader ini(path, kMaxValueLength);
    p.m_uri = ReadText(ini, L"URI", L"");
    p.m_name = ReadText(ini, L"NAME", L"");
    p.m_maxRetries = ini.ReadInt(kSection, L"MAXRETRIES", 1);
    p.m_threads = ini.ReadInt(kSection, L"THREADS", 20);
    p.m_maxDepth = ini.ReadInt(kSection, L"MAXDEPTH", 100);
    p.m_lastScan = ReadText(ini, L"LAST", L"");
    p.m_skipExternal = ini.ReadInt(kSection, L"SKIPEXTERNAL", 1) == 1;
    p.m_httpAndHttps = ini.ReadInt(kSection, L"HTTPANDS", 0) == 1;
    ReadList(p.m_homePageNames, L"HPNAMES", L"HPNA", ini, true);
    ReadList(p.m_includes, L"INCLUDES", L"INCL", ini, false);
    ReadList(p.m_excludes, L"EXCLUDES", L"EXCL", ini, false);
    ReadList(p.m_blacklist, L"BLACKLIST", L"BLCK", ini, false);
    p.m_maxTitle = ini.ReadInt(kSection, L"MAXTITLE", 70);
    p.m_maxDesc = ini.ReadInt(kSection, L"MAXDESC", 320);
    p.m_timeout = ini.ReadInt(kSection, L"TIMEOUT", 10);
    p.m_userAgent = ReadText(ini, L"USERAGENT", L"N");
}

void CAppState::SaveProject() {
    const CProjectSettings& p = m_project;
    const std::vector<std::pair<std::wstring, std::wstring>> keys = {
        {L"URI", p.m_uri},
        {L"NAME", p.m_name},
        {L"MAXRETRIES", std::to_wstring(p.m_maxRetries)},
        {L"THREADS", std::to_wstring(p.m_threads)},
        {L"MAXDEPTH", std::to_wstring(p.m_maxDepth)},
        {L"LAST", p.m_lastScan},
        {L"SKIPEXTERNAL", p.m_skipExternal ? L"1" : L"0"},
        {L"HTTPANDS", p.m_httpAndHttps ? L"1" : L"0"},
        {L"MAXTITLE", std::to_wstring(p.m_maxTitle)},
        {L"MAXDESC", std::to_wstring(p.m_maxDesc)},
        {L"HPNAMES", TagStringArray(L"HPNA", p.m_homePageNames)},
        {L"INCLUDES", TagStringArray(L"INCL", p.m_includes)},
        {L"EXCLUDES", TagStringArray(L"EXCL", p.m_excludes)},
        {L"BLACKLIST", TagStringArray(L"BLCK", p.m_blacklist)},
        {L"TIMEOUT", std::to_wstring(p.m_timeout)},
        {L"USERAGENT", p.m_userAgent},
    };
    // One rewrite of the file for all sixteen keys; the result is ignored.
    IniWriteStrings(kSection, keys, p.m_filePath);
}
