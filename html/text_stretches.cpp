/*
 * Finds, in one tag walk, the stretches of a page that a browser reads as no markup, and reads a
 * page with those stretches masked. FindTextStretches fills the text list with the walker's
 * comments and the contents of each raw-text element other than script, and fills the script list
 * with whole script elements. MaskStretches builds a masked copy by merging two ordered lists.
 * CPageMasks computes the mask positions once, then maps between masked and page positions by
 * binary search.
 */
#include "html/text_stretches.h"

#include <algorithm>

#include "html/start_tag.h"

namespace {

// Tags walked between two looks at the stop flag.
constexpr size_t kAbortCheckInterval = 4096;

}  // namespace

bool FindTextStretches(std::wstring_view page, const std::atomic<bool>& abort,
                       CTextStretches& stretches) {
    CTagWalker walker(page, &stretches.text);
    CTagWalker::CTag t;
    CStartTag endTag;
    size_t count = 0;
    while (walker.Next(t)) {
        // The counter is tested before the atomic, so the flag is loaded once every
        // kAbortCheckInterval tags; a false return leaves the lists partly filled.
        if (++count % kAbortCheckInterval == 0 && abort.load())
            return false;
        if (t.isEnd || t.isForeign)
            continue;
        if (!t.tag.IsNamed(L"script")) {
            // textEnd exceeds tag.end only for a raw-text element with contents, so an empty one
            // such as "<title></title>" adds nothing.
            if (t.textEnd > t.tag.end)
                stretches.text.push_back({t.tag.end, t.textEnd});
            continue;
        }
        // The walk reads the end tag next; its end closes the element.
        size_t end = page.size();
        // When textEnd is the page's end or no end tag reads there, the script stretch runs to the
        // page's end.
        if (t.textEnd < page.size() && ReadEndTag(page, t.textEnd, endTag))
            end = endTag.end;
        stretches.scripts.push_back({t.at, end});
    }
    return true;
}

std::wstring MaskStretches(std::wstring_view page,
                           const std::vector<CTagWalker::CStretch>& first,
                           const std::vector<CTagWalker::CStretch>& second) {
    if (first.empty() && second.empty())
        return std::wstring(page);
    std::wstring masked;
    masked.reserve(page.size());
    size_t pos = 0;
    auto a = first.begin();
    auto b = second.begin();
    while (a != first.end() || b != second.end()) {
        // Merges by begin: first is taken when second is used up or when first's stretch begins
        // earlier.
        const bool takesFirst = b == second.end() || (a != first.end() && a->begin < b->begin);
        const CTagWalker::CStretch& stretch = takesFirst ? *a++ : *b++;
        // Example: page "ab<!--x-->cd" with stretch [2,10) gives "ab", one mask, then "cd" from
        // pos 10.
        masked.append(page, pos, stretch.begin - pos);
        masked += kMaskCharacter;
        pos = stretch.end;
    }
    masked.append(page, pos);
    return masked;
}

CPageMasks::CPageMasks(std::wstring_view page, const std::vector<CTagWalker::CStretch>& stretches)
    : m_page(page), m_stretches(stretches) {
    m_maskAt.reserve(stretches.size());
    for (const CTagWalker::CStretch& stretch : stretches) {
        // A mask lies at its begin less what earlier stretches removed, and each stretch removes
        // all but one character: [2,10) and [12,15) give masks at 2 and 5.
        m_maskAt.push_back(stretch.begin - m_removed);
        m_removed += stretch.end - stretch.begin - 1;
    }
}

size_t CPageMasks::NextMaskFrom(size_t pos) const {
    const size_t next = FirstMaskFrom(pos);
    return next < m_maskAt.size() ? m_maskAt[next] : Size();
}

size_t CPageMasks::FirstMaskFrom(size_t pos) const {
    return static_cast<size_t>(std::lower_bound(m_maskAt.begin(), m_maskAt.end(), pos) -
                               m_maskAt.begin());
}

size_t CPageMasks::PageOf(size_t pos, size_t nextMask) const {
    // Before the first mask, masked and page positions agree.
    if (nextMask == 0)
        return pos;
    // Counts on from the preceding stretch's end: with the masks above, masked 3 is page 10 + (3 -
    // 2 - 1) = 10.
    return m_stretches[nextMask - 1].end + (pos - m_maskAt[nextMask - 1] - 1);
}

std::wstring_view CPageMasks::Unmasked(size_t from, size_t to) const {
    return m_page.substr(PageOf(from, FirstMaskFrom(from)), to - from);
}

size_t CPageMasks::MaskedOf(size_t pagePos) const {
    // count is the number of stretches ending at or before pagePos.
    const auto after = std::upper_bound(
        m_stretches.begin(), m_stretches.end(), pagePos,
        [](size_t pos, const CTagWalker::CStretch& stretch) { return pos < stretch.end; });
    const size_t count = static_cast<size_t>(after - m_stretches.begin());
    if (count == 0)
        return pagePos;
    // With [2,10) and [12,15), page 11 has count 1 and maps to 2 + 1 + 1 = 4.
    return m_maskAt[count - 1] + 1 + (pagePos - m_stretches[count - 1].end);
}
