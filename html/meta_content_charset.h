#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// Where the label named by "charset=" in a META element's content attribute
// ("text/html; charset=koi8-r") lies, as the HTML standard extracts it: the
// quoted text, or the text up to white space or ";"; none when there is no
// label. The prescan reads it in bytes, the head's reader in text.
template <typename Char>
std::optional<std::basic_string_view<Char>> FindMetaContentCharset(
    std::basic_string_view<Char> content) {
    const auto isSpace = [](Char c) {
        return c == Char(' ') || c == Char('\t') || c == Char('\n') || c == Char('\r') ||
               c == Char('\f');
    };
    const auto startsCharset = [&](size_t at) {
        constexpr std::string_view kName = "charset";
        if (content.size() - at < kName.size())
            return false;
        for (size_t i = 0; i < kName.size(); ++i) {
            const Char c = content[at + i];
            const Char lower = (c >= Char('A') && c <= Char('Z')) ? Char(c + ('a' - 'A')) : c;
            if (lower != Char(kName[i]))
                return false;
        }
        return true;
    };
    size_t pos = 0;
    while (true) {
        size_t at = pos;
        while (at < content.size() && !startsCharset(at))
            ++at;
        if (at >= content.size())
            return std::nullopt;
        pos = at + 7;
        while (pos < content.size() && isSpace(content[pos]))
            ++pos;
        if (pos < content.size() && content[pos] == Char('='))
            break;
    }
    ++pos;
    while (pos < content.size() && isSpace(content[pos]))
        ++pos;
    if (pos >= content.size())
        return std::nullopt;
    const Char first = content[pos];
    if (first == Char('"') || first == Char('\'')) {
        const size_t close = content.find(first, pos + 1);
        if (close == std::basic_string_view<Char>::npos)
            return std::nullopt;
        return content.substr(pos + 1, close - pos - 1);
    }
    size_t end = pos;
    while (end < content.size() && !isSpace(content[end]) && content[end] != Char(';'))
        ++end;
    return content.substr(pos, end - pos);
}
