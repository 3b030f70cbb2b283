#pragma once

#include <optional>
#include <string_view>

#include "html/encoding_labels.h"

// The encoding the first META of a page's head that names a known one
// declares, met as a browser's tree builder meets it (html/head_walker.h):
// its charset attribute, else the charset of an http-equiv Content-Type
// content; read as html/meta_prescan.h reads a declared encoding. Only the
// head is walked.
std::optional<WebEncoding> HeadMetaEncoding(std::wstring_view pageText);
