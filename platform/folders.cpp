#include "platform/folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/text_file.h"
#include "platform/unicode.h"
#include "platform/url_escape.h"

namespace fs = std::filesystem;

std::wstring ProgramFilePath() {
    std::error_code ec;
    // The /proc link gives the running executable's path; when it cannot be read, the result is
    // empty.
    const fs::path p = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return Utf8ToWide(p.string());
}

std::wstring ParseXdgDocumentsDir(const std::string& userDirsText, const std::string& home) {
    std::istringstream in(userDirsText);
    std::string line;
    while (std::getline(in, line)) {
        const auto start = line.find_first_not_of(" \t");
        // 18 is the length of "XDG_DOCUMENTS_DIR=", which may be indented; a line starting with
        // '#' never matches.
        if (start == std::string::npos || line.compare(start, 18, "XDG_DOCUMENTS_DIR=") != 0) {
            continue;
        }
        std::string value = line.substr(start + 18);
        while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.pop_back();
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            // Quotes are removed only when both ends have one; e.g. "$HOME/Docs" becomes
            // $HOME/Docs.
            value = value.substr(1, value.size() - 2);
        }
        if (value.rfind("$HOME", 0) == 0) {
            // e.g. $HOME/Docs with home /home/me gives /home/me/Docs.
            value = home + value.substr(5);
        } else if (value.empty() || value[0] != '/') {
            continue;  // the format allows only $HOME-relative or absolute paths
        }
        // A documents folder equal to the home folder means "not set" for xdg-user-dirs.
        auto withoutSlash = [](std::string p) {
            while (p.size() > 1 && p.back() == '/') p.pop_back();
            return p;
        };
        // e.g. $HOME/ with home /home/me gives /home/me/, which equals home once trailing slashes
        // go, so the line is skipped and a later one may still match.
        if (withoutSlash(value) == withoutSlash(home)) continue;
        return Utf8ToWide(value);
    }
    // No usable line gives an empty result, and the caller falls back.
    return {};
}

std::wstring DocumentsFolder() {
    const char* homeEnv = std::getenv("HOME");
    const std::string home = homeEnv ? homeEnv : "";
    const char* configEnv = std::getenv("XDG_CONFIG_HOME");
    // An empty XDG_CONFIG_HOME counts as unset; with no HOME either, no config file is read.
    const std::string configHome =
        (configEnv && *configEnv) ? configEnv : (home.empty() ? "" : home + "/.config");

    std::wstring folder;
    if (!configHome.empty()) {
        const auto text = ReadFileBytes(Utf8ToWide(configHome + "/user-dirs.dirs"));
        if (text) folder = ParseXdgDocumentsDir(*text, home);
    }
    if (folder.empty()) {
        // With neither HOME nor a usable XDG entry, the result is empty and no folder is created.
        if (home.empty()) return {};
        folder = Utf8ToWide(home + "/Documents");
    }
    std::error_code ec;
    // A failure to create the folder is ignored, and the path is still returned.
    fs::create_directories(WideToUtf8(folder), ec);
    return folder;
}

bool CreateFolder(const std::wstring& path) {
    const std::string native = WideToUtf8(path);
    // An existing directory counts as success; an existing file of that name, or any other error,
    // gives false.
    if (::mkdir(native.c_str(), 0777) == 0) return true;
    struct stat st {};
    return errno == EEXIST && ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<CFolderFile> ListFilesWithSuffix(const std::wstring& folder,
                                             const std::wstring& suffix) {
    std::vector<CFolderFile> files;
    // Full paths get exactly one slash between the folder and the name.
    const std::wstring prefix = folder.ends_with(L'/') ? folder : folder + L'/';
    const std::wstring lowerSuffix = ToLowerCopy(suffix);
    std::error_code ec;
    for (fs::directory_iterator it(WideToUtf8(folder), ec), end; !ec && it != end;
         it.increment(ec)) {
        // An error while iterating ends the loop with what was found so far; is_regular_file
        // follows symlinks, so links to files count.
        if (!it->is_regular_file(ec)) continue;
        const std::wstring name = Utf8ToWide(it->path().filename().string());
        // The suffix is compared case-insensitively; e.g. ".txt" also takes a.TXT.
        if (name.size() < suffix.size() ||
            ToLowerCopy(name.substr(name.size() - suffix.size())) != lowerSuffix) {
            continue;
        }
        struct stat info {};
        // Files that cannot be stat'ed are skipped; the modification time is kept in seconds.
        if (::stat(it->path().c_str(), &info) != 0) continue;
        files.push_back({prefix + name, static_cast<long long>(info.st_mtime)});
    }
    // Directory order depends on the file system; name order makes it repeatable.
    std::sort(files.begin(), files.end(), [](const CFolderFile& a, const CFolderFile& b) {
        return CompareUtf16(a.m_path, b.m_path) < 0;
    });
    return files;
}

void DeleteFilesWithSuffix(const std::wstring& folder, const std::wstring& suffix) {
    for (const CFolderFile& file : ListFilesWithSuffix(folder, suffix)) {
        // Each file is deleted on its own, and failures are not reported.
        DeleteFileIfPresent(file.m_path);
    }
}

bool FileExists(const std::wstring& path) {
    struct stat info {};
    // Only regular files count; a directory of that name gives false.
    return ::stat(WideToUtf8(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool DeleteFileIfPresent(const std::wstring& path) {
    // A file that is already gone counts as deleted.
    return ::unlink(WideToUtf8(path).c_str()) == 0 || errno == ENOENT;
}

std::wstring FileUrlFromPath(const std::wstring& path) {
    std::string out = "file://";
    for (unsigned char c : WideToUtf8(path)) {
        // Every other UTF-8 byte goes through AppendPercentEscape, so each byte of a non-ASCII
        // letter is escaped on its own.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '.' ||
                           c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            AppendPercentEscape(out, c);
        }
    }
    return Utf8ToWide(out);
}
