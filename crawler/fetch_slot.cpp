#include "crawler/fetch_slot.h"

// Placeholder bodies; the fetch is being written.
CFetchSlot::~CFetchSlot() {
    if (m_thread.joinable()) m_thread.join();
}
bool CFetchSlot::StartFetch(const std::wstring& url, int failureCount, bool external,
                            int recordDepth) {
    return false;
}
void CFetchSlot::FetchUrl() {}
int FetchThreadProc(CFetchSlot* slot) { return 0; }
std::wstring ComputePageChecksum(const std::wstring& text) { return {}; }
