#pragma once

#include <array>
#include <string>
#include <string_view>

// The charset names the CSV options offer, in their order; "unicode" is UTF-16LE.
extern const std::array<std::wstring_view, 38> kCsvCharsets;

// Index of the first charset name that begins with the stored name, letter case
// ignored; -1 when none does. A blank name selects "unicode", the default.
int FindCsvCharsetIndex(std::wstring_view storedName);

// The export's choices as config.ini keeps them in [CONFIG] CSVDEL and CSVCHARSET.
struct CCsvOptions {
    bool m_semicolon = false;
    // As stored or chosen; may be empty or a name that is not in the list.
    std::wstring m_charset;

    wchar_t Delimiter() const { return m_semicolon ? L';' : L','; }
    // The charset to write with: the chosen name, or "unicode" when none.
    std::wstring CharsetOrDefault() const { return m_charset.empty() ? L"unicode" : m_charset; }
};

// Reads the options; a missing or blank delimiter is ";" with the German UI
// texts and "," otherwise, any other text but "," counts as ";".
CCsvOptions ReadCsvOptions(const std::wstring& configFile, int language);

// Writes the delimiter and the charset (CharsetOrDefault) to config.ini.
void SaveCsvOptions(const std::wstring& configFile, const CCsvOptions& options);
