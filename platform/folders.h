#pragma once

#include <string>
#include <vector>

// Full path of the running program file, from /proc/self/exe; empty when unknown.
std::wstring ProgramFilePath();

// The user's Documents folder: the XDG documents folder, else $HOME/Documents;
// created when missing. Empty when neither can be found.
std::wstring DocumentsFolder();

// The XDG documents folder named by a user-dirs.dirs text, with $HOME expanded;
// empty when the text names none.
std::wstring ParseXdgDocumentsDir(const std::string& userDirsText, const std::string& home);

// Creates one folder; an existing folder is no error. False when it cannot be made.
bool CreateFolder(const std::wstring& path);

// A file directly in a folder, with its last-write time in whole seconds.
struct CFolderFile {
    std::wstring m_path;
    long long m_writeTime = 0;
};

// The files directly in a folder (not subfolders, not files in them) whose
// names end with the suffix, letter case ignored, in name order. Empty when the
// folder cannot be read.
std::vector<CFolderFile> ListFilesWithSuffix(const std::wstring& folder,
                                             const std::wstring& suffix);

// Deletes the files that ListFilesWithSuffix finds. Failures are ignored.
void DeleteFilesWithSuffix(const std::wstring& folder, const std::wstring& suffix);

// True when the path names an existing regular file.
bool FileExists(const std::wstring& path);

// Deletes a file; true when it is gone afterwards (a missing file is no error).
bool DeleteFileIfPresent(const std::wstring& path);

// A folder's path as a file:// URL, each byte outside the unreserved set and "/" percent-escaped.
std::wstring FileUrlFromPath(const std::wstring& path);
