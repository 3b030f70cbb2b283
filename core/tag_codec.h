#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The value encoding of the program's files: "<TAG>value</TAG>" elements, and
// lists as an element holding NUM and ID0, ID1, ... elements. Values are written
// as they stand, without escaping.

std::wstring TagString(std::wstring_view tag, std::wstring_view value);
std::wstring TagInt(std::wstring_view tag, int32_t value);
std::wstring TagInt64(std::wstring_view tag, int64_t value);
// Entries are written in signed decimal, as the file format has always had them.
std::wstring TagIntArray(std::wstring_view tag, const std::vector<uint32_t>& values);
// Only non-empty entries are written, numbered without gaps.
std::wstring TagStringArray(std::wstring_view tag, const std::vector<std::wstring>& values);

// Appenders of the same elements, for building long lines without temporaries.
void AppendTagString(std::wstring& out, std::wstring_view tag, std::wstring_view value);
void AppendTagInt(std::wstring& out, std::wstring_view tag, int64_t value);

// The trimmed value of the first element of the tag, ignoring letter case; empty when missing.
std::wstring GetTagString(std::wstring_view text, std::wstring_view tag);
// The value of the first element of the tag (letter case counts); 0 when missing.
int32_t GetTagInt(std::wstring_view text, std::wstring_view tag);
int64_t GetTagInt64(std::wstring_view text, std::wstring_view tag);
// Empties the array, fills it from the list element of the tag; returns the new count.
size_t GetTagIntArray(std::vector<uint32_t>& array, std::wstring_view text, std::wstring_view tag);
size_t GetTagStringArray(std::vector<std::wstring>& array, std::wstring_view text,
                         std::wstring_view tag);

// Reads many elements of one text, lower-casing it only once for the string
// elements; the free readers below are the same on a text read once.
class CTagReader {
public:
    explicit CTagReader(std::wstring_view text) : m_text(text) {}

    std::wstring String(std::wstring_view tag) const;
    int32_t Int(std::wstring_view tag) const;
    int64_t Int64(std::wstring_view tag) const;
    size_t IntArray(std::vector<uint32_t>& array, std::wstring_view tag) const;
    size_t StringArray(std::vector<std::wstring>& array, std::wstring_view tag) const;

private:
    const std::wstring& Lower() const;

    std::wstring_view m_text;
    mutable std::wstring m_lower;
    mutable bool m_hasLower = false;
};
