#include "platform/memory_budget.h"

namespace {

// How often a waiting taker asks whether it was aborted.
constexpr std::chrono::milliseconds kAbortCheck{20};

}  // namespace

bool CMemoryBudget::Take(size_t bytes, const std::function<bool()>& isAborted) {
    std::unique_lock lock(m_mutex);
    while (m_held != 0 && m_held + bytes > m_capacity) {
        if (isAborted && isAborted()) return false;
        m_room.wait_for(lock, kAbortCheck);
    }
    m_held += bytes;
    return true;
}

void CMemoryBudget::TakeAtOnce(size_t bytes) {
    std::lock_guard lock(m_mutex);
    m_held += bytes;
}

void CMemoryBudget::Give(size_t bytes) {
    {
        std::lock_guard lock(m_mutex);
        m_held -= bytes < m_held ? bytes : m_held;
    }
    m_room.notify_all();
}

size_t CMemoryBudget::Held() const {
    std::lock_guard lock(m_mutex);
    return m_held;
}

bool CMemoryHold::WaitFor(size_t bytes, const std::function<bool()>& isAborted) {
    if (bytes <= m_bytes) return true;
    // A holder that waits gives back what it holds first, so that two waiting
    // holders never keep each other out.
    const size_t wanted = bytes;
    Release();
    if (!m_budget.Take(wanted, isAborted)) return false;
    m_bytes = wanted;
    return true;
}

void CMemoryHold::GrowTo(size_t bytes) {
    if (bytes <= m_bytes) return;
    m_budget.TakeAtOnce(bytes - m_bytes);
    m_bytes = bytes;
}

void CMemoryHold::Release() {
    if (m_bytes == 0) return;
    m_budget.Give(m_bytes);
    m_bytes = 0;
}
