/*
 * Tests for the platform folder helpers: reading the documents folder out of an XDG user-dirs
 * text, creating folders, deleting and listing files by a name suffix, deleting one file, turning
 * a path into a file URL, and finding the running program's path. The tests that touch the disk
 * work inside a TestFolder, whose Path() ends in a separator, so names are appended to it
 * directly.
 */
#include "platform/folders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/unicode.h"
#include "tests/test_folder.h"

namespace {

struct XdgCase {
    const char* name;
    std::string text;
    std::wstring expected;
};

TEST(FoldersTest, ParseXdgDocumentsDir) {
    // A value of "$HOME/" alone, a missing entry and a value that is neither absolute nor under
    // $HOME all give an empty result rather than a folder.
    const XdgCase cases[] = {
        {"home relative", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", L"/home/u/Dokumente"},
        {"absolute", "XDG_DOCUMENTS_DIR=\"/data/docs\"\n", L"/data/docs"},
        {"among others", "# c\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/D\"\n",
         L"/home/u/D"},
        {"unset means home", "XDG_DOCUMENTS_DIR=\"$HOME/\"\n", L""},
        {"missing", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", L""},
        {"relative is invalid", "XDG_DOCUMENTS_DIR=\"docs\"\n", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // "/home/u" is the home folder the parser substitutes for $HOME, so "$HOME/Dokumente"
        // becomes "/home/u/Dokumente".
        EXPECT_EQ(ParseXdgDocumentsDir(c.text, "/home/u"), c.expected);
    }
}

TEST(FoldersTest, CreateFolderAndDeleteBySuffix) {
    TestFolder folder;
    // The non-ASCII name checks that the wide path reaches the file system intact.
    const std::wstring sub = folder.Path() + L"Kekse ä";
    EXPECT_TRUE(CreateFolder(sub));
    EXPECT_TRUE(CreateFolder(sub));  // existing folder is no error
    // Only the last level is created: the parent "missing" does not exist, so the call fails.
    EXPECT_FALSE(CreateFolder(folder.Path() + L"missing/deeper"));
    WriteBytes(sub + L"/one.xml", "1");
    WriteBytes(sub + L"/TWO.XML", "2");
    WriteBytes(sub + L"/three.xml.bak", "3");
    // The suffix is matched without regard to letter case and must end the name, so "TWO.XML" goes
    // and "three.xml.bak" stays.
    DeleteFilesWithSuffix(sub, L".xml");
    EXPECT_FALSE(std::filesystem::exists(WideToUtf8(sub + L"/one.xml")));
    EXPECT_FALSE(std::filesystem::exists(WideToUtf8(sub + L"/TWO.XML")));
    EXPECT_TRUE(std::filesystem::exists(WideToUtf8(sub + L"/three.xml.bak")));
    // A folder that does not exist is treated as having nothing to delete.
    DeleteFilesWithSuffix(folder.Path() + L"missing", L".xml");  // no error
}

TEST(FoldersTest, ListByCaseBlindSuffixInNameOrder) {
    TestFolder folder;
    WriteBytes(folder.Path() + L"b.vynq", "1");
    WriteBytes(folder.Path() + L"A.VYNQ", "2");
    WriteBytes(folder.Path() + L"c.vynq.root", "3");
    CreateFolder(folder.Path() + L"d.vynq");
    const std::vector<CFolderFile> files = ListFilesWithSuffix(folder.Path(), L".vynq");
    ASSERT_EQ(files.size(), 2u);
    // Matching is case-blind, "c.vynq.root" does not end in the suffix and the folder "d.vynq" is
    // not a file, which leaves two entries sorted by name with "A" before "b".
    EXPECT_EQ(files[0].m_path, folder.Path() + L"A.VYNQ");
    EXPECT_EQ(files[1].m_path, folder.Path() + L"b.vynq");
    // The write time is in seconds since the epoch, so a file written now lies well past
    // 1600000000.
    EXPECT_GT(files[0].m_writeTime, 1600000000);
    EXPECT_TRUE(ListFilesWithSuffix(folder.Path() + L"missing", L".vynq").empty());
}

TEST(FoldersTest, DeleteFileIfPresent) {
    TestFolder folder;
    const std::wstring file = folder.Path() + L"f.txt";
    WriteBytes(file, "x");
    EXPECT_TRUE(FileExists(file));
    EXPECT_TRUE(DeleteFileIfPresent(file));
    EXPECT_FALSE(FileExists(file));
    // Deleting a file that is already gone still counts as success.
    EXPECT_TRUE(DeleteFileIfPresent(file));  // already gone
    CreateFolder(folder.Path() + L"sub");
    EXPECT_FALSE(FileExists(folder.Path() + L"sub"));
    WriteBytes(folder.Path() + L"sub/inner", "y");
    // A folder is not a file, so FileExists is false for it, and a folder that is not empty cannot
    // be deleted this way.
    EXPECT_FALSE(DeleteFileIfPresent(folder.Path() + L"sub"));
}

TEST(FoldersTest, FileUrlEscapesBytes) {
    EXPECT_EQ(FileUrlFromPath(L"/opt/app/"), L"file:///opt/app/");
    // Each byte of the UTF-8 form is escaped on its own, so "ä" becomes %C3%A4, a blank %20 and
    // "#" %23.
    EXPECT_EQ(FileUrlFromPath(L"/a b/ä#/"), L"file:///a%20b/%C3%A4%23/");
}

TEST(FoldersTest, ProgramFilePathIsThisTest) {
    EXPECT_TRUE(ProgramFilePath().ends_with(L"/quillmere_tests"));
}

}  // namespace
