#include "core/app_state.h"

#include "core/ui_text.h"

// Defined together so that the state is constructed before the text table and
// destroyed after it.
CAppState g_appState;
std::array<std::wstring, kUiTextCount> g_uiText;

CAppState::~CAppState() { FreeRecords(); }

void CAppState::FreeRecords() {
    m_recordIndex.Clear();
    CUrlRecord* record = m_records;
    m_records = nullptr;
    while (record) {
        CUrlRecord* next = record->m_next;
        delete record;
        record = next;
    }
}

