#include "platform/ini.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/safe_file.h"
#include "platform/text_file.h"
#include "platform/unicode.h"

namespace {

enum class LineKind { Other, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    std::wstring name;        // section name or key, trimmed
    std::wstring_view value;  // everything after the first "=", untrimmed
};

// A file's lines without their line ends, and how to write them back.
struct IniFile {
    std::vector<std::wstring> lines;
    TextEncoding encoding = TextEncoding::Utf8;
    bool hasUtf8Mark = false;
};

struct KeyLocation {
    size_t section = std::wstring::npos;   // header of the first matching section
    size_t key = std::wstring::npos;       // the key's line in that section
    size_t insertAt = std::wstring::npos;  // where a new key of that section goes
};

ParsedLine ParseLine(std::wstring_view line) {
    ParsedLine parsed;
    size_t first = 0;
    while (first < line.size() && IsTrimSpace(line[first])) ++first;
    if (first == line.size() || line[first] == L';') return parsed;
    if (line[first] == L'[') {
        if (const size_t close = line.find(L']', first + 1); close != std::wstring_view::npos) {
            parsed.kind = LineKind::Section;
            parsed.name = TrimCopy(line.substr(first + 1, close - first - 1));
            return parsed;
        }
    }
    const size_t equals = line.find(L'=');
    if (equals == std::wstring_view::npos) return parsed;
    parsed.kind = LineKind::Key;
    parsed.name = TrimCopy(line.substr(0, equals));
    parsed.value = line.substr(equals + 1);
    return parsed;
}

bool SameName(const std::wstring& a, const std::wstring& b) {
    return ToLowerCopy(a) == ToLowerCopy(b);
}

KeyLocation LocateKey(const std::vector<std::wstring>& lines, const std::wstring& section,
                      const std::wstring& key) {
    const std::wstring wantedSection = TrimCopy(section);
    const std::wstring wantedKey = TrimCopy(key);
    KeyLocation location;
    for (size_t i = 0; i < lines.size(); ++i) {
        const ParsedLine parsed = ParseLine(lines[i]);
        if (parsed.kind == LineKind::Section) {
            if (location.section != std::wstring::npos) break;  // the section ends here
            if (SameName(parsed.name, wantedSection)) {
                location.section = i;
                location.insertAt = i + 1;
            }
            continue;
        }
        if (location.section == std::wstring::npos || parsed.kind != LineKind::Key) continue;
        location.insertAt = i + 1;
        if (SameName(parsed.name, wantedKey)) {
            location.key = i;
            break;
        }
    }
    return location;
}

// Lines end at LF; a CR right before it belongs to the line end, any other CR to the content.
std::vector<std::wstring> SplitLines(std::wstring_view text) {
    std::vector<std::wstring> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find(L'\n', start);
        if (end == std::wstring_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        const size_t contentEnd = (end > start && text[end - 1] == L'\r') ? end - 1 : end;
        lines.emplace_back(text.substr(start, contentEnd - start));
        start = end + 1;
    }
    return lines;
}

IniFile ParseIni(std::string_view bytes) {
    IniFile file;
    file.hasUtf8Mark = bytes.starts_with("\xEF\xBB\xBF");
    file.lines = SplitLines(DecodeText(bytes, TextEncoding::Utf8, &file.encoding));
    return file;
}

std::optional<IniFile> LoadIni(const std::wstring& path) {
    const auto bytes = ReadFileBytes(path);
    if (!bytes) return std::nullopt;
    return ParseIni(*bytes);
}

std::string SerializeIni(const IniFile& file) {
    std::wstring text;
    for (const auto& line : file.lines) {
        text += line;
        text += L"\r\n";
    }
    if (file.encoding == TextEncoding::Utf16Le) return "\xFF\xFE" + WideToUtf16Le(text);
    return (file.hasUtf8Mark ? "\xEF\xBB\xBF" : "") + WideToUtf8(text);
}

// The raw value of the key, when the section and the key are there.
std::optional<std::wstring> FindRawValue(const std::vector<std::wstring>& lines,
                                         const std::wstring& section, const std::wstring& key) {
    const KeyLocation location = LocateKey(lines, section, key);
    if (location.key == std::wstring::npos) return std::nullopt;
    return std::wstring(ParseLine(lines[location.key]).value);
}

// Trimmed, then one pair of equal quotes around the whole value dropped.
std::wstring CleanValue(std::wstring_view raw) {
    std::wstring value = TrimCopy(raw);
    if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

// Writers on different threads must not lose each other's keys.
std::mutex& WriteMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

struct CIniReader::Lines {
    std::vector<std::wstring> lines;
};

CIniReader::CIniReader(const std::wstring& path) {
    if (auto file = LoadIni(path)) m_lines.reset(new Lines{std::move(file->lines)});
}

CIniReader::~CIniReader() = default;

std::wstring CIniReader::ReadString(const std::wstring& section, const std::wstring& key,
                                    const std::wstring& defaultValue) const {
    const auto raw = m_lines ? FindRawValue(m_lines->lines, section, key) : std::nullopt;
    return raw ? CleanValue(*raw) : defaultValue;
}

int CIniReader::ReadInt(const std::wstring& section, const std::wstring& key,
                        int defaultValue) const {
    const auto raw = m_lines ? FindRawValue(m_lines->lines, section, key) : std::nullopt;
    if (!raw) return defaultValue;
    // Like the string it is read through, an empty value counts as missing.
    const std::wstring value = CleanValue(*raw);
    if (value.empty()) return defaultValue;
    return ParseDecimal32(value);
}

std::wstring IniReadString(const std::wstring& section, const std::wstring& key,
                           const std::wstring& defaultValue, const std::wstring& path) {
    return CIniReader(path).ReadString(section, key, defaultValue);
}

int IniReadInt(const std::wstring& section, const std::wstring& key, int defaultValue,
               const std::wstring& path) {
    return CIniReader(path).ReadInt(section, key, defaultValue);
}

bool IniWriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value,
                    const std::wstring& path) {
    return IniWriteStrings(section, {{key, value}}, path);
}

bool IniWriteStrings(const std::wstring& section,
                     const std::vector<std::pair<std::wstring, std::wstring>>& keys,
                     const std::wstring& path) {
    std::lock_guard lock(WriteMutex());
    IniFile file;
    if (auto loaded = LoadIni(path)) {
        file = std::move(*loaded);
    } else {
        // A file that is there but cannot be read must not be replaced by an empty one.
        struct stat st {};
        if (::stat(NativePath(path).c_str(), &st) == 0 || errno != ENOENT) return false;
    }
    for (const auto& [key, value] : keys) {
        std::wstring line = key + L"=" + value;
        const KeyLocation location = LocateKey(file.lines, section, key);
        if (location.key != std::wstring::npos) {
            file.lines[location.key] = std::move(line);
        } else if (location.section != std::wstring::npos) {
            file.lines.insert(file.lines.begin() + location.insertAt, std::move(line));
        } else {
            file.lines.push_back(L"[" + section + L"]");
            file.lines.push_back(std::move(line));
        }
    }
    return ReplaceFileSafely(path, SerializeIni(file));
}
