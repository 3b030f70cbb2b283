#include "platform/unicode.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 sequence at i; returns the code point and advances i, or
// returns -1 (and advances by one byte) for an ill-formed sequence.
long DecodeUtf8At(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra;
    char32_t c;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1, c = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, c = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, c = b0 & 0x07, min = 0x10000;
    } else {
        ++i;
        return -1;
    }
    if (i + extra >= s.size()) {
        ++i;
        return -1;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return -1;
        }
        c = (c << 6) | (b & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return -1;
    }
    i += extra + 1;
    return static_cast<long>(c);
}

// The length of the run of ASCII bytes at the start, read eight bytes at a time.
size_t AsciiPrefix(std::string_view s) {
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, s.data() + i, 8);
        if (word & 0x8080808080808080ULL) break;
    }
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
    return i;
}

// UTF-16 code unit order differs from code point order only for the
// supplementary planes, which sort between U+D7FF and U+E000 as surrogates.
uint32_t Utf16SortKey(wchar_t c) {
    const auto u = static_cast<uint32_t>(c);
    if (u >= 0x10000) return 0xD800 + ((u - 0x10000) >> 10);
    return u;
}

}  // namespace

std::wstring Utf8ToWide(std::string_view bytes) {
    // Sized for the bytes at once, which is the most characters they give;
    // cut to what was written at the end.
    std::wstring out(bytes.size(), L'\0');
    wchar_t* at = out.data();
    size_t i = 0;
    while (i < bytes.size()) {
        // Runs of ASCII, most of any page, widen without decoding.
        const size_t ascii = AsciiPrefix(bytes.substr(i));
        for (size_t k = 0; k < ascii; ++k) *at++ = static_cast<unsigned char>(bytes[i + k]);
        i += ascii;
        if (i == bytes.size()) break;
        const long c = DecodeUtf8At(bytes, i);
        *at++ = static_cast<wchar_t>(c < 0 ? kReplacement : static_cast<char32_t>(c));
    }
    out.resize(static_cast<size_t>(at - out.data()));
    return out;
}

std::string WideToUtf8(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        // Runs of ASCII, most of any page, go in without per-character appends.
        size_t end = i;
        while (end < text.size() && static_cast<uint32_t>(text[end]) < 0x80) ++end;
        if (end > i) {
            const size_t at = out.size();
            out.resize(at + end - i);
            for (size_t k = i; k < end; ++k) out[at + k - i] = static_cast<char>(text[k]);
            i = end;
            continue;
        }
        auto c = static_cast<char32_t>(text[i++]);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
        AppendUtf8(out, c);
    }
    return out;
}

bool IsValidUtf8(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        i += AsciiPrefix(bytes.substr(i));
        if (i < bytes.size() && DecodeUtf8At(bytes, i) < 0) return false;
    }
    return true;
}

std::wstring Utf16LeToWide(std::string_view bytes) {
    const size_t n = bytes.size() / 2;
    std::wstring out(n, L'\0');
    size_t used = 0;
    for (size_t k = 0; k < n; ++k) {
        const char32_t u = static_cast<unsigned char>(bytes[2 * k]) |
                           (static_cast<unsigned char>(bytes[2 * k + 1]) << 8);
        if (u < 0xD800) {  // the common case: one unit, one character
            out[used++] = static_cast<wchar_t>(u);
            continue;
        }
        if (u >= 0xD800 && u <= 0xDBFF && k + 1 < n) {
            const char32_t v = static_cast<unsigned char>(bytes[2 * k + 2]) |
                               (static_cast<unsigned char>(bytes[2 * k + 3]) << 8);
            if (v >= 0xDC00 && v <= 0xDFFF) {
                out[used++] = static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
                ++k;
                continue;
            }
        }
        out[used++] = static_cast<wchar_t>((u >= 0xD800 && u <= 0xDFFF) ? kReplacement : u);
    }
    out.resize(used);
    return out;
}

size_t WriteUtf16Le(std::wstring_view text, char* out) {
    char* at = out;
    auto put = [&at](char32_t u) {
        *at++ = static_cast<char>(u & 0xFF);
        *at++ = static_cast<char>((u >> 8) & 0xFF);
    };
    for (wchar_t w : text) {
        auto c = static_cast<char32_t>(w);
        if (c < 0xD800) {  // the common case: one unit
            put(c);
            continue;
        }
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
        if (c >= 0x10000) {
            c -= 0x10000;
            put(0xD800 + (c >> 10));
            put(0xDC00 + (c & 0x3FF));
        } else {
            put(c);
        }
    }
    return static_cast<size_t>(at - out);
}

std::string WideToUtf16Le(std::wstring_view text) {
    // Sized exactly: a character past U+FFFF takes a surrogate pair.
    size_t bytes = text.size() * 2;
    for (wchar_t w : text) {
        if (static_cast<char32_t>(w) >= 0x10000 && static_cast<char32_t>(w) <= 0x10FFFF) bytes += 2;
    }
    std::string out(bytes, '\0');
    WriteUtf16Le(text, out.data());
    return out;
}

size_t Utf16Length(std::wstring_view text) {
    size_t n = text.size();
    for (wchar_t c : text) {
        if (static_cast<uint32_t>(c) >= 0x10000) ++n;
    }
    return n;
}

int CompareUtf16(std::wstring_view a, std::wstring_view b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    size_t i = 0;
    // Equal stretches, most of two URLs of one site, are passed four
    // characters at a time; the characters of the first unequal four decide.
    constexpr size_t kStep = 4;
    while (i + kStep <= n && std::memcmp(a.data() + i, b.data() + i, kStep * sizeof(wchar_t)) == 0) {
        i += kStep;
    }
    for (; i < n; ++i) {
        if (a[i] == b[i]) continue;
        const uint32_t ka = Utf16SortKey(a[i]);
        const uint32_t kb = Utf16SortKey(b[i]);
        if (ka != kb) return ka < kb ? -1 : 1;
        // Same high surrogate: the low surrogates decide, in code point order.
        return a[i] < b[i] ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

// Fixed tables instead of towlower, whose result depends on the process locale.
wchar_t ToLowerChar(wchar_t c) {
    const auto u = static_cast<uint32_t>(c);
    if (u < 0x80) return (u >= 'A' && u <= 'Z') ? static_cast<wchar_t>(u + 32) : c;
    if ((u >= 0xC0 && u <= 0xDE && u != 0xD7) || (u >= 0x391 && u <= 0x3AB && u != 0x3A2) ||
        (u >= 0x410 && u <= 0x42F)) {
        return static_cast<wchar_t>(u + 32);
    }
    if (u >= 0x400 && u <= 0x40F) return static_cast<wchar_t>(u + 80);
    if (u == 0x178) return static_cast<wchar_t>(0xFF);
    if (u >= 0x100 && u <= 0x17F && u != 0x130 && u != 0x138 && u != 0x149 && u != 0x17F) {
        // Latin Extended-A pairs: even upper / odd lower, shifted by one in two runs.
        const bool shifted = (u >= 0x139 && u <= 0x148) || (u >= 0x179 && u <= 0x17E);
        if (shifted ? (u % 2 == 1) : (u % 2 == 0)) return static_cast<wchar_t>(u + 1);
        return c;
    }
    return c;
}

std::wstring ToLowerCopy(std::wstring_view text) {
    std::wstring out(text);
    for (auto& c : out) {
        if (c < 0x80) {
            if (c >= L'A' && c <= L'Z') c += 32;
        } else {
            c = ToLowerChar(c);
        }
    }
    return out;
}

bool IsTrimSpace(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\v' || c == L'\f';
}

std::wstring_view TrimView(std::wstring_view text) {
    size_t b = 0;
    size_t e = text.size();
    while (b < e && IsTrimSpace(text[b])) ++b;
    while (e > b && IsTrimSpace(text[e - 1])) --e;
    return text.substr(b, e - b);
}

std::wstring TrimCopy(std::wstring_view text) { return std::wstring(TrimView(text)); }

void BlankOutLineBreaks(std::wstring& text) {
    const auto isBreak = [](wchar_t c) { return c == L'\r' || c == L'\n'; };
    const auto first = std::find_if(text.begin(), text.end(), isBreak);
    if (first == text.end())
        return;
    size_t write = static_cast<size_t>(first - text.begin());
    for (size_t read = write; read < text.size(); ++read) {
        wchar_t c = text[read];
        if (isBreak(c)) {
            if (c == L'\r' && read + 1 < text.size() && text[read + 1] == L'\n')
                ++read;
            c = L' ';
        }
        text[write++] = c;
    }
    text.resize(write);
}

int64_t ParseDecimal(std::wstring_view text) {
    size_t i = 0;
    while (i < text.size() && IsTrimSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
    uint64_t n = 0;
    constexpr uint64_t kLimit = uint64_t{std::numeric_limits<int64_t>::max()} + 1;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        // Saturates like strtoll; checked before the step so it cannot wrap.
        const auto digit = static_cast<uint64_t>(text[i] - L'0');
        if (n > (kLimit - digit) / 10) {
            n = kLimit;
            break;
        }
        n = n * 10 + digit;
    }
    if (!negative && n >= kLimit) return std::numeric_limits<int64_t>::max();
    if (negative) return n == kLimit ? std::numeric_limits<int64_t>::min()
                                     : -static_cast<int64_t>(n);
    return static_cast<int64_t>(n);
}

int32_t ParseDecimal32(std::wstring_view text) {
    const int64_t n = ParseDecimal(text);
    if (n > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (n < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(n);
}

// Appends the number as std::to_wstring writes it, without the formatted-output
// machinery behind it, which dominated writing the lists of a result file.
void AppendDecimal(std::wstring& out, int64_t value) {
    wchar_t digits[24];
    size_t count = 0;
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do {
        digits[count++] = static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (value < 0) out += L'-';
    while (count > 0) out += digits[--count];
}
