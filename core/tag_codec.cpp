#include "core/tag_codec.h"

#include <unordered_map>

#include "platform/unicode.h"

namespace {

// The trimmed text between "<tag>" and the first "</tag>" after it, searched in
// `haystack` (the text itself or its lower-cased copy) and cut from `text`.
std::wstring_view CutElement(std::wstring_view text, std::wstring_view haystack,
                             std::wstring_view tag) {
    std::wstring open;
    open.reserve(tag.size() + 3);
    open.append(L"<").append(tag).append(L">");
    const size_t f = haystack.find(open);
    if (f == std::wstring_view::npos) return {};
    open.insert(1, 1, L'/');
    const size_t t = haystack.find(open, f);
    if (t == std::wstring_view::npos) return {};
    std::wstring_view value = text.substr(f + tag.size() + 2, t - f - tag.size() - 2);
    while (!value.empty() && IsTrimSpace(value.front())) value.remove_prefix(1);
    while (!value.empty() && IsTrimSpace(value.back())) value.remove_suffix(1);
    return value;
}

// A damaged NUM must not make a reader allocate without bound: more entries
// than the inner text has characters cannot have been written.
size_t BoundedCount(int64_t num, std::wstring_view inner) {
    if (num <= 0) return 0;
    return static_cast<size_t>(num) < inner.size() ? static_cast<size_t>(num) : inner.size();
}

// Position of the first "<idN>" opening element for each N below count, in one
// pass over the text, so that reading a long list stays linear.
std::vector<size_t> FirstIdOpenings(std::wstring_view haystack, size_t count) {
    std::vector<size_t> first(count, std::wstring_view::npos);
    for (size_t p = haystack.find(L"<ID"); p != std::wstring_view::npos;
         p = haystack.find(L"<ID", p + 1)) {
        size_t q = p + 3;
        uint64_t n = 0;
        while (q < haystack.size() && haystack[q] >= L'0' && haystack[q] <= L'9' &&
               n < (uint64_t{1} << 40)) {
            n = n * 10 + static_cast<uint64_t>(haystack[q] - L'0');
            ++q;
        }
        // "<ID>" and "<ID007>" are not the elements of any entry ("ID%d" has no leading zeros).
        const bool digits = q > p + 3 && !(haystack[p + 3] == L'0' && q > p + 4);
        if (digits && q < haystack.size() && haystack[q] == L'>' && n < count &&
            first[n] == std::wstring_view::npos) {
            first[n] = p;
        }
    }
    return first;
}

// Value of entry n whose opening element stands at `open`; the closing element is
// the first one after it, as a plain search would find.
std::wstring_view EntryValue(std::wstring_view text, std::wstring_view haystack, size_t n,
                             size_t open) {
    const std::wstring id = L"ID" + std::to_wstring(n);
    const size_t valueStart = open + id.size() + 2;
    const std::wstring close = L"</" + id + L">";
    const size_t t = haystack.find(close, open);
    if (t == std::wstring_view::npos) return {};
    std::wstring_view value = text.substr(valueStart, t - valueStart);
    while (!value.empty() && IsTrimSpace(value.front())) value.remove_prefix(1);
    while (!value.empty() && IsTrimSpace(value.back())) value.remove_suffix(1);
    return value;
}

// Upper-cases the ASCII letters "id" in a lower-cased copy so that the ID scan
// can share one pattern for both list kinds.
std::wstring UpperIdTags(std::wstring text) {
    for (size_t p = text.find(L"<id"); p != std::wstring::npos; p = text.find(L"<id", p + 1)) {
        text[p + 1] = L'I', text[p + 2] = L'D';
    }
    for (size_t p = text.find(L"</id"); p != std::wstring::npos; p = text.find(L"</id", p + 1)) {
        text[p + 2] = L'I', text[p + 3] = L'D';
    }
    return text;
}

}  // namespace

void AppendTagString(std::wstring& out, std::wstring_view tag, std::wstring_view value) {
    out.append(L"<").append(tag).append(L">").append(value);
    out.append(L"</").append(tag).append(L">");
}

void AppendTagInt(std::wstring& out, std::wstring_view tag, int64_t value) {
    AppendTagString(out, tag, std::to_wstring(value));
}

std::wstring TagString(std::wstring_view tag, std::wstring_view value) {
    std::wstring out;
    AppendTagString(out, tag, value);
    return out;
}

std::wstring TagInt(std::wstring_view tag, int32_t value) { return TagString(tag, std::to_wstring(value)); }

std::wstring TagInt64(std::wstring_view tag, int64_t value) {
    return TagString(tag, std::to_wstring(value));
}

std::wstring TagIntArray(std::wstring_view tag, const std::vector<uint32_t>& values) {
    std::wstring inner;
    AppendTagInt(inner, L"NUM", static_cast<int64_t>(values.size()));
    for (size_t i = 0; i < values.size(); ++i) {
        AppendTagInt(inner, L"ID" + std::to_wstring(i), static_cast<int32_t>(values[i]));
    }
    return TagString(tag, inner);
}

std::wstring TagStringArray(std::wstring_view tag, const std::vector<std::wstring>& values) {
    size_t written = 0;
    for (const auto& v : values) written += v.empty() ? 0 : 1;
    std::wstring inner;
    AppendTagInt(inner, L"NUM", static_cast<int64_t>(written));
    size_t j = 0;
    for (const auto& v : values) {
        if (!v.empty()) AppendTagString(inner, L"ID" + std::to_wstring(j++), v);
    }
    return TagString(tag, inner);
}

const std::wstring& CTagReader::Lower() const {
    if (!m_hasLower) {
        m_lower = ToLowerCopy(m_text);
        m_hasLower = true;
    }
    return m_lower;
}

std::wstring CTagReader::String(std::wstring_view tag) const {
    return std::wstring(CutElement(m_text, Lower(), ToLowerCopy(tag)));
}

int32_t CTagReader::Int(std::wstring_view tag) const {
    return static_cast<int32_t>(ParseDecimal(CutElement(m_text, m_text, tag)));
}

int64_t CTagReader::Int64(std::wstring_view tag) const {
    return ParseDecimal(CutElement(m_text, m_text, tag));
}

size_t CTagReader::IntArray(std::vector<uint32_t>& array, std::wstring_view tag) const {
    const std::wstring inner = String(tag);
    array.clear();
    const size_t count = BoundedCount(GetTagInt(inner, L"NUM"), inner);
    const auto openings = FirstIdOpenings(inner, count);
    array.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const auto value = openings[i] == std::wstring_view::npos
                               ? std::wstring_view()
                               : EntryValue(inner, inner, i, openings[i]);
        array.push_back(static_cast<uint32_t>(static_cast<int32_t>(ParseDecimal(value))));
    }
    return array.size();
}

size_t CTagReader::StringArray(std::vector<std::wstring>& array, std::wstring_view tag) const {
    const std::wstring inner = String(tag);
    array.clear();
    const size_t count = BoundedCount(GetTagInt(inner, L"NUM"), inner);
    if (count == 0) return 0;
    // Entry elements are found without regard to letter case.
    const std::wstring haystack = UpperIdTags(ToLowerCopy(inner));
    const auto openings = FirstIdOpenings(haystack, count);
    array.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        array.emplace_back(openings[i] == std::wstring_view::npos
                               ? std::wstring_view()
                               : EntryValue(inner, haystack, i, openings[i]));
    }
    return array.size();
}

std::wstring GetTagString(std::wstring_view text, std::wstring_view tag) {
    return CTagReader(text).String(tag);
}

int32_t GetTagInt(std::wstring_view text, std::wstring_view tag) {
    return CTagReader(text).Int(tag);
}

int64_t GetTagInt64(std::wstring_view text, std::wstring_view tag) {
    return CTagReader(text).Int64(tag);
}

size_t GetTagIntArray(std::vector<uint32_t>& array, std::wstring_view text, std::wstring_view tag) {
    return CTagReader(text).IntArray(array, tag);
}

size_t GetTagStringArray(std::vector<std::wstring>& array, std::wstring_view text,
                         std::wstring_view tag) {
    return CTagReader(text).StringArray(array, tag);
}
