#include "crawler/fetch_slot.h"

// Placeholder body; the metadata reader is being written.
void CFetchSlot::ParsePageMetadata(bool newContent) {}
