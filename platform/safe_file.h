#pragma once

#include <string>
#include <string_view>

// Writes a file through a temporary file beside it that replaces the target only
// when every write succeeded, so a failure or crash midway leaves the old file.
class CSafeFileWriter {
public:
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
