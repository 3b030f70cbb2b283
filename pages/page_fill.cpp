/*
 * Fills a page template in a single left-to-right scan, treating each pair of '#' signs as a
 * candidate placeholder and swapping its word, signs included, for the matching value.
 */
#include "pages/page_fill.h"

std::wstring FillPlaceholders(std::wstring_view page, const PagePlaceholder* values, size_t count) {
    std::wstring out;
    // Doubling is only a capacity guess; the string still grows when the values are longer.
    out.reserve(page.size() * 2);
    size_t pos = 0;
    while (pos < page.size()) {
        const size_t open = page.find(L'#', pos);
        if (open == std::wstring_view::npos)
            break;
        const size_t close = page.find(L'#', open + 1);
        if (close == std::wstring_view::npos)
            break;
        // The word keeps both '#' signs, so each values[i].first must include them; e.g. "#NAME#"
        // at 5 to 10 gives close - open + 1 = 6 characters.
        const std::wstring_view word = page.substr(open, close - open + 1);
        const PagePlaceholder* match = nullptr;
        // When names repeat, the first matching entry wins.
        for (size_t i = 0; i < count && !match; ++i) {
            if (word == values[i].first)
                match = &values[i];
        }
        if (!match) {
            // Not ours (a colour, an anchor, "##"): the closing sign may open the next one.
            out.append(page, pos, close - pos);
            pos = close;
            continue;
        }
        out.append(page, pos, open - pos);
        out += match->second;
        pos = close + 1;
    }
    out.append(page, pos);
    return out;
}
