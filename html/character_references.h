#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// HTML's character references as a browser decodes them: the named ones
// (&amp; &mdash; ... and the old names also without ";"), decimal and
// hexadecimal ones with or without ";".

// Where a reference stands. In an attribute value an old name without ";" that
// is followed by "=" or a letter or digit stays as written ("?a=1&copy=2").
enum class CReferenceContext { kAttributeValue, kText };

// The character or two that a reference stands for, and how many characters
// of the text it takes, "&" included.
struct CDecodedReference {
    wchar_t chars[2];
    size_t count;
    size_t used;
};

// Decodes the reference at text[at], which is "&"; false when none begins there.
bool DecodeReferenceAt(std::wstring_view text, size_t at, CReferenceContext context,
                       CDecodedReference& decoded);

// The text with every character reference decoded once.
std::wstring DecodeHtmlReferences(std::wstring_view text, CReferenceContext context);
