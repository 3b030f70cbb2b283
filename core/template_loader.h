#pragma once

#include <string>
#include <string_view>

// Resource ids of the built-in texts.
constexpr int kPageHeadResource = 262;
constexpr int kGermanUiTextResource = 264;
constexpr int kEnglishUiTextResource = 265;

// The text of a built-in text resource without its markers, with LF line ends,
// trimmed; empty when the program has no resource of that id.
std::wstring LoadTextResource(int resourceId);

// The same steps on a resource's bytes (UTF-16LE with its byte-order mark, else UTF-8).
std::wstring DecodeTextResource(std::string_view bytes);

// Puts the shared page head, with the program folder as its base, into a page.
std::wstring InsertPageHead(std::wstring page, const std::wstring& programFolder);
