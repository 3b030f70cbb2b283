/*
 * Tests the file replacement helpers. CSafeFileWriter writes into a temporary file beside its
 * target, named target + ".~" + process id + "-" + number, so a killed write leaves the target as
 * it was. ReplaceFileSafely replaces a target's content and, when it succeeds, removes such files
 * left by ended processes for that target. The tests check which targets are refused, which
 * leftovers go, and that RemoveStaleTemporaryFiles takes only the targets it is given.
 */
#include "platform/safe_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/unicode.h"
#include "tests/ended_process.h"
#include "tests/test_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(SafeFileTest, RefusedTargetsStayAsTheyWere) {
    struct Case {
        const char* name;
        mode_t mode;  // of a regular file; 0: a pipe
        bool written;
    };
    const Case cases[] = {
        {"writable file", 0644, true},
        {"owner may write", 0200, true},
        // Root passes every permission check; a file nobody may write is still refused.
        {"nobody may write", 0444, false},
        {"pipe", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        const std::wstring path = folder.Path() + L"file";
        const std::string native = WideToUtf8(path);
        // Mode 0 stands for a named pipe, made with mkfifo, in place of a regular file.
        if (c.mode) {
            WriteBytes(path, "old");
            ASSERT_EQ(::chmod(native.c_str(), c.mode), 0);
        } else {
            ASSERT_EQ(::mkfifo(native.c_str(), 0644), 0);
        }
        EXPECT_EQ(ReplaceFileSafely(path, "new"), c.written);
        // Whether written or refused, the folder holds only the target afterwards, with no
        // temporary file.
        EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"file"});
        ::chmod(native.c_str(), 0644);
        if (c.mode) {
            EXPECT_EQ(ReadBytes(path), c.written ? "new" : "old");
        } else {
            // The pipe must not be swapped for a regular file.
            EXPECT_TRUE(fs::is_fifo(native));
        }
    }
}

TEST(SafeFileTest, SaveRemovesTemporaryFilesOfEndedProcesses) {
    TestFolder folder;
    const std::wstring target = folder.Path() + L"p.vynq.root";
    const std::string gone = std::to_string(EndedProcessId());
    const std::string alive = std::to_string(::getpid());
    struct Case {
        const char* name;
        std::string file;
        bool removed;
    };
    // Only target + ".~" + the ended process's id + "-" + digits goes. A running process, another
    // target, a trailing suffix, a missing number, id 0, a negative id and an id beyond any
    // process all keep their file.
    const Case cases[] = {
        {"left by an ended process", "p.vynq.root.~" + gone + "-0", true},
        {"another number of the same", "p.vynq.root.~" + gone + "-17", true},
        {"of a running process", "p.vynq.root.~" + alive + "-0", false},
        {"of another file", "p.vynq.~" + gone + "-0", false},
        {"not a temporary name", "p.vynq.root.~" + gone + "-0.bak", false},
        {"no number", "p.vynq.root.~" + gone + "-", false},
        {"no process", "p.vynq.root.~0-0", false},
        {"negative process", "p.vynq.root.~-" + gone + "-0", false},
        {"process beyond any id", "p.vynq.root.~99999999999999999999-0", false},
    };
    for (const Case& c : cases)
        WriteBytes(folder.Path() + Utf8ToWide(c.file), "part");
    ASSERT_TRUE(ReplaceFileSafely(target, "new"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fs::exists(WideToUtf8(folder.Path()) + c.file), !c.removed);
    }
    EXPECT_EQ(ReadBytes(target), "new");
}

// A save killed midway leaves its temporary file beside the intact old file;
// the next save of that file clears it away.
TEST(SafeFileTest, KilledSaveIsClearedByTheNextSave) {
    TestFolder folder;
    const std::wstring target = folder.Path() + L"p.vynq.root";
    WriteBytes(target, "old");
    // The child writes part of the content and kills itself with SIGKILL, so neither the writer's
    // destructor nor any cleanup runs; _exit is reached only if the kill fails.
    const pid_t child = ::fork();
    if (child == 0) {
        CSafeFileWriter writer(target);
        writer.Write("half");
        ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadBytes(target), "old");
    const std::string left = "p.vynq.root.~" + std::to_string(child) + "-";
    // The folder holds the target and one leftover, second in FolderEntries' order, named with the
    // child's id.
    ASSERT_EQ(FolderEntries(folder.Path()).size(), 2u);
    EXPECT_TRUE(FolderEntries(folder.Path())[1].starts_with(left));

    // The child has ended, so this save removes its leftover.
    ASSERT_TRUE(ReplaceFileSafely(target, "new"));
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"p.vynq.root"});
}

TEST(SafeFileTest, RemovalTakesOnlyTheNamedTargets) {
    TestFolder folder;
    const std::string gone = std::to_string(EndedProcessId());
    for (const char* name : {"a.vynq", "a.vynq.root", "a.vynq.report.html", "b.vynq"})
        WriteBytes(folder.Path() + Utf8ToWide(std::string(name) + ".~" + gone + "-0"), "part");
    // A link named like a left-over goes; what it points to stays.
    WriteBytes(folder.Path() + L"kept", "kept");
    ASSERT_EQ(::symlink("kept", (WideToUtf8(folder.Path()) + "a.vynq.~" + gone + "-1").c_str()), 0);
    RemoveStaleTemporaryFiles({folder.Path() + L"a.vynq", folder.Path() + L"a.vynq.root",
                               folder.Path() + L"a.vynq.report.html"});
    // The leftovers of the three listed targets and the link are gone, while b.vynq's stays and
    // kept is untouched, so the link was removed rather than followed.
    EXPECT_EQ(FolderEntries(folder.Path()),
              (std::vector<std::string>{"b.vynq.~" + gone + "-0", "kept"}));
    EXPECT_EQ(ReadBytes(folder.Path() + L"kept"), "kept");
}

}  // namespace
