#include "platform/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/text_file.h"

CSafeFileWriter::CSafeFileWriter(const std::wstring& path) : m_target(NativePath(path)) {
    static std::atomic<unsigned> counter{0};
    struct stat old {};
    const bool existed = ::stat(m_target.c_str(), &old) == 0;
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        m_temp = m_target + ".~" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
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
