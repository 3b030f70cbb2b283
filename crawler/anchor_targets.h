#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a page offers to fragment references, collected once per page right
// after its fetch so that the post-crawl pass neither keeps nor searches the
// page text: in the page text as the anchor test sees it (normalised and
// lower-cased), the text that follows each "id=" and "name=", up to the next
// blank. A reference "#name" is found when one of them begins with the name or
// with the name in double quotes, which is what AnchorExistsInPage finds for
// every name without a blank; links never hold a blank (it goes out as %20).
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
    // Stretches of the lowered text, each followed by one blank; targets that
    // share a stretch (an "id=" inside another's value) are not copied twice.
    std::wstring m_text;
    // Where each target begins in m_text.
    std::vector<uint32_t> m_starts;
};

// The name a fragment reference asks for: trimmed, without its "#", lower-cased;
// nothing when the reference can never be found (no "#", nothing after it).
std::optional<std::wstring> AnchorNameOfReference(std::wstring_view reference);
