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

// Trimmed, then one pair of equal quotes around the whole value dropped; at
// most maxLength characters of the result are taken (and copied).
std::wstring CleanValue(std::wstring_view raw, size_t maxLength = std::wstring::npos) {
    std::wstring_view value = TrimView(raw);
    if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::wstring(value.substr(0, maxLength));
}

// Writers on different threads must not lose each other's keys.
std::mutex& WriteMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

// The section headers and keys of a file with their values already cleaned and
// cut, so that a giant line costs nothing after the one reading of the file.
struct CIniReader::Lines {
    struct Entry {
        LineKind kind;
        std::wstring name;
        std::wstring value;
    };
    std::vector<Entry> entries;

    // The value of the key in the first section of that name.
    const std::wstring* Find(const std::wstring& section, const std::wstring& key) const {
        const std::wstring wantedSection = ToLowerCopy(TrimCopy(section));
        const std::wstring wantedKey = ToLowerCopy(TrimCopy(key));
        bool inSection = false;
        for (const Entry& entry : entries) {
            if (entry.kind == LineKind::Section) {
                if (inSection)
                    break;  // the section ends here
                inSection = entry.name == wantedSection;
            } else if (inSection && entry.name == wantedKey) {
                return &entry.value;
            }
        }
        return nullptr;
    }
};

namespace {

// A file's bytes after the byte-order mark, split into lines and decoded one
// line at a time, so that the text is never held whole beside the bytes.
class CByteLines {
public:
    CByteLines(std::string_view bytes, TextEncoding encoding)
        : m_bytes(bytes), m_unit(encoding == TextEncoding::Utf16Le ? 2 : 1) {}

    // The next line without its line end (LF, or CR LF); false at the end.
    bool Next(std::string_view& line) {
        if (m_at >= m_bytes.size())
            return false;
        size_t end = m_at;
        while (end + m_unit <= m_bytes.size() && !IsUnit(end, '\n'))
            end += m_unit;
        if (end + m_unit > m_bytes.size()) {
            // The last line, without a line end (an odd byte left over included).
            line = m_bytes.substr(m_at);
            m_at = m_bytes.size();
            return true;
        }
        const size_t next = end + m_unit;
        if (end - m_at >= m_unit && IsUnit(end - m_unit, '\r'))
            end -= m_unit;
        line = m_bytes.substr(m_at, end - m_at);
        m_at = next;
        return true;
    }

    std::wstring Decode(std::string_view bytes) const {
        return m_unit == 2 ? Utf16LeToWide(bytes) : Utf8ToWide(bytes);
    }
    // The first bytes of a line, at most count, ending on a character's end.
    std::string_view Head(std::string_view line, size_t count) const {
        size_t n = std::min(count, line.size()) & ~(m_unit - 1);
        if (m_unit == 2 && n >= 2 && (static_cast<unsigned char>(line[n - 1]) & 0xFC) == 0xD8)
            n -= 2;  // a high surrogate waits for its pair
        while (m_unit == 1 && n > 0 && n < line.size() && IsContinuation(line[n]))
            --n;
        return line.substr(0, n);
    }
    // The last bytes of a line, about count, starting at a character's start.
    std::string_view Tail(std::string_view line, size_t count) const {
        size_t s = line.size() > count ? (line.size() - count) & ~(m_unit - 1) : 0;
        if (m_unit == 2 && s + 1 < line.size() &&
            (static_cast<unsigned char>(line[s + 1]) & 0xFC) == 0xDC)
            s += 2;  // the second half of a pair
        while (m_unit == 1 && s < line.size() && IsContinuation(line[s]))
            ++s;
        return line.substr(s);
    }

private:
    bool IsUnit(size_t at, char c) const {
        return m_bytes[at] == c && (m_unit == 1 || m_bytes[at + 1] == '\0');
    }
    static bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

    std::string_view m_bytes;
    size_t m_unit;
    size_t m_at = 0;
};

// A key line far longer than the value it may give: only its start and its end
// are decoded (the end decides the trimming and the quotes). Gives the key;
// nothing when the line is of another form, which is then decoded whole.
std::optional<std::wstring> ReadLongKeyLine(const CByteLines& lines, std::string_view line,
                                            size_t maxLength, std::wstring& value) {
    const std::wstring head = lines.Decode(lines.Head(line, 8 * (maxLength + 2)));
    ParsedLine parsed = ParseLine(head);
    // A "[" line may close its header past the head: only the whole line tells.
    if (parsed.kind != LineKind::Key || TrimView(head).starts_with(L'['))
        return std::nullopt;
    size_t first = 0;
    while (first < parsed.value.size() && IsTrimSpace(parsed.value[first]))
        ++first;
    const std::wstring tail = lines.Decode(lines.Tail(line, 64));
    const std::wstring_view end = TrimView(tail);
    // The value must run past the head, and the head hold all that is taken.
    if (end.empty() || parsed.value.size() - first < maxLength + 2)
        return std::nullopt;
    const wchar_t open = parsed.value[first];
    if ((open == L'"' || open == L'\'') && end.back() == open)
        ++first;
    value = parsed.value.substr(first, maxLength);
    return std::move(parsed.name);
}

}  // namespace

CIniReader::CIniReader(const std::wstring& path, size_t maxValueLength) {
    const auto bytes = ReadFileBytes(path);
    if (!bytes)
        return;
    std::string_view rest = *bytes;
    const TextEncoding encoding = TakeByteOrderMark(rest, TextEncoding::Utf8);
    m_lines = std::make_unique<Lines>();
    CByteLines lines(rest, encoding);
    for (std::string_view bytesOfLine; lines.Next(bytesOfLine);) {
        std::wstring value;
        // (A maximum too large to multiply never makes a line long.)
        if (maxValueLength < SIZE_MAX / 16 - 2 && bytesOfLine.size() > 16 * (maxValueLength + 2)) {
            if (auto key = ReadLongKeyLine(lines, bytesOfLine, maxValueLength, value)) {
                m_lines->entries.push_back({LineKind::Key, ToLowerCopy(*key), std::move(value)});
                continue;
            }
        }
        const std::wstring line = lines.Decode(bytesOfLine);
        const ParsedLine parsed = ParseLine(line);
        if (parsed.kind == LineKind::Other)
            continue;
        m_lines->entries.push_back(
            {parsed.kind, ToLowerCopy(parsed.name), CleanValue(parsed.value, maxValueLength)});
    }
}

CIniReader::~CIniReader() = default;

std::wstring CIniReader::ReadString(const std::wstring& section, const std::wstring& key,
                                    const std::wstring& defaultValue) const {
    const std::wstring* value = m_lines ? m_lines->Find(section, key) : nullptr;
    return value ? *value : defaultValue;
}

int CIniReader::ReadInt(const std::wstring& section, const std::wstring& key,
                        int defaultValue) const {
    const std::wstring* value = m_lines ? m_lines->Find(section, key) : nullptr;
    // Like the string it is read through, an empty value counts as missing.
    if (!value || value->empty())
        return defaultValue;
    return ParseDecimal32(*value);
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
        // A value never breaks its line: the rest would read as lines of their own.
        BlankOutLineBreaks(line);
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
