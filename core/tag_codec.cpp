#include "core/tag_codec.h"

#include <unordered_map>

#include "platform/unicode.h"

namespace {

// True for the characters that fill the lists (brackets, slash, digits and the
// letters of ID and NUM elements), which make up most of a long line.
bool IsListCharacter(wchar_t c) {
    switch (c) {
        case L'<': case L'>': case L'/': case L'I': case L'D': case L'N': case L'U': case L'M':
        case L'i': case L'd': case L'n': case L'u': case L'm':
            return true;
        default:
            return c >= L'0' && c <= L'9';
    }
}

bool HasTextAt(std::wstring_view haystack, size_t p, std::wstring_view needle) {
    for (size_t i = 0; i < needle.size(); ++i) {
        if (haystack[p + i] != needle[i]) return false;
    }
    return true;
}

// The first position of `needle` at or after `from`, as wstring_view::find gives
// it. The search jumps between occurrences of a needle character that lists do
// not hold, so that the elements after a long list are found without stopping
// at each "<" inside it.
size_t FindText(std::wstring_view haystack, std::wstring_view needle, size_t from) {
    if (needle.empty()) return from <= haystack.size() ? from : std::wstring_view::npos;
    if (from > haystack.size() || haystack.size() - from < needle.size()) {
        return std::wstring_view::npos;
    }
    size_t k = 0;
    while (k < needle.size() && IsListCharacter(needle[k])) ++k;
    if (k == needle.size()) k = 0;
    const size_t last = haystack.size() - needle.size();
    for (size_t p = from + k; p <= last + k; ++p) {
        p = haystack.find(needle[k], p);
        if (p == std::wstring_view::npos || p > last + k) break;
        if (HasTextAt(haystack, p - k, needle)) return p - k;
    }
    return std::wstring_view::npos;
}

// "<tag>" or "</tag>", optionally lower-cased, kept on the stack for the short
// tags the files use.
class CTagText {
public:
    CTagText(std::wstring_view tag, bool closing, bool lower) {
        const size_t size = tag.size() + (closing ? 3 : 2);
        if (size > kInline) m_heap.resize(size);
        wchar_t* out = size > kInline ? m_heap.data() : m_inline;
        size_t n = 0;
        out[n++] = L'<';
        if (closing) out[n++] = L'/';
        for (wchar_t c : tag) out[n++] = lower ? ToLowerChar(c) : c;
        out[n++] = L'>';
        m_text = std::wstring_view(out, n);
    }
    CTagText(const CTagText&) = delete;
    CTagText& operator=(const CTagText&) = delete;

    std::wstring_view View() const { return m_text; }

private:
    static constexpr size_t kInline = 32;
    wchar_t m_inline[kInline];
    std::wstring m_heap;
    std::wstring_view m_text;
};

// The trimmed text between "<tag>" and the first "</tag>" after it, searched in
// `haystack` (the text itself or its lower-cased copy, then with the tag
// lower-cased too) and cut from `text`.
std::wstring_view CutElement(std::wstring_view text, std::wstring_view haystack,
                             std::wstring_view tag, bool lowerTag) {
    const CTagText open(tag, false, lowerTag);
    const size_t f = FindText(haystack, open.View(), 0);
    if (f == std::wstring_view::npos) return {};
    const CTagText close(tag, true, lowerTag);
    const size_t t = FindText(haystack, close.View(), f);
    if (t == std::wstring_view::npos) return {};
    return TrimView(text.substr(f + tag.size() + 2, t - f - tag.size() - 2));
}

// A damaged NUM must not make a reader allocate without bound: more entries
// than the inner text has characters cannot have been written.
size_t BoundedCount(int64_t num, std::wstring_view inner) {
    if (num <= 0) return 0;
    return static_cast<size_t>(num) < inner.size() ? static_cast<size_t>(num) : inner.size();
}

// Where an entry's elements stand: its first opening element and the first
// closing element after it.
struct EntrySpan {
    size_t open = std::wstring_view::npos;
    size_t close = std::wstring_view::npos;
};

// The entry number of the element whose digits start at digitsAt; false when
// they are missing, have a leading zero ("ID%d" writes none) or no ">" follows.
bool ReadEntryNumber(std::wstring_view haystack, size_t digitsAt, uint64_t& n) {
    size_t q = digitsAt;
    n = 0;
    while (q < haystack.size() && haystack[q] >= L'0' && haystack[q] <= L'9' &&
           n < (uint64_t{1} << 40)) {
        n = n * 10 + static_cast<uint64_t>(haystack[q] - L'0');
        ++q;
        // A leading zero ends the number, so no run of zeros is read twice.
        if (n == 0) break;
    }
    return q > digitsAt && q < haystack.size() && haystack[q] == L'>';
}

// For each entry below count, its first "<IDn>" and the first "</IDn>" after
// it, found in one pass over the text: the elements that searching for each
// entry from the start would find, without reading the text once per entry.
std::vector<EntrySpan> FindEntrySpans(std::wstring_view haystack, size_t count) {
    constexpr size_t kNpos = std::wstring_view::npos;
    std::vector<EntrySpan> spans(count);
    for (size_t p = haystack.find(L'<'); p != kNpos; p = haystack.find(L'<', p + 1)) {
        const bool closing = haystack.substr(p + 1, 1) == L"/";
        const size_t idAt = p + (closing ? 2 : 1);
        uint64_t n = 0;
        if (haystack.substr(idAt, 2) != L"ID" || !ReadEntryNumber(haystack, idAt + 2, n) ||
            n >= count) {
            continue;
        }
        EntrySpan& span = spans[n];
        if (!closing && span.open == kNpos) span.open = p;
        if (closing && span.open != kNpos && span.close == kNpos) span.close = p;
    }
    return spans;
}

// Value of entry n, cut between its two elements; empty without a closing one.
std::wstring_view EntryValue(std::wstring_view text, size_t n, const EntrySpan& span) {
    if (span.close == std::wstring_view::npos) return {};
    size_t digits = 1;
    for (size_t rest = n / 10; rest > 0; rest /= 10) ++digits;
    const size_t valueStart = span.open + 4 + digits;  // after "<IDn>"
    return TrimView(text.substr(valueStart, span.close - valueStart));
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
    out.append(L"<").append(tag).append(L">");
    AppendDecimal(out, value);
    out.append(L"</").append(tag).append(L">");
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
    std::wstring out;
    out.append(L"<").append(tag).append(L">");
    AppendTagInt(out, L"NUM", static_cast<int64_t>(values.size()));
    for (size_t i = 0; i < values.size(); ++i) {
        // "<IDi>value</IDi>", written in place: a long list has one per entry.
        out += L"<ID";
        AppendDecimal(out, static_cast<int64_t>(i));
        out += L'>';
        AppendDecimal(out, static_cast<int32_t>(values[i]));
        out += L"</ID";
        AppendDecimal(out, static_cast<int64_t>(i));
        out += L'>';
    }
    out.append(L"</").append(tag).append(L">");
    return out;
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
    return std::wstring(CutElement(m_text, Lower(), tag, true));
}

int32_t CTagReader::Int(std::wstring_view tag) const {
    return ParseDecimal32(CutElement(m_text, m_text, tag, false));
}

int64_t CTagReader::Int64(std::wstring_view tag) const {
    return ParseDecimal(CutElement(m_text, m_text, tag, false));
}

size_t CTagReader::IntArray(std::vector<uint32_t>& array, std::wstring_view tag) const {
    const std::wstring_view inner = CutElement(m_text, Lower(), tag, true);
    array.clear();
    const size_t count = BoundedCount(GetTagInt(inner, L"NUM"), inner);
    const auto spans = FindEntrySpans(inner, count);
    array.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        array.push_back(static_cast<uint32_t>(ParseDecimal32(EntryValue(inner, i, spans[i]))));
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
    const auto spans = FindEntrySpans(haystack, count);
    array.reserve(count);
    for (size_t i = 0; i < count; ++i) array.emplace_back(EntryValue(inner, i, spans[i]));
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
