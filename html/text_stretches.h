#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "html/tag_walker.h"

// The stretches of an HTML page that a browser reads as no markup, found by
// one tag walk, for the link scans to pass over.
struct CTextStretches {
    // Comments and the like, and the contents of every element that holds
    // text but script, in order.
    std::vector<CTagWalker::CStretch> text;
    // Script elements whole, start tag to end tag, in order.
    std::vector<CTagWalker::CStretch> scripts;
};

// Walks the page; false when abort was seen raised meanwhile (looked at
// every few thousand tags).
bool FindTextStretches(std::wstring_view page, const std::atomic<bool>& abort,
                       CTextStretches& stretches);

// The page with each stretch of both lists (which do not overlap) replaced by
// one character that is neither markup nor white space, so that what stands
// around a stretch never joins into a tag.
std::wstring MaskStretches(std::wstring_view page,
                           const std::vector<CTagWalker::CStretch>& first,
                           const std::vector<CTagWalker::CStretch>& second = {});
