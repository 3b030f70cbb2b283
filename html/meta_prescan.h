#pragma once

#include <optional>
#include <string_view>

#include "html/encoding_labels.h"

// How far into a page the prescan looks, as browsers do.
constexpr size_t kPrescanBytes = 1024;

// The encoding a META element in the first kPrescanBytes of an HTML page
// declares, found as the HTML standard's prescan finds it: comments and other
// tags are passed over, and the first META that names a known encoding wins.
// A declared UTF-16 reads as UTF-8 and x-user-defined as windows-1252, as
// browsers read them.
std::optional<WebEncoding> PrescanEncoding(std::string_view bytes);

// The encoding a browser reads a page in whose META declares the given one:
// UTF-16 as UTF-8, x-user-defined as windows-1252, any other as declared.
WebEncoding EncodingOfMetaDeclaration(WebEncoding declared);

// The encoding named by "charset=" in a META element's content attribute
// ("text/html; charset=koi8-r"), as the HTML standard extracts it.
std::optional<WebEncoding> EncodingOfMetaContent(std::string_view content);
