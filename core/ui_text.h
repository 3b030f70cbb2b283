#pragma once

#include <array>
#include <string>
#include <string_view>

constexpr int kUiTextCount = 2000;

// The UI text table, addressed by text number.
extern std::array<std::wstring, kUiTextCount> g_uiText;

// The text replacing an entry whose line holds an address that is not one of ours.
inline constexpr wchar_t kDamagedLanguageText[] = L"ERROR-INVALID-URL:DAMAGED-LANGUAGE-FILE";

// Parses a language text (lines "NNNN=text") into g_uiText; always true.
bool LoadUiTextTable(std::wstring text);

// The entry of the UI text table with this number, possibly empty.
inline const std::wstring& UiText(int number) { return g_uiText.at(number); }
