#include "platform/safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <map>

#include "platform/text_file.h"

namespace {

constexpr std::string_view kTemporaryMark = ".~";

// Write-protected as a read-only attribute is: this user may not write it, or
// nobody may (root passes every permission check, but not a file that denies
// writing to all).
bool IsWriteProtected(const std::string& path, const struct stat& st) {
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

// The process id of a temporary name "<base>.~<pid>-<n>", or 0 when the name is
// not one of base's.
pid_t TemporaryFileOwner(std::string_view name, std::string_view base) {
    if (!name.starts_with(base) || !name.substr(base.size()).starts_with(kTemporaryMark))
        return 0;
    const std::string_view rest = name.substr(base.size() + kTemporaryMark.size());
    const size_t dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size())
        return 0;
    for (const char c : rest.substr(dash + 1)) {
        if (c < '0' || c > '9')
            return 0;
    }
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + dash, pid);
    if (error != std::errc() || end != rest.data() + dash)
        return 0;
    return pid;
}

bool IsProcessGone(pid_t pid) {
    // A pid taken over by another process reads as running: its file stays.
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

void RemoveStaleIn(const std::string& folder, const std::vector<std::string>& bases) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        for (const std::string& base : bases) {
            const pid_t pid = TemporaryFileOwner(name, base);
            if (pid > 0 && IsProcessGone(pid)) {
                ::unlinkat(::dirfd(dir), entry->d_name, 0);
                break;
            }
        }
    }
    ::closedir(dir);
}

}  // namespace

CSafeFileWriter::CSafeFileWriter(const std::wstring& path) : m_target(NativePath(path)) {
    static std::atomic<unsigned> counter{0};
    struct stat old {};
    const bool existed = ::stat(m_target.c_str(), &old) == 0;
    // A file the user protected is not replaced behind his back, and a pipe or a
    // device named like the file is no file of ours.
    if (existed && (!S_ISREG(old.st_mode) || IsWriteProtected(m_target, old)))
        return;
    RemoveStaleTemporaryFiles({path});
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        m_temp = m_target + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" +
                 std::to_string(counter++);
        m_fd = ::open(m_temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0 && errno != EEXIST) break;
    }
    if (m_fd >= 0 && existed) (void)::fchmod(m_fd, old.st_mode & 07777);  // keep permissions
}

CSafeFileWriter::~CSafeFileWriter() {
    if (m_fd >= 0) {
        ::close(m_fd);
        ::unlink(m_temp.c_str());
    }
}

void CSafeFileWriter::Write(std::string_view bytes) {
    while (m_fd >= 0 && m_ok && !bytes.empty()) {
        const ssize_t n = ::write(m_fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            m_ok = false;
            return;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

bool CSafeFileWriter::Commit() {
    if (m_fd < 0) return false;
    bool ok = m_ok && ::fsync(m_fd) == 0;
    ok = ::close(m_fd) == 0 && ok;
    m_fd = -1;
    ok = ok && ::rename(m_temp.c_str(), m_target.c_str()) == 0;
    if (!ok) ::unlink(m_temp.c_str());
    return ok;
}

bool ReplaceFileSafely(const std::wstring& path, std::string_view bytes) {
    CSafeFileWriter writer(path);
    writer.Write(bytes);
    return writer.Commit();
}

void RemoveStaleTemporaryFiles(const std::vector<std::wstring>& targets) {
    // One pass over each folder, whatever the number of targets in it.
    std::map<std::string, std::vector<std::string>> basesByFolder;
    for (const std::wstring& target : targets) {
        const std::string path = NativePath(target);
        const size_t slash = path.rfind('/');
        const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
        const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
        if (!base.empty())
            basesByFolder[folder].push_back(base);
    }
    for (const auto& [folder, bases] : basesByFolder)
        RemoveStaleIn(folder, bases);
}
