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

// Which ">" of a lower-cased HTML text end tags, walked one character at a
// time: all but those inside quoted attribute values of tags (a quote opens a
// value after "=" and blanks, when a closing quote follows).
std::vector<bool> LiteralTagEnds(const std::wstring& lower);
// True when some ">" of the page lies inside a quoted attribute value, where
// the first ">" after a tag's start is not its end.
bool HasQuotedTagEnd(const std::wstring& page);

// An attribute or url() value read character by character.
std::wstring LiteralAttributeValue(std::wstring_view text, std::wstring_view terminator);
// The links, canonical link and JSON-LD flag of a page scanned as HTML at uri,
// after the stretches the tag walk reads as text are masked as the scans mask them;
// with cutsAtFirstGt, each tag is cut at the first ">" after it, as before
// quoted values were read whole.
LiteralHtmlResult LiteralHtmlLinks(const std::wstring& uri, const std::wstring& page,
                                   bool cutsAtFirstGt = false);
// The links of a style sheet at uri.
std::vector<std::wstring> LiteralCssLinks(const std::wstring& uri, const std::wstring& page);
// Reads the metadata of the slot's page into the slot, as ParsePageMetadata does.
void LiteralMetadata(CFetchSlot& slot, bool newContent);

// The anchor test as first written, before values were read as a browser
// reads them: the page text normalised (line breaks and tabs as blanks, runs of
// blanks shortened, blanks around "=" dropped, single quotes as double; with
// lowerCase, lower-cased), then searched as plain substrings for id="name",
// id='name', id=name and the same with name=.
std::wstring OldNormalizeAnchorText(std::wstring_view text, bool lowerCase = false);
bool OldAnchorExistsInPage(std::wstring_view normalizedPage, std::wstring_view reference);
