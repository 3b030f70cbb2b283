#include "platform/timer_wake.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cstdint>

CTimerWake::CTimerWake()
    // The steady clock is CLOCK_MONOTONIC, so the timer takes its time points.
    : m_timer(::timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK)),
      m_event(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

CTimerWake::~CTimerWake() {
    if (m_timer >= 0)
        ::close(m_timer);
    if (m_event >= 0)
        ::close(m_event);
}

void CTimerWake::WakeAt(Clock::time_point when) {
    auto since =
        std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch()).count();
    // A zero time would disarm the timer instead of firing it.
    if (since <= 0)
        since = 1;
    itimerspec setting{};
    setting.it_value.tv_sec = static_cast<time_t>(since / 1000000000);
    setting.it_value.tv_nsec = static_cast<long>(since % 1000000000);
    ::timerfd_settime(m_timer, TFD_TIMER_ABSTIME, &setting, nullptr);
}

namespace {

void Drain(int fd) {
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t read = ::read(fd, &count, sizeof count);
}

}  // namespace

void CTimerWake::WakeNow() {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_event, &one, sizeof one);
}

void CTimerWake::Sleep() {
    pollfd fds[2] = {{m_timer, POLLIN, 0}, {m_event, POLLIN, 0}};
    ::poll(fds, 2, -1);
    // What ended the sleep is read away, so that only what comes later ends the next.
    if (fds[0].revents & POLLIN)
        Drain(m_timer);
    if (fds[1].revents & POLLIN)
        Drain(m_event);
}
