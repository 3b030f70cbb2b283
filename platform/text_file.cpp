#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "platform/unicode.h"

namespace {

constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

std::wstring CrLfToLf(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;
        out += text[i];
    }
    return out;
}

// Only a bare LF gets its CR, so text that already holds CR LF is not doubled.
std::wstring LfToCrLf(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size() + text.size() / 16);
    // Copied in runs up to each line feed: report pages are tens of megabytes.
    size_t done = 0;
    for (size_t lf = text.find(L'\n'); lf != std::wstring_view::npos; lf = text.find(L'\n', lf + 1)) {
        out.append(text, done, lf - done);
        if (lf == 0 || text[lf - 1] != L'\r') out += L'\r';
        done = lf;
    }
    out.append(text, done);
    return out;
}

}  // namespace

std::string NativePath(const std::wstring& path) {
    return WideToUtf8(path);
}

CFileHandle OpenFile(const std::wstring& path, const char* mode) {
    if (mode[0] != 'r')
        return CFileHandle(std::fopen(NativePath(path).c_str(), mode));
    // Opened without waiting, so that a pipe named like the file cannot block
    // the reader, and taken only when it is a regular file.
    const int fd = ::open(NativePath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, mode);
    if (!file)
        ::close(fd);
    return CFileHandle(file);
}

std::optional<std::string> ReadFileBytes(const std::wstring& path) {
    const CFileHandle file = OpenFile(path, "rb");
    if (!file) return std::nullopt;
    std::string bytes;
    // Room for the whole file at once: growing by doubling would hold up to
    // three times its size for a moment.
    struct stat st {};
    if (::fstat(::fileno(file.get()), &st) == 0 && st.st_size > 0)
        bytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.append(buffer, n);
    // A folder opens but fails on reading.
    if (std::ferror(file.get())) return std::nullopt;
    return bytes;
}

bool WriteFileBytes(const std::wstring& path, std::string_view bytes) {
    CFileHandle file = OpenFile(path, "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    // fclose flushes, and a full disk may only show there.
    const bool closed = std::fclose(file.release()) == 0;
    return written && closed;
}

TextEncoding TakeByteOrderMark(std::string_view& bytes, TextEncoding fallback) {
    if (bytes.starts_with(kUtf16LeMark)) {
        bytes.remove_prefix(kUtf16LeMark.size());
        return TextEncoding::Utf16Le;
    }
    if (bytes.starts_with(kUtf8Mark)) {
        bytes.remove_prefix(kUtf8Mark.size());
        return TextEncoding::Utf8;
    }
    return fallback;
}

std::wstring DecodeText(std::string_view bytes, TextEncoding fallback, TextEncoding* found) {
    const TextEncoding encoding = TakeByteOrderMark(bytes, fallback);
    if (found) *found = encoding;
    return encoding == TextEncoding::Utf16Le ? Utf16LeToWide(bytes) : Utf8ToWide(bytes);
}

std::string EncodeText(std::wstring_view text, TextEncoding encoding, bool crlf) {
    std::wstring converted;
    if (crlf) {
        converted = LfToCrLf(text);
        text = converted;
    }
    if (encoding == TextEncoding::Utf16Le) {
        return std::string(kUtf16LeMark) + WideToUtf16Le(text);
    }
    return std::string(kUtf8Mark) + WideToUtf8(text);
}

std::optional<std::wstring> ReadTextFile(const std::wstring& path, TextEncoding fallback,
                                         bool crlfToLf) {
    const auto bytes = ReadFileBytes(path);
    if (!bytes) return std::nullopt;
    std::wstring text = DecodeText(*bytes, fallback);
    return crlfToLf ? CrLfToLf(text) : text;
}

bool WriteTextFile(const std::wstring& path, std::wstring_view text, TextEncoding encoding,
                   bool crlf) {
    return WriteFileBytes(path, EncodeText(text, encoding, crlf));
}
