#include "crawler/anchor_targets.h"

#include <algorithm>
#include <unordered_map>

#include "crawler/post_crawl.h"
#include "platform/unicode.h"

namespace {

constexpr size_t kNpos = std::wstring_view::npos;

// Polynomial hashes modulo 2^61 - 1, so that one pass over a target tests
// every length the references ask for.
constexpr uint64_t kHashModulus = (uint64_t{1} << 61) - 1;
constexpr uint64_t kHashBase = 1'000'003;

uint64_t HashStep(uint64_t hash, wchar_t c) {
    const unsigned __int128 product =
        static_cast<unsigned __int128>(hash) * kHashBase + static_cast<uint32_t>(c) + 1;
    return static_cast<uint64_t>(product % kHashModulus);
}

uint64_t HashOf(std::wstring_view text) {
    uint64_t hash = 0;
    for (wchar_t c : text) hash = HashStep(hash, c);
    return hash;
}

}  // namespace

CAnchorTargets::CAnchorTargets(std::wstring_view pageText) {
    if (pageText.empty()) return;
    // One working copy, normalised and lowered in place: a large page is not held
    // more than twice while its targets are collected.
    std::wstring lowered = NormalizeAnchorText(std::wstring(pageText));
    for (wchar_t& c : lowered) c = ToLowerChar(c);
    const std::wstring_view text = lowered;
    size_t id = text.find(L"id=");
    size_t name = text.find(L"name=");
    // The stretch of the text last copied: [stretchStart, stretchEnd) at stretchOffset.
    size_t stretchStart = 0;
    size_t stretchEnd = 0;
    size_t stretchOffset = 0;
    while (id != kNpos || name != kNpos) {
        // Targets in text order, so that one within the last stretch shares it.
        size_t start = 0;
        if (name == kNpos || (id != kNpos && id + 3 < name + 5)) {
            start = id + 3;
            id = text.find(L"id=", id + 1);
        } else {
            start = name + 5;
            name = text.find(L"name=", name + 1);
        }
        if (start >= text.size() || text[start] == L' ') continue;  // nothing follows
        if (start >= stretchEnd) {
            stretchStart = start;
            stretchEnd = std::min(text.find(L' ', start), text.size());
            stretchOffset = m_text.size();
            m_text.append(text, start, stretchEnd - start);
            m_text += L' ';
        }
        m_starts.push_back(static_cast<uint32_t>(stretchOffset + (start - stretchStart)));
    }
    m_text.shrink_to_fit();
    m_starts.shrink_to_fit();
}

std::vector<bool> CAnchorTargets::FindReferences(
    const std::vector<std::wstring_view>& references) const {
    std::vector<bool> found(references.size(), false);
    // Each name is looked for bare and in double quotes; a form is known by its
    // length and hash, and a hit is then compared in full.
    struct Form {
        std::wstring text;
        size_t reference;
    };
    std::vector<Form> forms;
    for (size_t i = 0; i < references.size(); ++i) {
        const auto name = AnchorNameOfReference(references[i]);
        if (!name || name->find(L' ') != std::wstring::npos) continue;
        forms.push_back({*name, i});
        forms.push_back({L"\"" + *name + L"\"", i});
    }
    if (forms.empty() || m_starts.empty()) return found;
    size_t longest = 0;
    std::unordered_multimap<uint64_t, const Form*> byHash;
    std::vector<bool> lengthWanted;
    for (const Form& form : forms) {
        longest = std::max(longest, form.text.size());
        if (lengthWanted.size() <= form.text.size()) lengthWanted.resize(form.text.size() + 1);
        lengthWanted[form.text.size()] = true;
        byHash.emplace(HashOf(form.text), &form);
    }
    const std::wstring_view text = m_text;
    for (uint32_t start : m_starts) {
        uint64_t hash = 0;
        for (size_t length = 1; length <= longest && text[start + length - 1] != L' '; ++length) {
            hash = HashStep(hash, text[start + length - 1]);
            if (!lengthWanted[length]) continue;
            const auto [first, last] = byHash.equal_range(hash);
            for (auto it = first; it != last; ++it) {
                if (it->second->text == text.substr(start, length)) found[it->second->reference] = true;
            }
        }
    }
    return found;
}

size_t CAnchorTargets::Bytes() const {
    return m_text.capacity() * sizeof(wchar_t) + m_starts.capacity() * sizeof(uint32_t);
}

std::optional<std::wstring> AnchorNameOfReference(std::wstring_view reference) {
    const std::wstring trimmed = TrimCopy(reference);
    if (!trimmed.starts_with(L'#') || trimmed.size() == 1) return std::nullopt;
    return ToLowerCopy(std::wstring_view(trimmed).substr(1));
}
