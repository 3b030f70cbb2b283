#pragma once

#include <optional>
#include <string>
#include <string_view>

// UI text shown when the value field holds no integer.
constexpr int kEnterIntegerText = 266;

// The value editor: one whole number with its range and default.
struct CMinMaxDefaultModel {
    std::wstring m_title;
    std::wstring m_label;
    int m_value = 0;
    int m_min = 0;
    int m_max = 0;
    int m_default = 0;

    void Setup(std::wstring title, std::wstring label, int value, int minimum, int maximum,
               int defaultValue);
    // "Please enter a value between 1 and 50." from the UI texts.
    std::wstring RangeLine() const;
    // Ok with the field's text: nothing when it holds no integer (the dialog
    // stays open); otherwise the value limited into the range, kept in m_value.
    std::optional<int> Confirm(std::wstring_view fieldText);
};

// The field's text as an integer: blanks around it, an optional sign and
// digits, nothing else; nothing when it is not one or does not fit 32 bits.
std::optional<int> ParseIntegerField(std::wstring_view text);
