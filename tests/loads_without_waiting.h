#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>

// Runs a load that may come upon the pipe; true when it ends within ten
// seconds. A load that waits on the pipe is let go by writers that open and
// close it, so that a failing test ends instead of hanging.
inline bool LoadsWithoutWaiting(const std::string& pipe, const std::function<void()>& load) {
    using namespace std::chrono_literals;
    auto done = std::async(std::launch::async, load);
    if (done.wait_for(10s) == std::future_status::ready)
        return true;
    while (done.wait_for(100ms) != std::future_status::ready) {
        const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    return false;
}
