#pragma once

#include <chrono>

// A steady-clock duration in milliseconds, for tests that time a wait.
inline double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}
