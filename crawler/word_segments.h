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
class CWordSegments {
public:
    enum class Kind : uint8_t { kNormal, kDot, kDotDot };
    // Positions are 32 bits wide to keep a word of millions of segments small.
    struct Segment {
        uint32_t rawStart;
        uint32_t rawEnd;
        uint32_t cleanStart;
        uint32_t cleanEnd;
        Kind kind;
        bool isMatched;  // a normal segment that a later ".." of its zone removes
    };
    struct Zone {
        size_t firstSegment;
        size_t endSegment;
        size_t cleanQuery;   // where "?" or "#" and the rest begin, in the clean text
        size_t initialPops;  // ".." segments that pop nothing of the zone
    };

    explicit CWordSegments(bool backslashIsSeparator)
        : m_backslashIsSeparator(backslashIsSeparator) {}

    bool IsSeparator(wchar_t c) const {
        return c == L'/' || (c == L'\\' && m_backslashIsSeparator);
    }
    // Cuts the word text[start, trimmedEnd), whose clean text (references
    // decoded, line breaks and tabs dropped) is clean, unless it is cut already.
    void Read(std::wstring_view text, bool decodesReferences, size_t start, size_t trimmedEnd,
              std::wstring_view clean);
    // Forgets the word read last, so that the next Read cuts its word anew.
    void Reset() { m_wordStart = m_wordEnd = std::wstring_view::npos; }
    // Moves to the segment that holds start or ends at it; false past the word.
    bool Seek(size_t start);

    size_t Current() const { return m_segment; }
    const Segment& At(size_t index) const { return m_segments[index]; }
    const Zone& CurrentZone() const { return m_zones[m_zone]; }
    // The ".." segments from the current segment on whose partner lies before it.
    size_t UnmatchedPops() const { return m_unmatchedPops; }
    // The first segment at or after index in the current zone that nothing
    // removes (npos when none), and the length those leave ("/" and the escaped
    // segment each).
    size_t NextKept(size_t index) const;
    uint64_t KeptLength(size_t index) const;

private:
    void Cut(std::wstring_view text, bool decodesReferences, size_t start, size_t trimmedEnd,
             std::wstring_view clean);
    void Match(std::wstring_view clean);

    bool m_backslashIsSeparator;
    size_t m_wordStart = std::wstring_view::npos;
    size_t m_wordEnd = std::wstring_view::npos;
    std::vector<Segment> m_segments;
    std::vector<Zone> m_zones;
    std::vector<uint32_t> m_nextKept;
    std::vector<uint32_t> m_keptLength;
    size_t m_segment = 0;
    size_t m_zone = 0;
    size_t m_unmatchedPops = 0;
};

// The length the text takes in a URL, in UTF-16 units, blanks escaped as "%20".
uint64_t EscapedUrlLength(std::wstring_view text);
