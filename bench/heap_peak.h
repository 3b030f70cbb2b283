#pragma once

#include <cstddef>

// Heap bytes in use, as counted by the operator new and delete that
// heap_peak.cpp puts in place of the library's in the program linking it.
size_t HeapBytesInUse();
// The most heap bytes in use at once since the last ResetHeapPeak.
size_t HeapPeakBytes();
// Starts the peak again from what is in use now.
void ResetHeapPeak();
