/*
 * Mounts a size-limited tmpfs on a new temporary folder, so tests can work on a file system that
 * fills up or turns read-only. The destructor unmounts it and removes the folder.
 */
#include "tests/test_mount.h"

#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>

#include "platform/unicode.h"

TestMount::TestMount(size_t bytes) : m_bytes(bytes) {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/quillmere-mnt-XXXXXX";
    // When the folder cannot be made, m_path stays empty, which tells the destructor there is
    // nothing to undo.
    if (!::mkdtemp(pattern.data()))
        return;
    m_path = Utf8ToWide(pattern) + L"/";
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    m_mounted =
        ::mount("tmpfs", pattern.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}

TestMount::~TestMount() {
    if (m_path.empty())
        return;
    const std::string path = WideToUtf8(m_path);
    if (m_mounted)
        ::umount2(path.c_str(), MNT_DETACH);
    ::rmdir(path.c_str());
}

bool TestMount::MakeReadOnly() {
    // The remount gives the size again, and it is tried only when the first mount succeeded.
    const std::string options = "size=" + std::to_string(m_bytes);
    return m_mounted &&
           ::mount("tmpfs", WideToUtf8(m_path).c_str(), "tmpfs",
                   MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}
