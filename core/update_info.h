#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// How a download of the version file ended.
enum class VersionDownload {
    kRead,      // all five values read
    kNoValues,  // a file came, but a value is missing or empty: all set to -1
    // No file: with no response the values are kept; an error answer holds no
    // values, so all are set to -1.
    kFailed,
};

// The version and release date named by the maker's version file.
class CUpdateInfo {
public:
    // Downloads and reads the version file of the product; true when all five values were read.
    bool DownloadVersionInfo(const std::wstring& productCode);
    // The same, telling a failed download from a file without values.
    VersionDownload Download(const std::wstring& productCode,
                             std::function<bool()> isAborted = {});
    // Reads the five values out of the text of a version file; false (all -1)
    // when one is missing.
    bool ReadVersionText(std::wstring text);
    // True when the values name a version newer than the program's own.
    bool IsNewerThanProgram() const;

    int m_major = -1;
    int m_minor = -1;
    int m_build = -1;
    int m_releaseMonth = -1;
    int m_releaseYear = -1;
};

// The value between "<tag>" and "</tag>" of an upper-cased version text, read
// as _wtoi does; nothing when a tag is missing or the value is empty.
std::optional<int> ReadVersionValue(std::wstring_view text, wchar_t tag);
