#include "core/text_functions.h"

#include <algorithm>
#include <cwchar>

#include "core/app_state.h"
#include "platform/unicode.h"
#include "platform/url.h"

std::wstring CombineUrl(std::wstring_view base, std::wstring_view link) {
    auto combined = UrlCombine(base, link);
    if (!combined) return {};
    // A combined URL is canonical already unless trimming changes it, so only
    // then is it read a second time.
    if (TrimView(*combined).size() == combined->size()) return std::move(*combined);
    return CanonicalizeUrl(TrimCopy(*combined));
}

std::wstring CanonicalizeUrl(std::wstring_view url) {
    if (url.empty()) return {};
    const auto canonical = UrlCanonicalize(url);
    return canonical ? TrimCopy(*canonical) : std::wstring();
}

int FindNoCase(std::wstring_view text, std::wstring_view pattern, int start) {
    if (start < 0 || static_cast<size_t>(start) > text.size()) return -1;
    const std::wstring lowerText = ToLowerCopy(text);
    const std::wstring lowerPattern = ToLowerCopy(pattern);
    const size_t at = lowerText.find(lowerPattern, static_cast<size_t>(start));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (ToLowerChar(text[i]) != ToLowerChar(prefix[i])) return false;
    }
    return true;
}

bool AddUnique(std::vector<std::wstring>& array, const std::wstring& value) {
    if (ContainsString(array, value)) return false;
    array.push_back(value);
    return true;
}

bool ContainsString(const std::vector<std::wstring>& array, std::wstring_view value) {
    return std::find(array.begin(), array.end(), value) != array.end();
}

void SortStringArray(std::vector<std::wstring>& array) {
    std::stable_sort(array.begin(), array.end(), Utf16Less());
}

namespace {

// The one escaper of the pages; blanks become &nbsp; only where asked.
std::wstring EscapeForHtml(std::wstring_view text, bool blanksAsNbsp) {
    std::wstring out;
    out.reserve(text.size() + text.size() / 8);
    for (wchar_t c : text) {
        switch (c) {
            case L'&': out += L"&amp;"; break;
            case L'<': out += L"&lt;"; break;
            case L'>': out += L"&gt;"; break;
            case L'"': out += L"&quot;"; break;
            // Crawled text ends up in attribute values of pages whose links run commands.
            case L'\'': out += L"&#39;"; break;
            case L' ':
                if (blanksAsNbsp) {
                    out += L"&nbsp;";
                    break;
                }
                [[fallthrough]];
            default: out += c;
        }
    }
    return out;
}

}  // namespace

std::wstring HtmlEscape(std::wstring_view text) { return EscapeForHtml(text, true); }

std::wstring EscapeMarkup(std::wstring_view text) { return EscapeForHtml(text, false); }

std::wstring GroupDigits(std::wstring_view digits) {
    const wchar_t separator = g_appState.m_ui.m_language == kLanguageEnglish ? L',' : L'.';
    std::wstring out(digits);
    // A leading minus sign is not a digit and gets no separator after it.
    const size_t first = (!out.empty() && out[0] == L'-') ? 1 : 0;
    for (size_t pos = out.size(); pos > first + 3; pos -= 3) {
        out.insert(pos - 3, 1, separator);
    }
    return out;
}

std::wstring FormatGroupedInt64(int64_t n) { return GroupDigits(std::to_wstring(n)); }

namespace {

// The first occurrence of a non-empty pattern at or after start, as
// std::wstring::find gives it. Pages are normalised with short patterns of
// frequent characters (blanks): the rest of a candidate is compared here
// rather than by a library call for each one.
size_t FindPattern(std::wstring_view text, std::wstring_view pattern, size_t start) {
    if (pattern.size() > text.size()) return std::wstring::npos;
    const size_t end = text.size() - pattern.size() + 1;  // candidates start before it
    const wchar_t* data = text.data();
    for (size_t i = start; i < end; ++i) {
        if (data[i] != pattern[0]) {
            const wchar_t* hit = std::wmemchr(data + i, pattern[0], end - i);
            if (!hit) return std::wstring::npos;
            i = static_cast<size_t>(hit - data);
        }
        size_t k = 1;
        while (k < pattern.size() && data[i + k] == pattern[k]) ++k;
        if (k == pattern.size()) return i;
    }
    return std::wstring::npos;
}

}  // namespace

void ReplaceAll(std::wstring& text, std::wstring_view from, std::wstring_view to) {
    if (from.empty()) return;
    size_t pos = FindPattern(text, from, 0);
    if (pos == std::wstring::npos) return;
    if (to.size() <= from.size()) {
        // In place, so that a large page is not held twice: the text written
        // never runs ahead of the text still to be searched.
        size_t write = pos;
        size_t done = pos;
        for (; pos != std::wstring::npos; pos = FindPattern(text, from, done)) {
            std::copy(text.begin() + done, text.begin() + pos, text.begin() + write);
            write += pos - done;
            std::copy(to.begin(), to.end(), text.begin() + write);
            write += to.size();
            done = pos + from.size();
        }
        std::copy(text.begin() + done, text.end(), text.begin() + write);
        text.resize(write + (text.size() - done));
        return;
    }
    // Built into a new string so that many matches in a large page stay linear.
    std::wstring out;
    out.reserve(text.size());
    size_t done = 0;
    for (; pos != std::wstring::npos; pos = FindPattern(text, from, done)) {
        out.append(text, done, pos - done);
        out.append(to);
        done = pos + from.size();
    }
    out.append(text, done, std::wstring::npos);
    text = std::move(out);
}
