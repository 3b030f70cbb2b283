#pragma once

#include <string>
#include <vector>

// A fresh temporary folder for one test, removed with everything in it at the end.
class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    // The folder's path, ending in "/".
    const std::wstring& Path() const { return m_path; }

private:
    std::wstring m_path;
};

// Writes bytes to a file, replacing it; fails the test when it cannot.
void WriteBytes(const std::wstring& path, const std::string& bytes);
// The file's bytes, empty when it cannot be read.
std::string ReadBytes(const std::wstring& path);
// The names of a folder's entries, sorted.
std::vector<std::string> FolderEntries(const std::wstring& folder);
