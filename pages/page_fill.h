#pragma once

#include <string>
#include <string_view>
#include <utility>

// One placeholder of a page template and its value.
using PagePlaceholder = std::pair<const wchar_t*, std::wstring>;

// Replaces the placeholders in one pass over the template: a value put in is
// never searched again, so a name or list entry that holds a placeholder's
// text stays as the user wrote it. For the template's own text the result is
// that of replacing the placeholders one after another.
template <size_t N>
std::wstring FillPlaceholders(std::wstring_view page, const PagePlaceholder (&values)[N]);

std::wstring FillPlaceholders(std::wstring_view page, const PagePlaceholder* values, size_t count);

template <size_t N>
std::wstring FillPlaceholders(std::wstring_view page, const PagePlaceholder (&values)[N]) {
    return FillPlaceholders(page, values, N);
}
