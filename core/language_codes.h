#pragma once

#include <span>

// The language codes accepted as an HTML lang value, in their table order
// (some codes stand twice, as they always have).
std::span<const wchar_t* const> AcceptedLanguageCodes();
