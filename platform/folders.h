#pragma once

#include <string>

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

// Deletes the files directly in a folder whose names end with the suffix (not
// subfolders, not files in them). Failures are ignored.
void DeleteFilesWithSuffix(const std::wstring& folder, const std::wstring& suffix);

// A folder's path as a file:// URL, each byte outside the unreserved set and "/" percent-escaped.
std::wstring FileUrlFromPath(const std::wstring& path);
