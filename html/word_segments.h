#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// A long word cut into path segments at its separators ("/", and "\\" too where
// web and file addresses are read), and into zones that each end at a "?" or
// "#", read once: each ".." is matched with the segment it removes, and the
// segments nothing removes are summed. Values of the word are looked up at start
// positions that never decrease, so every lookup together is one more pass.
//
// A word may hold millions of segments, so a segment keeps four bytes and a
// bit: where it ends in the clean text (the low half; the high half is shared by
// the segments ending in one block of 65,536 characters), and the length the
// segments of its zone that stay leave from it on, which matters only up to a
// URL's length. Where it starts, what it is and where its zone ends are read
// from the clean text; where it lies in the raw text only for the segment the
// walk is at.
class CWordSegments {
public:
    enum class Kind : uint8_t { kNormal, kDot, kDotDot };
    // What a segment of this clean text is.
    static Kind KindOf(std::wstring_view content);
    struct Segment {
        size_t cleanStart;
        size_t cleanEnd;
        Kind kind;
        bool isMatched;  // a normal segment that a later ".." of its zone removes
    };
    struct Zone {
        size_t firstSegment = 0;
        size_t endSegment = 0;
        size_t cleanQuery = 0;   // where "?" or "#" and the rest begin, in the clean text
        size_t initialPops = 0;  // ".." segments that pop nothing of the zone
    };

    explicit CWordSegments(bool backslashIsSeparator)
        : m_backslashIsSeparator(backslashIsSeparator) {}

    bool IsSeparator(wchar_t c) const {
        return c == L'/' || (c == L'\\' && m_backslashIsSeparator);
    }
    // Cuts the word text[start, trimmedEnd), whose clean text (references
    // decoded, line breaks and tabs dropped) is clean, unless it is cut already.
    // The texts must outlive the cut.
    void Read(std::wstring_view text, bool decodesReferences, size_t start, size_t trimmedEnd,
              std::wstring_view clean);
    // Forgets the word read last, and gives back what its cut took, so that
    // the next Read cuts its word anew.
    void Reset();
    // Moves to the segment that holds start or ends at it; false past the word.
    bool Seek(size_t start);

    size_t Current() const { return m_segment; }
    Segment At(size_t index) const;
    const Zone& CurrentZone() const { return m_zone; }
    // Where the current segment lies in the raw text, up to its separator.
    size_t CurrentRawStart() const { return m_rawStart; }
    size_t CurrentRawEnd() const { return m_rawEnd; }
    // The ".." segments from the current segment on whose partner lies before it.
    size_t UnmatchedPops() const { return m_unmatchedPops; }
    // The first segment at or after index in the current zone that nothing
    // removes (npos when none), and the length those leave ("/" and the escaped
    // segment each).
    size_t NextKept(size_t index) const;
    uint64_t KeptLength(size_t index) const;
    // The first segment at or after index in the current zone that is not
    // empty; the zone's end when there is none.
    size_t NextNonEmpty(size_t index) const;

private:
    struct Entry {
        uint16_t cleanEndLow;
        uint16_t keptLength;  // saturates instead of wrapping
    };
    static constexpr int kBlockBits = 16;

    void Cut();
    void Match();
    size_t CleanEnd(size_t index) const;
    size_t CleanStart(size_t index) const { return index == 0 ? 0 : CleanEnd(index - 1) + 1; }
    bool EndsZone(size_t index) const;
    bool IsKept(size_t index) const;
    // Reads the zone that begins at the segment, and where the current segment
    // lies in the raw text.
    void EnterZone(size_t first);
    void FindRawEnd();

    bool m_backslashIsSeparator;
    std::wstring_view m_text;
    bool m_decodesReferences = false;
    std::wstring_view m_clean;
    size_t m_wordStart = std::wstring_view::npos;
    size_t m_wordEnd = std::wstring_view::npos;
    std::vector<Entry> m_entries;
    // Per block of the clean text, the first segment that ends in it or later;
    // the block the last lookup found, as lookups mostly move a segment at a time.
    std::vector<uint32_t> m_blockFirst;
    mutable size_t m_block = 0;
    std::vector<bool> m_isMatched;
    // The segment the walk is at, where it lies, and its zone.
    size_t m_segment = 0;
    size_t m_cleanStart = 0;
    size_t m_cleanEnd = 0;
    size_t m_rawStart = 0;
    size_t m_rawEnd = 0;
    Zone m_zone;
    size_t m_unmatchedPops = 0;
};

// The length the text takes in a URL, in UTF-16 units, blanks escaped as "%20".
uint64_t EscapedUrlLength(std::wstring_view text);
