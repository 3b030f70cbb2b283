#pragma once

#include <cstddef>
#include <string>

// A small file system of its own (tmpfs) for one test, to fill up or to make
// read-only; unmounted at the end. Mounting needs the right to (root here);
// without it the mount is not there and the test skips.
class TestMount {
public:
    explicit TestMount(size_t bytes);
    ~TestMount();
    TestMount(const TestMount&) = delete;
    TestMount& operator=(const TestMount&) = delete;

    bool IsMounted() const { return m_mounted; }
    // The mount point, ending in "/".
    const std::wstring& Path() const { return m_path; }
    // Remounts read-only: nobody, root included, may write in it afterwards.
    bool MakeReadOnly();

private:
    std::wstring m_path;
    size_t m_bytes = 0;
    bool m_mounted = false;
};
