#include "crawler/anchor_targets.h"

#include <algorithm>
#include <cstdint>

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
    // One working copy, normalised and lowered in one pass: a large page is not
    // held more than twice while its targets are collected.
    const std::wstring lowered = NormalizeAnchorText(pageText, true);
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
    if (m_starts.empty()) return found;
    // Each name is looked for in double quotes and bare; both forms share one
    // quoted copy in a pool. A form is known by its hash, and a hit is then
    // compared in full. Few allocations: a page may be referenced 20,000 times,
    // mostly by the same few names, which get one pair of forms each: a chain
    // of equal hashes would be walked for every target.
    struct Form {
        uint64_t hash;
        uint32_t offset;
        uint32_t length;
        uint32_t name;
    };
    constexpr uint32_t kNoName = UINT32_MAX;
    // An open-addressed table of form numbers by hash, at least twice as large
    // as the forms need; a quoted form has an even number.
    size_t slots = 16;
    while (slots < references.size() * 4) slots *= 2;
    const size_t mask = slots - 1;
    std::vector<uint32_t> table(slots, 0);  // form number + 1; 0: empty
    std::vector<Form> forms;
    std::wstring pool;
    auto addForm = [&](const Form& form) {
        size_t slot = form.hash & mask;
        while (table[slot] != 0) slot = (slot + 1) & mask;
        table[slot] = uint32_t(forms.size() + 1);
        forms.push_back(form);
    };
    std::vector<uint32_t> nameOfReference(references.size(), kNoName);
    uint32_t nameCount = 0;
    size_t longest = 0;
    for (size_t i = 0; i < references.size(); ++i) {
        const std::wstring_view trimmed = TrimView(references[i]);
        if (trimmed.size() < 2 || trimmed[0] != L'#') continue;
        const std::wstring_view name = trimmed.substr(1);
        if (name.find(L' ') != std::wstring_view::npos) continue;
        const auto offset = static_cast<uint32_t>(pool.size());
        pool += L'"';
        for (wchar_t c : name) pool += ToLowerChar(c);
        pool += L'"';
        const auto length = static_cast<uint32_t>(name.size() + 2);
        const std::wstring_view quoted = std::wstring_view(pool).substr(offset);
        const uint64_t hash = HashOf(quoted);
        // A name met before keeps its forms; this copy goes again.
        uint32_t known = kNoName;
        for (size_t slot = hash & mask; table[slot] != 0 && known == kNoName;
             slot = (slot + 1) & mask) {
            const uint32_t f = table[slot] - 1;
            const Form& form = forms[f];
            if (f % 2 == 0 && form.hash == hash && form.length == length &&
                std::wstring_view(pool).substr(form.offset, length) == quoted) {
                known = form.name;
            }
        }
        if (known != kNoName) {
            nameOfReference[i] = known;
            pool.resize(offset);
            continue;
        }
        nameOfReference[i] = nameCount;
        addForm({hash, offset, length, nameCount});
        addForm({HashOf(quoted.substr(1, length - 2)), offset + 1, length - 2, nameCount});
        ++nameCount;
        longest = std::max<size_t>(longest, length);
    }
    if (forms.empty()) return found;
    const std::wstring_view names = pool;
    std::vector<bool> lengthWanted(longest + 1, false);
    for (const Form& form : forms) lengthWanted[form.length] = true;
    std::vector<bool> nameFound(nameCount, false);
    const std::wstring_view text = m_text;
    for (uint32_t start : m_starts) {
        uint64_t hash = 0;
        for (size_t length = 1; length <= longest && text[start + length - 1] != L' '; ++length) {
            hash = HashStep(hash, text[start + length - 1]);
            if (!lengthWanted[length]) continue;
            for (size_t slot = hash & mask; table[slot] != 0; slot = (slot + 1) & mask) {
                const Form& form = forms[table[slot] - 1];
                if (form.hash == hash && form.length == length &&
                    names.substr(form.offset, form.length) == text.substr(start, length)) {
                    nameFound[form.name] = true;
                }
            }
        }
    }
    for (size_t i = 0; i < references.size(); ++i) {
        if (nameOfReference[i] != kNoName) found[i] = nameFound[nameOfReference[i]];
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
