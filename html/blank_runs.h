#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "html/source_positions.h"

// What is left of a run of n blanks after runs of five, four and three blanks
// were each replaced by one, in that order, and then runs of two three times:
// the shortening the page normalisations have always applied, not a full
// collapse.
size_t ShortenedBlankRun(size_t n);

// The end of the run of blanks (" " alone) that starts at pos, pos when none
// does; read two characters to a word, as long runs are.
inline size_t BlanksEnd(std::wstring_view text, size_t pos) {
    static_assert(sizeof(wchar_t) == 4);
    constexpr uint64_t kTwoBlanks = 0x0000002000000020ULL;
    for (; pos + 8 <= text.size(); pos += 8) {
        uint64_t words[4];
        std::memcpy(words, text.data() + pos, sizeof(words));
        if (((words[0] ^ kTwoBlanks) | (words[1] ^ kTwoBlanks) | (words[2] ^ kTwoBlanks) |
             (words[3] ^ kTwoBlanks)) != 0)
            break;
    }
    while (pos < text.size() && text[pos] == L' ')
        ++pos;
    return pos;
}

// Rewrites the text in place in one pass, as a chain of replacements over
// blanks would: CR LF, LF and tab read as blanks; each run of blanks becomes
// shorten(length, before, after) blanks, at most length, where before and
// after are the characters around the run (0 at an end of the text); every
// other character c becomes map(c), which must leave "=", "<" and ">" alone.
// The characters around a run are never removed, so each run's result depends
// on nothing else. With positions, notes where the rewritten characters stood.
template <typename Shorten, typename Map>
void RewriteBlankRuns(std::wstring& text, Shorten&& shorten, Map&& map,
                      CSourcePositions* positions = nullptr) {
    const size_t size = text.size();
    size_t write = 0;
    for (size_t read = 0; read < size;) {
        // No blank, tab or line end lies above the blank.
        if (text[read] > L' ') {
            text[write++] = map(text[read++]);
            continue;
        }
        const size_t runStart = read;
        size_t run = 0;
        while (read < size) {
            const wchar_t c = text[read];
            if (c == L' ') {
                const size_t end = BlanksEnd(text, read);
                run += end - read;
                read = end;
                continue;
            }
            if (c == L'\t' || c == L'\n') {
                read += 1;
            } else if (c == L'\r' && read + 1 < size && text[read + 1] == L'\n') {
                read += 2;
            } else {
                break;
            }
            ++run;
        }
        if (run == 0) {
            text[write++] = map(text[read++]);
            continue;
        }
        const wchar_t before = write != 0 ? text[write - 1] : L'\0';
        const wchar_t after = read < size ? text[read] : L'\0';
        const size_t blanks = shorten(run, before, after);
        for (size_t k = 0; k < blanks; ++k)
            text[write++] = L' ';
        if (positions != nullptr && read - runStart != blanks)
            positions->Mark(write, read);
    }
    text.resize(write);
}

// One blank fewer when the condition holds and a blank is left.
inline void DropBlankIf(size_t& blanks, bool condition) {
    if (condition && blanks != 0)
        --blanks;
}
