#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>

// A number of bytes that threads share out, so that what they hold at once
// stays bounded: taking more than is free waits for room. One holder is never
// kept waiting when nothing else is held, so a single large taker still gets on.
class CMemoryBudget {
public:
    explicit CMemoryBudget(size_t capacity) : m_capacity(capacity) {}
    CMemoryBudget(const CMemoryBudget&) = delete;
    CMemoryBudget& operator=(const CMemoryBudget&) = delete;

    // Waits until the bytes fit (or nothing is held) and takes them; false,
    // with nothing taken, when isAborted answers true while it waits.
    bool Take(size_t bytes, const std::function<bool()>& isAborted);
    // Takes bytes at once, past the capacity if need be.
    void TakeAtOnce(size_t bytes);
    void Give(size_t bytes);
    size_t Held() const;
    size_t Capacity() const { return m_capacity; }

private:
    const size_t m_capacity;
    mutable std::mutex m_mutex;
    std::condition_variable m_room;
    size_t m_held = 0;
};

// Bytes one holder has taken from a budget, given back when it ends.
class CMemoryHold {
public:
    explicit CMemoryHold(CMemoryBudget& budget) : m_budget(budget) {}
    ~CMemoryHold() { Release(); }
    CMemoryHold(const CMemoryHold&) = delete;
    CMemoryHold& operator=(const CMemoryHold&) = delete;

    // Raises the hold to the bytes, waiting for room; false when aborted.
    bool WaitFor(size_t bytes, const std::function<bool()>& isAborted);
    // Raises the hold to the bytes without waiting.
    void GrowTo(size_t bytes);
    void Release();
    size_t Bytes() const { return m_bytes; }

private:
    CMemoryBudget& m_budget;
    size_t m_bytes = 0;
};
