#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "html/start_tag.h"

// How a browser reads the elements of a page that the page's facts come from.

// Whether a link tag's rel names canonical among its words (white-space
// separated, without regard to case).
bool IsCanonicalLink(const CStartTag& tag);

// Whether a script tag's type is application/ld+json (trimmed, without regard to case).
bool IsJsonLdScript(const CStartTag& tag);

// Whether a text holds a JSON-LD script element; lower is the text
// lower-cased, position for position. Each script's contents are passed over.
bool HoldsJsonLdScript(std::wstring_view text, std::wstring_view lower);

// An attribute value as kept in a record: references decoded, runs of white
// space one blank (a record's values hold no line breaks), trimmed; nothing
// when the tag has no such attribute.
std::optional<std::wstring> StoredAttributeValue(const CStartTag& tag, std::wstring_view lowerName);

// Whether an address a browser takes from a value may be a URL: no longer
// than the longest one (kMaxUrlLength UTF-16 units).
bool FitsUrlLength(std::wstring_view address);

// A URL attribute value as kept in a record: the address a browser takes
// from it (BrowserUrlValue), references decoded; nothing when the tag has no
// such attribute.
std::optional<std::wstring> StoredUrlValue(const CStartTag& tag, std::wstring_view lowerName);

// The charset a META Content-Type declaration's content names ("text/html;
// charset=utf-8"), as a browser finds it in a META element: lower case; empty
// when none. (An HTTP header's charset parameter follows other rules:
// platform/text_decode.h.)
std::wstring CharsetOfMetaContent(std::wstring_view content);
