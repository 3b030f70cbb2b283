/*
 * Tracks how many bytes threads hold against one capacity. Take blocks, asking the abort callback
 * every 20 ms between waits. TakeAtOnce never blocks. TryTake refuses unless the bytes fit,
 * nothing is held, or the caller's number is the lowest one registered. Give and RemoveHolder wake
 * any waiters. CMemoryHold records one holder's bytes and number, and its Release returns both.
 */
#include "platform/memory_budget.h"

namespace {

// How often a waiting taker asks whether it was aborted.
constexpr std::chrono::milliseconds kAbortCheck{20};

}  // namespace

bool CMemoryBudget::Take(size_t bytes, const std::function<bool()>& isAborted) {
    std::unique_lock lock(m_mutex);
    // Because of the zero check, an oversized request passes when nothing is held. For example,
    // with capacity 100, 150 bytes are taken from an empty budget, while 50 bytes wait when 60 are
    // held.
    while (m_held != 0 && m_held + bytes > m_capacity) {
        if (isAborted && isAborted()) return false;
        // The timed wait lets isAborted be asked again even when no Give arrives.
        m_room.wait_for(lock, kAbortCheck);
    }
    m_held += bytes;
    return true;
}

void CMemoryBudget::TakeAtOnce(size_t bytes) {
    std::lock_guard lock(m_mutex);
    m_held += bytes;
}

bool CMemoryBudget::TryTake(size_t bytes, uint64_t holder) {
    std::lock_guard lock(m_mutex);
    // A std::set is ordered, so begin() is the lowest number, that is, the oldest holder still
    // registered.
    const bool oldest = !m_holders.empty() && *m_holders.begin() == holder;
    if (m_held != 0 && m_held + bytes > m_capacity && !oldest) return false;
    m_held += bytes;
    return true;
}

uint64_t CMemoryBudget::AddHolder() {
    std::lock_guard lock(m_mutex);
    m_holders.insert(m_nextHolder);
    return m_nextHolder++;
}

void CMemoryBudget::RemoveHolder(uint64_t holder) {
    {
        std::lock_guard lock(m_mutex);
        m_holders.erase(holder);
    }
    m_room.notify_all();
}

void CMemoryBudget::Give(size_t bytes) {
    {
        std::lock_guard lock(m_mutex);
        // Clamped, so giving more than is held leaves zero instead of wrapping around.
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
    // Release also drops the holder number, so after the wait this hold registers again as the
    // youngest.
    Release();
    if (!m_budget.Take(wanted, isAborted)) return false;
    m_bytes = wanted;
    Register();
    return true;
}

void CMemoryHold::GrowTo(size_t bytes) {
    if (bytes <= m_bytes) return;
    m_budget.TakeAtOnce(bytes - m_bytes);
    m_bytes = bytes;
    Register();
}

bool CMemoryHold::TryGrowTo(size_t bytes) {
    if (bytes <= m_bytes) return true;
    // Registering before the try lets a hold that had no number qualify as oldest when no older
    // holder remains.
    Register();
    if (!m_budget.TryTake(bytes - m_bytes, m_holder)) return false;
    m_bytes = bytes;
    return true;
}

void CMemoryHold::Register() {
    if (m_holder == 0) m_holder = m_budget.AddHolder();
}

void CMemoryHold::Release() {
    if (m_bytes != 0) m_budget.Give(m_bytes);
    m_bytes = 0;
    if (m_holder != 0) m_budget.RemoveHolder(m_holder);
    m_holder = 0;
}
