#include "html/anchor_targets.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "html/html_scan.h"
#include "html/tag_ends.h"
#include "platform/unicode.h"
#include "platform/url_escape.h"

namespace {

constexpr size_t kNpos = std::wstring_view::npos;

// Polynomial hashes modulo 2^61 - 1, so that one backward pass over a stretch
// hashes every value that ends with it.
constexpr uint64_t kHashModulus = (uint64_t{1} << 61) - 1;
constexpr uint64_t kHashBase = 1'000'003;

uint64_t HashStep(uint64_t hash, wchar_t c) {
    const unsigned __int128 product =
        static_cast<unsigned __int128>(hash) * kHashBase + static_cast<uint32_t>(c) + 1;
    return static_cast<uint64_t>(product % kHashModulus);
}

// The hash a backward pass gives the text: its characters from last to first.
uint64_t HashOf(std::wstring_view text) {
    uint64_t hash = 0;
    for (size_t i = text.size(); i > 0; --i)
        hash = HashStep(hash, text[i - 1]);
    return hash;
}

bool EndsWithNoCase(std::wstring_view text, size_t at, std::wstring_view lowerSuffix) {
    if (at < lowerSuffix.size())
        return false;
    for (size_t k = 0; k < lowerSuffix.size(); ++k) {
        if (ToLowerChar(text[at - lowerSuffix.size() + k]) != lowerSuffix[k])
            return false;
    }
    return true;
}

// The first of the characters at or after from, reusing the last hit while
// from, which never decreases, has not passed it.
class CNextOf {
public:
    CNextOf(std::wstring_view text, std::wstring_view set) : m_text(text), m_set(set) {}
    size_t From(size_t from) {
        if (!m_searched || (m_hit != kNpos && m_hit < from)) {
            m_hit = m_text.find_first_of(m_set, from);
            m_searched = true;
        }
        return m_hit;
    }

private:
    std::wstring_view m_text;
    std::wstring_view m_set;
    size_t m_hit = 0;
    bool m_searched = false;
};

}  // namespace

bool EndsInAnchorAttribute(std::wstring_view page, size_t at) {
    while (at > 0 && IsHtmlSpace(page[at - 1]))
        --at;
    return EndsWithNoCase(page, at, L"id") || EndsWithNoCase(page, at, L"name");
}

CAnchorTargets::CAnchorTargets(std::wstring_view page) {
    CNextOf quote(page, L"\"");
    CNextOf apostrophe(page, L"'");
    CNextOf wordEnd(page, L" \t\n\r\f>\"'");
    // Unquoted values that end together, waiting for the last of them.
    std::vector<Span> words;
    for (size_t equals = page.find(L'='); equals != kNpos; equals = page.find(L'=', equals + 1)) {
        if (!EndsInAnchorAttribute(page, equals))
            continue;
        size_t from = equals + 1;
        while (from < page.size() && IsHtmlSpace(page[from]))
            ++from;
        if (from == page.size())
            break;
        Span span{from, 0};
        const wchar_t c = page[from];
        if (c == L'"' || c == L'\'') {
            // Quoted values never share text: each ends at the next quote of its kind.
            const size_t close = (c == L'"' ? quote : apostrophe).From(from + 1);
            if (close == kNpos || close == from + 1)
                continue;
            AddStretch(page, {{from + 1, close}});
            continue;
        }
        span.end = std::min(wordEnd.From(from), page.size());
        if (span.end == from)
            continue;
        if (!words.empty() && words.back().end != span.end) {
            AddStretch(page, words);
            words.clear();
        }
        words.push_back(span);
    }
    if (!words.empty())
        AddStretch(page, words);
    m_text.shrink_to_fit();
    m_starts.shrink_to_fit();
    m_stretches.shrink_to_fit();
}

// Decodes the stretch from the first value's beginning to the common end. A
// later value begins right after an "=", which no character reference holds,
// so its beginning is where a decoded character begins.
void CAnchorTargets::AddStretch(std::wstring_view page, const std::vector<Span>& spans) {
    m_stretches.push_back({0, static_cast<uint32_t>(m_starts.size())});
    const size_t end = spans.front().end;
    size_t next = 0;
    for (size_t pos = spans.front().begin; pos < end;) {
        while (next < spans.size() && spans[next].begin <= pos) {
            m_starts.push_back(static_cast<uint32_t>(m_text.size()));
            ++next;
        }
        wchar_t c = page[pos];
        size_t used = 1;
        if (c == L'&') {
            wchar_t decoded = 0;
            if (DecodeCharacterReference(page.substr(pos, end - pos), decoded, used)) {
                c = decoded;
            } else {
                used = 1;
            }
        }
        m_text += ToLowerChar(c);
        pos += used;
    }
    m_stretches.back().end = static_cast<uint32_t>(m_text.size());
}

std::vector<bool> CAnchorTargets::FindReferences(
    const std::vector<std::wstring_view>& references) const {
    std::vector<bool> found(references.size(), false);
    if (m_starts.empty())
        return found;
    // Each distinct name gets a number; its forms (as written and percent-
    // decoded) are known by their hash, a hit then compared in full. A page
    // may be referenced 20,000 times, mostly by the same few names.
    std::unordered_map<std::wstring, uint32_t> names;
    std::vector<uint32_t> nameOfReference(references.size(), UINT32_MAX);
    struct Form {
        std::wstring text;
        uint32_t name;
    };
    std::vector<Form> forms;
    std::unordered_multimap<uint64_t, uint32_t> formsByHash;
    for (size_t i = 0; i < references.size(); ++i) {
        const std::wstring_view trimmed = TrimView(references[i]);
        if (trimmed.size() < 2 || trimmed[0] != L'#')
            continue;
        const std::wstring_view name = trimmed.substr(1);
        const auto [known, isNew] =
            names.emplace(std::wstring(name), static_cast<uint32_t>(names.size()));
        const uint32_t nameNumber = known->second;
        nameOfReference[i] = nameNumber;
        if (!isNew)
            continue;
        const auto addForm = [&](std::wstring form) {
            formsByHash.emplace(HashOf(form), static_cast<uint32_t>(forms.size()));
            forms.push_back({std::move(form), nameNumber});
        };
        std::wstring asWritten = ToLowerCopy(name);
        std::wstring decoded = ToLowerCopy(PercentDecodeUtf8(name));
        if (decoded != asWritten)
            addForm(std::move(decoded));
        addForm(std::move(asWritten));
    }
    if (forms.empty())
        return found;
    std::vector<bool> nameFound(names.size(), false);
    const std::wstring_view text = m_text;
    for (size_t s = 0; s < m_stretches.size(); ++s) {
        const size_t firstStart = m_stretches[s].firstStart;
        const size_t lastStart =
            s + 1 < m_stretches.size() ? m_stretches[s + 1].firstStart : m_starts.size();
        const size_t end = m_stretches[s].end;
        // Backwards from the end, hashing each value as its beginning is reached.
        uint64_t hash = 0;
        size_t pos = end;
        for (size_t k = lastStart; k > firstStart; --k) {
            const size_t start = m_starts[k - 1];
            for (; pos > start; --pos)
                hash = HashStep(hash, text[pos - 1]);
            const auto [first, last] = formsByHash.equal_range(hash);
            for (auto it = first; it != last; ++it) {
                const Form& form = forms[it->second];
                if (form.text == text.substr(start, end - start))
                    nameFound[form.name] = true;
            }
        }
    }
    for (size_t i = 0; i < references.size(); ++i) {
        if (nameOfReference[i] != UINT32_MAX)
            found[i] = nameFound[nameOfReference[i]];
    }
    return found;
}

size_t CAnchorTargets::Bytes() const {
    return m_text.capacity() * sizeof(wchar_t) + m_starts.capacity() * sizeof(uint32_t) +
           m_stretches.capacity() * sizeof(Stretch);
}

std::optional<std::wstring> AnchorNameOfReference(std::wstring_view reference) {
    const std::wstring trimmed = TrimCopy(reference);
    if (!trimmed.starts_with(L'#') || trimmed.size() == 1)
        return std::nullopt;
    return ToLowerCopy(std::wstring_view(trimmed).substr(1));
}
