#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <cstdint>
#include <mutex>
#include <set>

// A number of bytes that threads share out, so that what they hold at once
// stays bounded: taking more than is free waits for room. A taker is never kept
// waiting when nothing else is held, and the oldest holder may always grow, so
// that holders that wait for room to grow never keep each other waiting.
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
    // Takes the bytes when they fit, nothing else is held, or the holder is the oldest.
    bool TryTake(size_t bytes, uint64_t holder);
    void Give(size_t bytes);
    // A number for a new holder, older ones lower; forgotten by RemoveHolder.
    uint64_t AddHolder();
    void RemoveHolder(uint64_t holder);
    size_t Held() const;
    size_t Capacity() const { return m_capacity; }

private:
    const size_t m_capacity;
    mutable std::mutex m_mutex;
    std::condition_variable m_room;
    size_t m_held = 0;
    std::set<uint64_t> m_holders;
    uint64_t m_nextHolder = 1;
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
    // Raises the hold to the bytes when the budget allows it now.
    bool TryGrowTo(size_t bytes);
    void Release();
    size_t Bytes() const { return m_bytes; }

private:
    void Register();

    CMemoryBudget& m_budget;
    size_t m_bytes = 0;
    uint64_t m_holder = 0;
};
