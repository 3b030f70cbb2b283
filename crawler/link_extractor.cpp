#include "crawler/fetch_slot.h"

// Placeholder bodies; the extraction is being written.
void CFetchSlot::ExtractHtmlLinks() {}
void CFetchSlot::ExtractCssLinks() {}
void CFetchSlot::AddFoundLink(const std::wstring& link) {}
