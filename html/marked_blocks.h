#pragma once

#include <atomic>
#include <string>
#include <string_view>

#include "html/source_positions.h"

// Removes every stretch from an opening marker through the first closing marker
// after it, markers compared without regard to case; an opening marker without
// a closing one after it, and the text after it, stay. A block's text goes
// everywhere at once, so a copy of it inside a later block goes too. Returns
// false when abort (if given) was raised before it finished; the text is then
// not to be used.
bool RemoveMarkedBlocks(std::wstring& text, std::wstring_view openMarker,
                        std::wstring_view closeMarker, const std::atomic<bool>* abort = nullptr);

// The same on a text and its lower-cased twin, which stay twins; with
// positions, where the kept characters stood is kept too.
bool RemoveMarkedBlocks(std::wstring& text, std::wstring& lowerText, std::wstring_view openMarker,
                        std::wstring_view closeMarker, const std::atomic<bool>* abort = nullptr,
                        CSourcePositions* positions = nullptr);
