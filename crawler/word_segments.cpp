/*
 * Cuts one word into path segments and into zones that end at "?" or "#". Each zone is then
 * matched backward, and for every segment this records the next segment nothing removes and the
 * escaped length left from there. Read repeats the cut and the match only when the word's bounds
 * change, then puts the cursor at the start. Seek only moves the cursor forward and keeps the
 * pending-pop count current, so NextKept and KeptLength answer for the cursor's zone.
 */
#include "crawler/word_segments.h"

#include <algorithm>

#include "crawler/value_units.h"

// A path resolves as a stack: a segment is pushed, ".." pops the one pushed
// last, "." does nothing. Read from the end, a ".." waits for a segment to pop,
// so a segment is removed exactly when a ".." of its zone is still waiting
// after it, whichever later segment a value starts at.

namespace {

constexpr size_t kNpos = std::wstring_view::npos;
constexpr uint32_t kNoSegment = UINT32_MAX;

bool IsPathEnd(wchar_t c) {
    return c == L'?' || c == L'#';
}

bool IsDropped(wchar_t c) {
    return c == L'\t' || c == L'\r' || c == L'\n';
}

}  // namespace

uint64_t EscapedUrlLength(std::wstring_view text) {
    uint64_t length = 0;
    for (const wchar_t c : text)
        length += c == L' ' ? 3 : (static_cast<uint32_t>(c) > 0xFFFF ? 2 : 1);
    return length;
}

void CWordSegments::Read(std::wstring_view text, bool decodesReferences, size_t start,
                         size_t trimmedEnd, std::wstring_view clean) {
    if (start == m_wordStart && trimmedEnd == m_wordEnd)
        return;
    m_wordStart = start;
    m_wordEnd = trimmedEnd;
    Cut(text, decodesReferences, start, trimmedEnd, clean);
    Match(clean);
    m_segment = 0;
    m_zone = 0;
    m_unmatchedPops = m_zones.front().initialPops;
}

void CWordSegments::Cut(std::wstring_view text, bool decodesReferences, size_t start,
                        size_t trimmedEnd, std::wstring_view clean) {
    m_segments.clear();
    m_zones.clear();
    const auto at = [](size_t i) { return static_cast<uint32_t>(i); };
    // Raw positions index text and clean positions index clean. cleanIndex grows by one per unit
    // that is not dropped, so a decoded reference of many raw characters counts as one clean
    // character.
    Segment segment{at(start), 0, 0, 0, Kind::kNormal, false};
    Zone zone{0, 0, 0, 0};
    size_t cleanIndex = 0;
    const auto close = [&](size_t rawEnd) {
        segment.rawEnd = at(rawEnd);
        segment.cleanEnd = at(cleanIndex);
        const std::wstring_view content =
            clean.substr(segment.cleanStart, cleanIndex - segment.cleanStart);
        segment.kind = content == L"."    ? Kind::kDot
                       : content == L".." ? Kind::kDotDot
                                          : Kind::kNormal;
        m_segments.push_back(segment);
    };
    for (size_t pos = start; pos < trimmedEnd;) {
        const CValueUnit unit = ValueUnitAt(text, pos, decodesReferences);
        const bool isBoundary = IsSeparator(unit.c) || IsPathEnd(unit.c);
        if (isBoundary) {
            close(pos);
            if (IsPathEnd(unit.c)) {
                zone.endSegment = m_segments.size();
                zone.cleanQuery = cleanIndex;
                m_zones.push_back(zone);
                zone.firstSegment = m_segments.size();
            }
        }
        if (!IsDropped(unit.c))
            ++cleanIndex;
        pos += unit.length;
        if (isBoundary)
            segment = Segment{at(pos), 0, at(cleanIndex), 0, Kind::kNormal, false};
    }
    // The last segment is always closed, so a word ending in "/" gets an empty normal segment.
    // Every word has at least one segment and one zone.
    close(trimmedEnd);
    zone.endSegment = m_segments.size();
    zone.cleanQuery = cleanIndex;
    m_zones.push_back(zone);
}

// Matches every zone from its end, and sums what its unmatched segments leave.
void CWordSegments::Match(std::wstring_view clean) {
    m_nextKept.assign(m_segments.size() + 1, kNoSegment);
    m_keptLength.assign(m_segments.size() + 1, 0);
    for (Zone& zone : m_zones) {
        size_t waiting = 0;
        uint32_t next = kNoSegment;
        uint32_t length = 0;
        // Walking backward, each ".." adds one waiting pop, and the nearest earlier normal segment
        // takes it; "." is passed over. For a/b/../c: c is kept with length 2, ".." makes b
        // matched, and a is kept with length 4, standing for "/a/c".
        for (size_t i = zone.endSegment; i-- > zone.firstSegment;) {
            Segment& s = m_segments[i];
            if (s.kind == Kind::kDotDot) {
                ++waiting;
            } else if (s.kind == Kind::kNormal && waiting > 0) {
                s.isMatched = true;
                --waiting;
            } else if (s.kind == Kind::kNormal) {
                next = static_cast<uint32_t>(i);
                length = static_cast<uint32_t>(std::min<uint64_t>(
                    UINT32_MAX - 1,
                    uint64_t{length} + 1 +
                        EscapedUrlLength(clean.substr(s.cleanStart, s.cleanEnd - s.cleanStart))));
            }
            m_nextKept[i] = next;
            m_keptLength[i] = length;
        }
        zone.initialPops = waiting;
    }
}

bool CWordSegments::Seek(size_t start) {
    while (m_segment < m_segments.size() && m_segments[m_segment].rawEnd < start) {
        const Segment& s = m_segments[m_segment];
        // Passing a ".." drops it from the count of pops at or after the cursor. Passing a matched
        // segment leaves its ".." ahead with its partner behind, so that pop now counts as
        // unmatched.
        if (s.kind == Kind::kDotDot)
            --m_unmatchedPops;
        if (s.kind == Kind::kNormal && s.isMatched)
            ++m_unmatchedPops;
        ++m_segment;
        // The count restarts from the new zone's initialPops, because ".." segments never reach
        // across "?" or "#". The m_zone + 1 check keeps the cursor in the last zone once it is
        // past the word.
        if (m_segment == m_zones[m_zone].endSegment && m_zone + 1 < m_zones.size()) {
            ++m_zone;
            m_unmatchedPops = m_zones[m_zone].initialPops;
        }
    }
    return m_segment < m_segments.size();
}

size_t CWordSegments::NextKept(size_t index) const {
    // An index at or past the zone's end belongs to a later zone, so it reports none rather than
    // that zone's values.
    if (index >= CurrentZone().endSegment || m_nextKept[index] == kNoSegment)
        return kNpos;
    return m_nextKept[index];
}

uint64_t CWordSegments::KeptLength(size_t index) const {
    return index < CurrentZone().endSegment ? m_keptLength[index] : 0;
}
