/*
 * Holds the value editor's state and checks what the user typed. Setup fills the model and
 * RangeLine builds the hint from UI texts and the limits. Confirm parses the field with
 * ParseIntegerField and clamps the result into m_min to m_max.
 */
#include "pages/value_editor_model.h"

#include <cstdint>

#include "core/ui_text.h"
#include "platform/unicode.h"

void CMinMaxDefaultModel::Setup(std::wstring title, std::wstring label, int value, int minimum,
                                int maximum, int defaultValue) {
    m_title = std::move(title);
    m_label = std::move(label);
    m_value = value;
    m_min = minimum;
    m_max = maximum;
    m_default = defaultValue;
}

// With m_min 1 and m_max 50, "1" and "50" stand between the two UI texts, followed by a full stop.
std::wstring CMinMaxDefaultModel::RangeLine() const {
    return UiText(251) + L" " + std::to_wstring(m_min) + L" " + UiText(252) + L" " +
           std::to_wstring(m_max) + L".";
}

std::optional<int> CMinMaxDefaultModel::Confirm(std::wstring_view fieldText) {
    const std::optional<int> typed = ParseIntegerField(fieldText);
    if (!typed)
        return std::nullopt;
    m_value = *typed;
    // Out-of-range input is clamped, not refused; e.g. 75 with a range of 1 to 50 stores and
    // returns 50.
    if (m_value < m_min)
        m_value = m_min;
    if (m_value > m_max)
        m_value = m_max;
    return m_value;
}

std::optional<int> ParseIntegerField(std::wstring_view text) {
    const std::wstring_view trimmed = TrimView(text);
    size_t pos = 0;
    bool negative = false;
    if (pos < trimmed.size() && (trimmed[pos] == L'+' || trimmed[pos] == L'-')) {
        negative = trimmed[pos] == L'-';
        ++pos;
    }
    // An empty or blank field, or a lone sign, is not a number.
    if (pos == trimmed.size())
        return std::nullopt;
    int64_t value = 0;
    for (; pos < trimmed.size(); ++pos) {
        const wchar_t c = trimmed[pos];
        if (c < L'0' || c > L'9')
            return std::nullopt;
        value = value * 10 + (c - L'0');
        // Stops as soon as the magnitude passes 2147483648, so the int64_t never overflows however
        // many digits follow; that bound still lets -2147483648 through.
        if (value > INT32_MAX + int64_t{1})
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // Rejects +2147483648, the one magnitude allowed through only for the negative case.
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}
