#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "crawler/fetch_slot.h"

// The link scans and the metadata reader as first written: every element
// searched for from its occurrence, every value read to its end and passed
// through the gate. Quadratic on hostile pages; the tests and the
// link-extraction fuzzer compare the real scans against them.

struct LiteralHtmlResult {
    std::vector<std::wstring> links;
    std::wstring canonical;
    bool hasJsonLd = false;
};

// An attribute or url() value read character by character.
std::wstring LiteralAttributeValue(std::wstring_view text, std::wstring_view terminator);
// The links, canonical link and JSON-LD flag of a page scanned as HTML at uri.
LiteralHtmlResult LiteralHtmlLinks(const std::wstring& uri, const std::wstring& page);
// The links of a style sheet at uri.
std::vector<std::wstring> LiteralCssLinks(const std::wstring& uri, const std::wstring& page);
// Reads the metadata of the slot's page into the slot, as ParsePageMetadata does.
void LiteralMetadata(CFetchSlot& slot, bool newContent);
