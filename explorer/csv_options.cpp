/*
 * Reads and writes the CSV export's delimiter and charset in the [CONFIG] section of the config
 * file, and finds a stored charset name in the offered list. The delimiter is stored as one
 * character and read back as a semicolon for anything but a comma. The charset stays free text,
 * matched against the list only by FindCsvCharsetIndex.
 */
#include "explorer/csv_options.h"

#include "core/app_state.h"
#include "core/text_functions.h"
#include "platform/ini.h"
#include "platform/unicode.h"

// Order matters because lookup takes the first prefix match: "iso-8859-1" must come before
// "iso-8859-13" and "iso-8859-15" to be found itself.
const std::array<std::wstring_view, 38> kCsvCharsets = {
    L"us-ascii",     L"unicode",      L"utf-8",        L"iso-8859-1",   L"iso-8859-2",
    L"iso-8859-3",   L"iso-8859-4",   L"iso-8859-5",   L"iso-8859-6",   L"iso-8859-7",
    L"iso-8859-8",   L"iso-8859-9",   L"iso-8859-13",  L"iso-8859-15",  L"windows-874",
    L"windows-1250", L"windows-1251", L"windows-1252", L"windows-1253", L"windows-1254",
    L"windows-1255", L"windows-1256", L"windows-1257", L"windows-1258", L"utf-7",
    L"utf-32",       L"utf-32be",     L"shift_jis",    L"gb2312",       L"ks_c_5601-1987",
    L"big5",         L"iso-2022-jp",  L"iso-2022-kr",  L"euc-jp",       L"euc-kr",
    L"cp875",        L"koi8-r",       L"koi8-u",
};

namespace {

constexpr wchar_t kConfigSection[] = L"CONFIG";

}  // namespace

int FindCsvCharsetIndex(std::wstring_view storedName) {
    // Every name begins with the empty text; a blank key means the default.
    if (storedName.empty())
        storedName = L"unicode";
    for (size_t i = 0; i < kCsvCharsets.size(); ++i) {
        // A partial name picks the earliest entry it begins: "utf" gives 2 (utf-8), not utf-7 or
        // utf-32.
        if (StartsWithNoCase(kCsvCharsets[i], storedName))
            return static_cast<int>(i);
    }
    return -1;
}

CCsvOptions ReadCsvOptions(const std::wstring& configFile, int language) {
    CCsvOptions options;
    // Trimmed, so a value of only spaces counts as blank and falls back to the language default.
    std::wstring delimiter = TrimCopy(IniReadString(kConfigSection, L"CSVDEL", L"", configFile));
    if (delimiter.empty())
        delimiter = language == kLanguageGerman ? L";" : L",";
    // Only an exact "," gives a comma; a stored tab or "|" is read as a semicolon.
    options.m_semicolon = delimiter != L",";
    // Kept as read after trimming, which may be empty or a name outside the list; CharsetOrDefault
    // and FindCsvCharsetIndex deal with both.
    options.m_charset =
        TrimCopy(IniReadString(kConfigSection, L"CSVCHARSET", L"unicode", configFile));
    return options;
}

void SaveCsvOptions(const std::wstring& configFile, const CCsvOptions& options) {
    // The delimiter is written as its single character, so reading it back gives the same choice.
    IniWriteStrings(kConfigSection,
                    {{L"CSVDEL", std::wstring(1, options.Delimiter())},
                     {L"CSVCHARSET", options.CharsetOrDefault()}},
                    configFile);
}
