#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "html/dot_segment_resolver.h"

class CFoundLinkList;
struct CValueSource;

// Tells, for attribute values read at start positions that never decrease,
// which ones the found-link gate would drop for their length alone: values
// whose resolved form would be longer than any URL may be. Many tags that share
// one long stretch would otherwise each read it to its end, so the test costs
// no more than a constant per value on top of one pass over the text.
class CLongWordFilter {
public:
    // The terminator is empty or one character, as for ExtractAttributeValue;
    // with decodesReferences the values are read as HTML attribute values, whose
    // character references are decoded before they reach the gate. Links are
    // found on the page at pageUri, under the blacklist.
    CLongWordFilter(std::wstring_view text, std::wstring_view terminator, bool decodesReferences,
                    std::wstring_view pageUri, const std::vector<std::wstring>& blacklist);

    enum class Verdict {
        kRead,      // the value is to be read and passed to the gate
        kDropped,   // the gate drops it for its length
        kResolved,  // the gate's result is known without reading it
        kRepeated,  // the same as for the last value resolved, not given again
    };
    // The verdict on the value that text[from, end) starts with; with
    // kResolved, the gate's result (empty when dropped) and whether the value
    // names a script image (".php?" or ".aspx?").
    Verdict Judge(size_t from, size_t end, std::wstring& link, bool& isScriptImage);
    // Adds the link of a value judged kResolved or kRepeated, when isAdded.
    // Many values share a link that may be long: a repeat is added only once.
    void AddResolved(CFoundLinkList& found, std::wstring link, bool isAdded);

private:
    // Sums over the units from the first value on, read by a cursor that only
    // moves forward: the weight (characters that survive resolution for sure)
    // and the weighed characters other than ".".
    struct Cursor {
        size_t pos = 0;
        uint64_t weight = 0;
        uint64_t nonDots = 0;
    };
    // A stretch of the word up to a "?", "#" or its end, and the end of its
    // last run that could be a dot segment (0 when none), with the weight there.
    struct Zone {
        size_t end = 0;
        size_t lastDotEnd = 0;
        uint64_t lastDotWeight = 0;
    };
    // The word all values ending at its end lie in, read once.
    struct Word {
        size_t end = std::wstring_view::npos;
        uint64_t weight = 0;
    };

    CValueUnit UnitAt(size_t pos) const { return ValueUnitAt(m_text, pos, m_decodesReferences); }
    bool IsDropped(size_t start, size_t wordEnd);
    bool IsKeptWhole(size_t start) const;
    void Advance(Cursor& cursor, size_t to) const;
    // Moves the cursor to the first run boundary at or after to (at most end).
    void AdvanceToBoundary(Cursor& cursor, size_t to, size_t end) const;
    void ReadWord(size_t start, size_t end);
    // Reads the zone from the boundary cursor to its end, once per zone: a
    // word may hold millions of them.
    Cursor ReadZone();
    bool ReadScheme(size_t start, size_t end, Cursor& scheme) const;
    // The first character of the set (or the character) at or after from,
    // reusing the last hit while from, which never decreases, has not passed it.
    size_t FirstOf(std::wstring_view set, size_t from, size_t& cache, size_t& cacheFrom) const;
    size_t NextOf(wchar_t c, size_t from, size_t& cache, size_t& cacheFrom) const;
    size_t ValueStart(size_t from, size_t end);

    std::wstring_view m_text;
    std::wstring m_wordEnds;
    bool m_isUsable;
    bool m_decodesReferences;
    size_t m_quoteHit = 0;
    size_t m_quoteFrom = std::wstring_view::npos;
    size_t m_apostropheHit = 0;
    size_t m_apostropheFrom = std::wstring_view::npos;
    size_t m_wordEndHit = 0;
    size_t m_wordEndFrom = std::wstring_view::npos;
    bool m_hasStarted = false;
    Cursor m_start;
    Cursor m_boundary;
    Word m_word;
    // The zone of the word the last value started in, from that value's run on.
    Zone m_zone;
    CDotSegmentResolver m_resolver;
    // Whether the last value judged was a repeat, and whether the link it
    // repeats has been added.
    bool m_isRepeat = false;
    bool m_isLastAdded = false;
};

// Adds the value that text[from, end) starts with to the found links, unless
// the filter can tell the gate's result without reading it; values are read by
// ReadLinkValue from the source behind text. HTML attribute values (empty
// terminator) have their character references decoded; url() values
// (terminator ")") are taken as written. With skipsScriptImages a value
// naming a script with a query (".php?", ".aspx?") is not added.
void AddJudged(CLongWordFilter& longWords, CFoundLinkList& found, std::wstring_view text,
               size_t from, size_t end, std::wstring_view terminator, const CValueSource& source,
               bool skipsScriptImages = false);
