#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The link resolved against the base and canonicalised; empty on failure.
std::wstring CombineUrl(std::wstring_view base, std::wstring_view link);

// The URL in canonical form; empty on failure.
std::wstring CanonicalizeUrl(std::wstring_view url);

// Index of the first occurrence of the pattern at or after start, ignoring
// letter case; -1 when there is none or start lies outside the text.
int FindNoCase(std::wstring_view text, std::wstring_view pattern, int start);

// True when the text begins with the prefix, ignoring letter case (the same as
// FindNoCase of the two from index 0 giving 0).
bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix);

// Appends the string unless an equal entry is there; true when appended.
bool AddUnique(std::vector<std::wstring>& array, const std::wstring& value);

// True when an entry equals the string exactly.
bool ContainsString(const std::vector<std::wstring>& array, std::wstring_view value);

// Stable ascending sort by UTF-16 code units.
void SortStringArray(std::vector<std::wstring>& array);

// The text with &, <, >, ", ' and blanks replaced by entities, safe in element
// content and in quoted attribute values.
std::wstring HtmlEscape(std::wstring_view text);

// The text with &, <, >, " and ' as entities and blanks kept: for attribute
// values, and for text that must wrap at its blanks.
std::wstring EscapeMarkup(std::wstring_view text);

// Decimal digits with the UI language's group separator every three digits.
std::wstring GroupDigits(std::wstring_view digits);

// The number in decimal, grouped as by GroupDigits.
std::wstring FormatGroupedInt64(int64_t n);

// Replaces every occurrence of from in text, left to right, without rescanning
// replaced text.
void ReplaceAll(std::wstring& text, std::wstring_view from, std::wstring_view to);
