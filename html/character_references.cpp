/*
 * Decodes HTML character references. DecodeHtmlReferences finds each "&" and asks
 * DecodeReferenceAt, which sends "&#" to DecodeNumeric and the rest to DecodeNamed. A number
 * becomes a character through CodePointOfNumber. A name is looked up by lower_bound in
 * NamedReferences, so that table must be sorted in CompareName's order: first with its ";", then
 * as the longest old name allowed without one. A success reports one or two characters and how
 * many text characters it used.
 */
#include "html/character_references.h"

#include <algorithm>
#include <cstdint>

#include "html/named_references.h"

namespace {

// DecodeNamed scans at most kLongestName + 1 letters and digits, so a longer run is never looked
// up with its ";".
constexpr size_t kLongestName = 32;
constexpr size_t kLongestOldName = 6;

bool IsAsciiAlphanumeric(wchar_t c) {
    return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

int HexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9')
        return static_cast<int>(c - L'0');
    if (c >= L'a' && c <= L'f')
        return static_cast<int>(c - L'a' + 10);
    if (c >= L'A' && c <= L'F')
        return static_cast<int>(c - L'A' + 10);
    return -1;
}

// Numbers 0x80 to 0x9F name the characters Windows-1252 puts there, as pages
// written in that code page meant them; 0 where it has none.
constexpr uint16_t kWindows1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// &#0; and &#xD800; give U+FFFD; &#x80; gives 0x20AC from the table; &#x81;, with 0 in the table,
// stays 0x81.
uint32_t CodePointOfNumber(uint32_t value, bool tooLarge) {
    if (tooLarge || value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0xFFFD;
    if (value >= 0x80 && value <= 0x9F && kWindows1252[value - 0x80] != 0)
        return kWindows1252[value - 0x80];
    return value;
}

bool DecodeNumeric(std::wstring_view text, size_t at, CDecodedReference& decoded) {
    size_t i = at + 2;  // after "&#"
    const bool hex = i < text.size() && (text[i] == L'x' || text[i] == L'X');
    if (hex)
        ++i;
    const size_t digitsStart = i;
    uint32_t value = 0;
    bool tooLarge = false;
    for (; i < text.size(); ++i) {
        const int digit =
            hex ? HexDigit(text[i])
                : (text[i] >= L'0' && text[i] <= L'9' ? static_cast<int>(text[i] - L'0') : -1);
        if (digit < 0)
            break;
        // Once the value passes 0x10FFFF it stops growing, so it cannot overflow, but the
        // remaining digits are still consumed: &#99999999; is tooLarge after seven digits and
        // gives U+FFFD.
        if (!tooLarge) {
            value = value * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
            tooLarge = value > 0x10FFFF;
        }
    }
    // "&#;" or "&#x" without digits is no reference, so the caller keeps the "&".
    if (i == digitsStart)
        return false;
    if (i < text.size() && text[i] == L';')
        ++i;
    decoded.chars[0] = static_cast<wchar_t>(CodePointOfNumber(value, tooLarge));
    decoded.count = 1;
    // Counted from the "&": "&#65;" uses 5.
    decoded.used = i - at;
    return true;
}

// Compares an ASCII name with a text, as strcmp would.
int CompareName(const char* name, std::wstring_view text) {
    size_t i = 0;
    for (; name[i] != '\0' && i < text.size(); ++i) {
        const auto a = static_cast<unsigned char>(name[i]);
        const auto b = static_cast<uint32_t>(text[i]);
        if (a != b)
            return a < b ? -1 : 1;
    }
    // The text ran out first, so the name sorts after it.
    if (name[i] != '\0')
        return 1;
    return i < text.size() ? -1 : 0;
}

const CNamedReference* FindName(std::wstring_view name) {
    const auto table = NamedReferences();
    const auto it = std::lower_bound(table.begin(), table.end(), name,
                                     [](const CNamedReference& r, std::wstring_view key) {
                                         return CompareName(r.name, key) < 0;
                                     });
    // lower_bound gives the first entry not below the name, which still has to match exactly.
    return (it != table.end() && CompareName(it->name, name) == 0) ? &*it : nullptr;
}

bool DecodeNamed(std::wstring_view text, size_t at, CReferenceContext context,
                 CDecodedReference& decoded) {
    const size_t from = at + 1;
    size_t end = from;
    while (end < text.size() && end - from <= kLongestName && IsAsciiAlphanumeric(text[end]))
        ++end;
    const CNamedReference* found = nullptr;
    size_t used = 0;
    // A name with its ";" is the whole run of letters and digits; without it,
    // the longest old name the run begins with.
    if (end < text.size() && text[end] == L';' && end - from <= kLongestName) {
        found = FindName(text.substr(from, end - from));
        used = end + 1 - at;
    }
    if (found == nullptr) {
        // Lengths are tried from longest down, so "&notit" tries "notit", "noti", "not" and then
        // "no".
        for (size_t length = std::min(end - from, kLongestOldName); length >= 2; --length) {
            const CNamedReference* old = FindName(text.substr(from, length));
            if (old != nullptr && old->decodesWithoutSemicolon) {
                found = old;
                used = length + 1;
                break;
            }
        }
        if (found == nullptr)
            return false;
        if (context == CReferenceContext::kAttributeValue && at + used < text.size() &&
            (text[at + used] == L'=' || IsAsciiAlphanumeric(text[at + used])))
            return false;
    }
    decoded.chars[0] = static_cast<wchar_t>(found->first);
    decoded.chars[1] = static_cast<wchar_t>(found->second);
    // A second character of 0 marks a reference with one character.
    decoded.count = found->second == 0 ? 1 : 2;
    decoded.used = used;
    return true;
}

}  // namespace

bool DecodeReferenceAt(std::wstring_view text, size_t at, CReferenceContext context,
                       CDecodedReference& decoded) {
    // An "&" needs at least one character after it to begin a reference.
    if (at + 1 >= text.size() || text[at] != L'&')
        return false;
    if (text[at + 1] == L'#')
        return DecodeNumeric(text, at, decoded);
    return DecodeNamed(text, at, context, decoded);
}

std::wstring DecodeHtmlReferences(std::wstring_view text, CReferenceContext context) {
    size_t amp = text.find(L'&');
    if (amp == std::wstring_view::npos)
        return std::wstring(text);
    std::wstring out;
    out.reserve(text.size());
    size_t pos = 0;
    // The search resumes after the decoded reference, so output is never decoded again: "&amp;lt;"
    // becomes "&lt;".
    for (; amp != std::wstring_view::npos; amp = text.find(L'&', pos)) {
        out.append(text.substr(pos, amp - pos));
        CDecodedReference decoded{};
        if (DecodeReferenceAt(text, amp, context, decoded)) {
            out.append(decoded.chars, decoded.count);
            pos = amp + decoded.used;
        } else {
            // A failed "&" is copied as written and scanning goes on right after it.
            out += L'&';
            pos = amp + 1;
        }
    }
    out.append(text.substr(pos));
    return out;
}
