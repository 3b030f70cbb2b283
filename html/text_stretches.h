#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "html/tag_walker.h"

// What stands for a stretch in a masked page: neither markup nor white space.
inline constexpr wchar_t kMaskCharacter = L'\uFFFD';

// The stretches of an HTML page that a browser reads as no markup, found by
// one tag walk, for the link scans to pass over.
struct CTextStretches {
    // Comments and the like, and the contents of every element that holds
    // text but script, in order.
    std::vector<CTagWalker::CStretch> text;
    // Script elements whole, start tag to end tag, in order.
    std::vector<CTagWalker::CStretch> scripts;
};

// Walks the page; false when abort was seen raised meanwhile (looked at
// every few thousand tags).
bool FindTextStretches(std::wstring_view page, const std::atomic<bool>& abort,
                       CTextStretches& stretches);

// The page with each stretch of both lists (which do not overlap) replaced by
// one character that is neither markup nor white space, so that what stands
// around a stretch never joins into a tag.
std::wstring MaskStretches(std::wstring_view page,
                           const std::vector<CTagWalker::CStretch>& first,
                           const std::vector<CTagWalker::CStretch>& second = {});

// A page with each stretch of a list (in order, none overlapping) read as the
// one character MaskStretches puts in its place, without a masked copy: the
// scans' copy of the page is read back as written through it.
class CPageMasks {
public:
    CPageMasks(std::wstring_view page, const std::vector<CTagWalker::CStretch>& stretches);

    // The page itself.
    std::wstring_view Page() const { return m_page; }
    // The masked page's length, and where its first mask at or after pos lies
    // (its length when none does).
    size_t Size() const { return m_page.size() - m_removed; }
    size_t NextMaskFrom(size_t pos) const;
    // Calls put with the pieces of the masked page's [from, to), in order.
    template <typename Put>
    void ForEachPiece(size_t from, size_t to, Put&& put) const {
        static constexpr wchar_t kMask = kMaskCharacter;
        size_t next = FirstMaskFrom(from);
        while (from < to) {
            const size_t maskAt = next < m_maskAt.size() ? m_maskAt[next] : to;
            if (from == maskAt) {
                put(std::wstring_view(&kMask, 1));
                ++from;
                ++next;
                continue;
            }
            const size_t stop = maskAt < to ? maskAt : to;
            put(m_page.substr(PageOf(from, next), stop - from));
            from = stop;
        }
    }
    // The page's text behind the masked page's [from, to), which holds no mask.
    std::wstring_view Unmasked(size_t from, size_t to) const;
    // Where a page position outside every stretch lies in the masked page.
    size_t MaskedOf(size_t pagePos) const;

private:
    // Index of the first stretch whose mask lies at or after pos.
    size_t FirstMaskFrom(size_t pos) const;
    // Where the masked page's position pos, no mask, lies in the page, given
    // the index of the first mask at or after it.
    size_t PageOf(size_t pos, size_t nextMask) const;

    std::wstring_view m_page;
    const std::vector<CTagWalker::CStretch>& m_stretches;
    // Where each stretch's mask lies in the masked page.
    std::vector<size_t> m_maskAt;
    // Characters of the page the masks leave out.
    size_t m_removed = 0;
};
