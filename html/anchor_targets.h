#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What a page offers to fragment references, collected once per page right
// after its fetch so that the post-crawl pass neither keeps nor searches the
// page text: the value of every "id=" and "name=" of the page (also where the
// text merely ends in id or name, as in data-id), read as a browser reads an
// attribute value (in quotes up to the closing quote, else up to a blank, ">"
// or quote), its character references decoded as the link scans decode them,
// lower-cased.
// A reference "#name" is found when a value equals the name, as written or
// percent-decoded as UTF-8, ignoring letter case.
class CAnchorTargets {
public:
    CAnchorTargets() = default;
    // Collects the targets of a page text, as fetched.
    explicit CAnchorTargets(std::wstring_view pageText);

    // For each reference, in order, whether the page offers it.
    std::vector<bool> FindReferences(const std::vector<std::wstring_view>& references) const;
    bool IsEmpty() const { return m_starts.empty(); }
    // Memory the targets hold, in bytes.
    size_t Bytes() const;

private:
    // Values of the page in raw positions: [begin, end).
    struct Span {
        size_t begin;
        size_t end;
    };
    // Values that end together, the first beginning earliest.
    void AddStretch(std::wstring_view page, const std::vector<Span>& spans);

    // A stretch of m_text: the values from m_starts[firstStart] on (up to the
    // next stretch's) all end at its end. An unquoted value with an "id="
    // inside it shares its stretch with the value that follows that "id=".
    struct Stretch {
        uint32_t end;
        uint32_t firstStart;
    };
    std::wstring m_text;
    // Where each value begins in m_text, by stretch, ascending within one.
    std::vector<uint32_t> m_starts;
    std::vector<Stretch> m_stretches;
};

// The name a fragment reference asks for: trimmed, without its "#", lower-cased;
// nothing when the reference can never be found (no "#", nothing after it).
std::optional<std::wstring> AnchorNameOfReference(std::wstring_view reference);

// Whether the text just before index at, blanks skipped, ends in "id" or
// "name" (in any letter case).
bool EndsInAnchorAttribute(std::wstring_view page, size_t at);
