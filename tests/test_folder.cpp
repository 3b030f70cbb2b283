/*
 * Gives tests a scratch folder of their own and plain byte-level file helpers. The constructor
 * creates a uniquely named folder under the system temp directory, and the destructor deletes it
 * with everything in it. The free functions write, read and list files by wide path, converting
 * each path to UTF-8 for the standard library.
 */
#include "tests/test_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/unicode.h"

TestFolder::TestFolder() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/quillmere-XXXXXX";
    // mkdtemp fills in the XXXXXX inside the buffer, so the path is taken from the buffer
    // afterwards. A failure only marks the test as failed.
    if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "cannot create a temporary folder";
    m_path = Utf8ToWide(pattern) + L"/";
}

TestFolder::~TestFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(WideToUtf8(m_path), ec);
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
    std::ofstream out(WideToUtf8(path), std::ios::binary | std::ios::trunc);
    out << bytes;
    // In this void helper ASSERT_TRUE returns only from the helper, not from the calling test.
    ASSERT_TRUE(out.good()) << WideToUtf8(path);
}

std::string ReadBytes(const std::wstring& path) {
    std::ifstream in(WideToUtf8(path), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> FolderEntries(const std::wstring& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(WideToUtf8(folder)))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives no fixed order, so sorting makes the comparisons repeatable.
    std::sort(names.begin(), names.end());
    return names;
}
