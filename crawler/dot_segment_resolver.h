#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "crawler/value_units.h"

// Gives the found-link gate's result for long values that end together at the
// end of one word, without reading each to its end: their paths' dot segments
// are matched once per word ("seg/.." pairs, "." segments), so a value becomes
// a short link of its own unmatched ".." segments, unmatched segments and query
// that resolves exactly as the value does. Values start at positions that never
// decrease; relative and absolute paths on a web page are covered, anything else
// is left to the gate.
class CDotSegmentResolver {
public:
    CDotSegmentResolver(std::wstring_view text, bool decodesReferences, std::wstring_view pageUri,
                        const std::vector<std::wstring>& blacklist);

    // For the unquoted word text[start, end): true with the gate's result in
    // link (empty when it is dropped) and whether the value names a script
    // image (".php?" or ".aspx?"); false when the value is to be read whole.
    bool Resolve(size_t start, size_t end, std::wstring& link, bool& isScriptImage);

private:
    enum class Kind : uint8_t { kNormal, kDot, kDotDot };
    struct Segment {
        size_t rawStart;
        size_t rawEnd;
        size_t cleanStart;
        size_t cleanEnd;
        size_t lastColon;  // clean index after the segment's last ":", 0 when none
        Kind kind;
        bool isMatched;  // a normal segment that a later ".." removes
        size_t partner;  // of a "..": the segment it removes, npos when none
    };
    struct Zone {
        size_t firstSegment;
        size_t endSegment;
        size_t cleanQuery;       // where "?" or "#" and the rest begin, in the clean text
        size_t initialPops = 0;  // ".." segments that pop nothing of the zone
    };

    void ReadWord(size_t start, size_t end);
    bool FindSegment(size_t start, size_t& cleanStart, bool& isAbsolute);
    // How a value begins: its first path segment, where a relative value's
    // part of it begins, whether the path is absolute, and what comes before the
    // path ("http:" for a scheme like the page's, "//host" for a host,
    // "https://host" for another web scheme).
    struct Shape {
        size_t first = 0;
        size_t cleanStart = 0;
        bool isAbsolute = false;
        std::wstring prefix;
    };
    bool ShapeOfHost(size_t segment, Shape& shape) const;
    bool ShapeAfterSeparator(size_t segment, Shape& shape) const;
    bool StartsWithUnits(size_t start, std::wstring_view prefix) const;
    bool FindShape(size_t start, size_t cleanStart, bool isAbsolute, Shape& shape) const;
    bool IsTooLong(const Shape& shape) const;
    bool BuildShortLink(const Shape& shape, std::wstring& shortLink) const;
    uint64_t EscapedLength(size_t from, size_t to) const;

    std::wstring_view m_text;
    bool m_decodesReferences;
    std::wstring m_pageUri;
    std::wstring m_pageScheme;
    bool m_isUsable;
    size_t m_popsThatCount;
    std::vector<CValueUnitSearch> m_dropSearches;
    CValueUnitSearch m_phpSearch;
    CValueUnitSearch m_aspxSearch;
    // The word: its end, clean text (decoded, without line breaks and tabs,
    // trimmed at the end), segments and zones (paths up to "?" or "#").
    size_t m_wordEnd = std::wstring_view::npos;
    size_t m_trimmedEnd = 0;
    bool m_isWordUsable = false;
    std::wstring m_clean;
    std::vector<Segment> m_segments;
    std::vector<Zone> m_zones;
    // Per segment: the next unmatched normal segment at or after it in its
    // zone, and the length those leave in a URL ("/" and the escaped segment).
    std::vector<size_t> m_nextKept;
    std::vector<uint64_t> m_keptLength;
    // Walk through the word: the segment and zone of the last value, the
    // unit at or before its start with its clean index, and the ".." segments
    // from the value's segment on whose partner lies before it.
    size_t m_segment = 0;
    size_t m_zone = 0;
    size_t m_unitPos = 0;
    size_t m_unitClean = 0;
    size_t m_unmatchedPops = 0;
    std::wstring m_lastShort;
    std::wstring m_lastLink;
};
