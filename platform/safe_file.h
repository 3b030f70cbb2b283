#pragma once

#include <string>
#include <string_view>
#include <vector>

// Writes a file through a temporary file beside it that replaces the target only
// when every write succeeded, so a failure or crash midway leaves the old file.
// The temporary file is named target + ".~<pid>-<n>".
class CSafeFileWriter {
public:
    // A target that exists but is no regular file, or is write-protected, is
    // refused: the writer is not ok and writes nothing.
    explicit CSafeFileWriter(const std::wstring& path);
    // An uncommitted writer removes its temporary file.
    ~CSafeFileWriter();
    CSafeFileWriter(const CSafeFileWriter&) = delete;
    CSafeFileWriter& operator=(const CSafeFileWriter&) = delete;

    // True while the temporary file is open and every write so far succeeded.
    bool IsOk() const { return m_fd >= 0 && m_ok; }
    // Appends bytes; a failure is remembered and reported by Commit.
    void Write(std::string_view bytes);
    // Flushes, closes and renames over the target; false when anything failed.
    bool Commit();

private:
    std::string m_target;
    std::string m_temp;
    int m_fd = -1;
    bool m_ok = true;
};

// Replaces a file's content safely in one go; false on failure.
bool ReplaceFileSafely(const std::wstring& path, std::string_view bytes);

// Deletes the temporary files that writers of these targets left behind in a
// process that no longer runs (one killed midway). Files of running processes,
// and every other file, stay.
void RemoveStaleTemporaryFiles(const std::vector<std::wstring>& targets);
