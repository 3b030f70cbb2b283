#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

// INI files as the program's settings and project files use them: "[section]" headers and
// "key=value" lines, sections and keys found without regard to letter case. A file that starts
// with the UTF-16LE byte-order mark is read and rewritten as UTF-16LE, any other as UTF-8.

// Value of a key, as GetPrivateProfileString gives it: the default when file, section or key is
// missing.
std::wstring IniReadString(const std::wstring& section, const std::wstring& key,
                           const std::wstring& defaultValue, const std::wstring& path);

// Value of a key as a decimal integer, as GetPrivateProfileInt gives it: the default when missing.
int IniReadInt(const std::wstring& section, const std::wstring& key, int defaultValue,
               const std::wstring& path);

// A file read once for many keys: the same values as the single-key reads above
// give while the file does not change. With a maximum length, at most that many
// characters of a value are taken, as a read into a buffer of that size would.
class CIniReader {
public:
    explicit CIniReader(const std::wstring& path, size_t maxValueLength = std::wstring::npos);
    ~CIniReader();
    CIniReader(const CIniReader&) = delete;
    CIniReader& operator=(const CIniReader&) = delete;

    std::wstring ReadString(const std::wstring& section, const std::wstring& key,
                            const std::wstring& defaultValue) const;
    int ReadInt(const std::wstring& section, const std::wstring& key, int defaultValue) const;

private:
    struct Lines;
    std::unique_ptr<Lines> m_lines;  // none when the file cannot be read
};

// Sets a key, keeping every other line; creates the file and the section when missing. A line
// break in the value is written as a blank. False when the file cannot be written.
bool IniWriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value,
                    const std::wstring& path);

// Sets several keys of one section in order, as that many IniWriteString calls
// would, reading and writing the file once.
bool IniWriteStrings(const std::wstring& section,
                     const std::vector<std::pair<std::wstring, std::wstring>>& keys,
                     const std::wstring& path);
