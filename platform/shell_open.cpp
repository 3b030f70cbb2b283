/*
 * Keeps one replaceable opener behind a lock; ShellOpen copies it under the lock and calls the
 * copy outside it, so a slow opener holds up no setter.
 */
#include "platform/shell_open.h"

#include <mutex>

namespace {

std::mutex g_handlerLock;
ShellOpenHandler& Handler() {
    static ShellOpenHandler handler;
    return handler;
}

}  // namespace

void SetShellOpenHandler(ShellOpenHandler handler) {
    std::lock_guard<std::mutex> lock(g_handlerLock);
    Handler() = std::move(handler);
}

bool ShellOpen(const std::wstring& target) {
    ShellOpenHandler handler;
    {
        std::lock_guard<std::mutex> lock(g_handlerLock);
        handler = Handler();
    }
    return handler ? handler(target) : false;
}
