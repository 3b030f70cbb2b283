#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Reading and writing whole files, and the text encodings the program's files use.

enum class TextEncoding { Utf8, Utf16Le };

// Whole file as bytes; nothing when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::wstring& path);

// Writes bytes to a file, replacing it; false on any failure (open, write or close).
bool WriteFileBytes(const std::wstring& path, std::string_view bytes);

// The encoding its byte-order mark names, the mark taken off bytes; fallback
// when there is none.
TextEncoding TakeByteOrderMark(std::string_view& bytes, TextEncoding fallback);

// Decodes file bytes: UTF-16LE byte-order mark -> UTF-16LE, UTF-8 mark -> UTF-8, no mark ->
// fallback. The mark is not part of the text. Reports the encoding found.
std::wstring DecodeText(std::string_view bytes, TextEncoding fallback,
                        TextEncoding* found = nullptr);

// Encodes text with the byte-order mark of the encoding; when crlf is set every bare LF becomes
// CR LF (an LF already preceded by CR stays as it is).
std::string EncodeText(std::wstring_view text, TextEncoding encoding, bool crlf);

// Reads a text file (decoded as by DecodeText, then CR LF -> LF when crlfToLf); nothing when
// unreadable.
std::optional<std::wstring> ReadTextFile(const std::wstring& path, TextEncoding fallback,
                                         bool crlfToLf);

// Writes a text file with byte-order mark; false on failure.
bool WriteTextFile(const std::wstring& path, std::wstring_view text, TextEncoding encoding,
                   bool crlf);

struct CFileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
// An open stdio file that closes itself.
using CFileHandle = std::unique_ptr<std::FILE, CFileCloser>;

// Opens a file with a stdio mode; empty when it cannot be opened. For reading
// only a regular file is opened (a pipe or a device named like it is not).
CFileHandle OpenFile(const std::wstring& path, const char* mode);

// A wide path as the file system's (UTF-8) name.
std::string NativePath(const std::wstring& path);
