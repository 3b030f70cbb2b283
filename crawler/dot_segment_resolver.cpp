#include "crawler/dot_segment_resolver.h"

#include <algorithm>

#include "core/text_functions.h"
#include "crawler/html_scan.h"
#include "platform/unicode.h"
#include "platform/url.h"

// A path resolves as a stack: a segment is pushed, ".." pops the one pushed
// last, "." does nothing, and a path ending in a dot segment keeps its final
// slash. A segment and the ".." that pops it can therefore go together, and of
// the ".." that pop the page's folder only as many count as it has segments.
// What is left of a value (those ".."s, the segments nothing pops, the query)
// is short when the value may become a link at all, and resolves alike.

namespace {

constexpr size_t kNpos = std::wstring_view::npos;
// Words of more segments are left to the gate, to bound the memory taken.
constexpr size_t kMostSegments = size_t{1} << 20;

bool IsSeparator(wchar_t c) {
    return c == L'/' || c == L'\\';
}
bool IsPathEnd(wchar_t c) {
    return c == L'?' || c == L'#';
}
bool IsDropped(wchar_t c) {
    return c == L'\t' || c == L'\r' || c == L'\n';
}

}  // namespace

CDotSegmentResolver::CDotSegmentResolver(std::wstring_view text, bool decodesReferences,
                                         std::wstring_view pageUri,
                                         const std::vector<std::wstring>& blacklist)
    : m_text(text),
      m_decodesReferences(decodesReferences),
      m_pageUri(pageUri),
      m_pageScheme(StartsWithNoCase(pageUri, L"https://") ? L"https" : L"http"),
      m_isUsable(StartsWithNoCase(pageUri, L"http://") || StartsWithNoCase(pageUri, L"https://")),
      m_popsThatCount(
          2 + static_cast<size_t>(std::count_if(pageUri.begin(), pageUri.end(), IsSeparator))),
      m_phpSearch(L".php?", true),
      m_aspxSearch(L".aspx?", true) {
    m_dropSearches.emplace_back(L"&#", false);
    for (const auto& entry : blacklist)
        m_dropSearches.emplace_back(entry, false);
}

uint64_t CDotSegmentResolver::EscapedLength(size_t from, size_t to) const {
    uint64_t length = 0;
    for (size_t i = from; i < to; ++i) {
        const wchar_t c = m_clean[i];
        length += c == L' ' ? 3 : (static_cast<uint32_t>(c) > 0xFFFF ? 2 : 1);
    }
    return length;
}

// Cuts the word into its clean text, zones and segments, matches each ".." with
// the segment it pops, and sums what the unmatched segments leave.
void CDotSegmentResolver::ReadWord(size_t start, size_t end) {
    m_wordEnd = end;
    m_trimmedEnd = start;
    for (size_t pos = start; pos < end;) {
        const CValueUnit unit = ValueUnitAt(m_text, pos, m_decodesReferences);
        pos += unit.length;
        if (!IsTrimSpace(unit.c))
            m_trimmedEnd = pos;
    }
    m_clean.clear();
    m_segments.clear();
    m_zones.clear();
    Segment segment{start, start, 0, 0, 0, Kind::kNormal, false, kNpos};
    Zone zone{0, 0, 0};
    m_isWordUsable = false;
    const auto closeSegment = [&](size_t rawEnd) {
        segment.rawEnd = rawEnd;
        segment.cleanEnd = m_clean.size();
        const std::wstring_view content(m_clean.data() + segment.cleanStart,
                                        segment.cleanEnd - segment.cleanStart);
        segment.kind = content == L"."    ? Kind::kDot
                       : content == L".." ? Kind::kDotDot
                                          : Kind::kNormal;
        m_segments.push_back(segment);
    };
    for (size_t pos = start; pos < m_trimmedEnd;) {
        const CValueUnit unit = ValueUnitAt(m_text, pos, m_decodesReferences);
        if (IsSeparator(unit.c) || IsPathEnd(unit.c)) {
            closeSegment(pos);
            if (m_segments.size() > kMostSegments) {
                m_segments.clear();
                m_clean.clear();
                return;
            }
            if (IsPathEnd(unit.c)) {
                zone.endSegment = m_segments.size();
                zone.cleanQuery = m_clean.size();
                m_zones.push_back(zone);
                zone.firstSegment = m_segments.size();
            }
        }
        if (!IsDropped(unit.c))
            m_clean += unit.c;
        if (unit.c == L':')
            segment.lastColon = m_clean.size();
        pos += unit.length;
        if (IsSeparator(unit.c) || IsPathEnd(unit.c)) {
            segment = Segment{pos, pos, m_clean.size(), 0, 0, Kind::kNormal, false, kNpos};
        }
    }
    closeSegment(m_trimmedEnd);
    zone.endSegment = m_segments.size();
    zone.cleanQuery = m_clean.size();
    m_zones.push_back(zone);

    m_nextKept.assign(m_segments.size() + 1, kNpos);
    m_keptLength.assign(m_segments.size() + 1, 0);
    for (Zone& z : m_zones) {
        std::vector<size_t> pushed;
        z.initialPops = 0;
        for (size_t i = z.firstSegment; i < z.endSegment; ++i) {
            Segment& s = m_segments[i];
            if (s.kind == Kind::kNormal)
                pushed.push_back(i);
            if (s.kind != Kind::kDotDot)
                continue;
            if (pushed.empty()) {
                ++z.initialPops;
                continue;
            }
            s.partner = pushed.back();
            m_segments[pushed.back()].isMatched = true;
            pushed.pop_back();
        }
        size_t next = kNpos;
        uint64_t length = 0;
        for (size_t i = z.endSegment; i-- > z.firstSegment;) {
            const Segment& s = m_segments[i];
            if (s.kind == Kind::kNormal && !s.isMatched) {
                next = i;
                length += 1 + EscapedLength(s.cleanStart, s.cleanEnd);
            }
            m_nextKept[i] = next;
            m_keptLength[i] = length;
        }
    }
    m_segment = 0;
    m_zone = 0;
    m_unitPos = start;
    m_unitClean = 0;
    m_unmatchedPops = m_zones.front().initialPops;
    m_lastShort.clear();
    m_isWordUsable = true;
}

// Moves the walk to the value at start: relative (inside m_segment, giving the
// clean index of start) or absolute (at the separator after m_segment). False
// when it is neither.
bool CDotSegmentResolver::FindSegment(size_t start, size_t& cleanStart, bool& isAbsolute) {
    const auto step = [&] {
        const Segment& s = m_segments[m_segment];
        if (s.kind == Kind::kDotDot)
            --m_unmatchedPops;
        if (s.kind == Kind::kNormal && s.isMatched)
            ++m_unmatchedPops;
        ++m_segment;
        if (m_segment == m_zones[m_zone].endSegment && m_zone + 1 < m_zones.size()) {
            ++m_zone;
            m_unmatchedPops = m_zones[m_zone].initialPops;
        }
    };
    while (m_segment < m_segments.size() && m_segments[m_segment].rawEnd < start)
        step();
    if (m_segment == m_segments.size())
        return false;
    const Segment& segment = m_segments[m_segment];
    if (start == segment.rawEnd) {
        // At the separator after the segment: an absolute path in the same zone.
        if (start >= m_trimmedEnd ||
            !IsSeparator(ValueUnitAt(m_text, start, m_decodesReferences).c)) {
            return false;
        }
        isAbsolute = true;
        return true;
    }
    if (start < segment.rawStart)
        return false;
    if (m_unitPos < segment.rawStart) {
        m_unitPos = segment.rawStart;
        m_unitClean = segment.cleanStart;
    }
    while (m_unitPos < start) {
        const CValueUnit unit = ValueUnitAt(m_text, m_unitPos, m_decodesReferences);
        if (!IsDropped(unit.c))
            ++m_unitClean;
        m_unitPos += unit.length;
    }
    cleanStart = m_unitClean;
    isAbsolute = false;
    return m_unitPos == start;
}

// Whether a value the gate keeps for none of its other reasons is still dropped:
// what it keeps in any case (host, query, unpopped segments and their slashes)
// is longer than a URL may be.
bool CDotSegmentResolver::IsTooLong(const Shape& shape) const {
    const Zone& zone = m_zones[m_zone];
    const Segment& first = m_segments[std::min(shape.first, m_segments.size() - 1)];
    const bool keepsFirst = !shape.isAbsolute && !first.isMatched;
    if (m_clean.size() - zone.cleanQuery > kMaxUrlLength || shape.prefix.size() > kMaxUrlLength ||
        (keepsFirst && first.cleanEnd - shape.cleanStart > kMaxUrlLength)) {
        return true;
    }
    const size_t tailFrom = shape.isAbsolute ? shape.first : shape.first + 1;
    const uint64_t length = (tailFrom < zone.endSegment ? m_keptLength[tailFrom] : 0) +
                            EscapedLength(zone.cleanQuery, m_clean.size()) + shape.prefix.size() +
                            (keepsFirst ? 1 + EscapedLength(shape.cleanStart, first.cleanEnd) : 0);
    return length > kMaxUrlLength;
}

// The short link of the value: its prefix, its ".." segments that pop the
// page's folder (as many as count), its unpopped segments, a "." when its path
// ends in a dot segment, and its query. False when it would not resolve alike.
bool CDotSegmentResolver::BuildShortLink(const Shape& shape, std::wstring& shortLink) const {
    const Zone& zone = m_zones[m_zone];
    shortLink = shape.prefix;
    if (shape.isAbsolute)
        shortLink += L'/';
    const size_t body = shortLink.size();
    bool isFirstPiece = true;
    const auto add = [&](std::wstring_view piece) {
        if (!isFirstPiece)
            shortLink += L'/';
        isFirstPiece = false;
        shortLink += piece;
    };
    const auto cleanPart = [&](size_t from, size_t to) {
        return std::wstring_view(m_clean.data() + from, to - from);
    };
    if (!shape.isAbsolute) {
        const Segment& first = m_segments[shape.first];
        for (size_t i = std::min(m_unmatchedPops, m_popsThatCount); i > 0; --i)
            add(L"..");
        if (!first.isMatched)
            add(cleanPart(shape.cleanStart, first.cleanEnd));
    }
    const size_t tailFrom = shape.isAbsolute ? shape.first : shape.first + 1;
    for (size_t i = tailFrom < zone.endSegment ? m_nextKept[tailFrom] : kNpos;
         i != kNpos && i < zone.endSegment;
         i = i + 1 < zone.endSegment ? m_nextKept[i + 1] : kNpos) {
        // A colon in the first segment of a relative link would make it a scheme.
        if (isFirstPiece && !shape.isAbsolute && shape.prefix.empty() &&
            m_segments[i].lastColon != 0)
            return false;
        add(cleanPart(m_segments[i].cleanStart, m_segments[i].cleanEnd));
    }
    const size_t last = zone.endSegment - 1;
    const bool endsInDot = last >= shape.first && m_segments[last].kind != Kind::kNormal &&
                           (shape.isAbsolute || last != shape.first);
    if (endsInDot || isFirstPiece)
        add(L".");
    // Blanks at either end would be trimmed, a separator after the prefix would
    // make the path absolute or start a host.
    const std::wstring_view query = cleanPart(zone.cleanQuery, m_clean.size());
    if (shortLink.size() <= body || IsSeparator(shortLink[body]) || IsTrimSpace(shortLink[body]) ||
        IsTrimSpace(shortLink.front()) || (query.empty() && IsTrimSpace(shortLink.back()))) {
        return false;
    }
    shortLink += query;
    return true;
}

bool CDotSegmentResolver::Resolve(size_t start, size_t end, std::wstring& link,
                                  bool& isScriptImage) {
    if (!m_isUsable)
        return false;
    if (end != m_wordEnd)
        ReadWord(start, end);
    if (!m_isWordUsable || start >= m_trimmedEnd ||
        IsTrimSpace(ValueUnitAt(m_text, start, m_decodesReferences).c)) {
        return false;
    }
    size_t cleanStart = 0;
    bool isAbsolute = false;
    Shape shape;
    if (!FindSegment(start, cleanStart, isAbsolute) ||
        !FindShape(start, cleanStart, isAbsolute, shape))
        return false;

    // The gate's other tests, on the whole value.
    isScriptImage = m_phpSearch.Has(m_text, m_decodesReferences, start, m_trimmedEnd) ||
                    m_aspxSearch.Has(m_text, m_decodesReferences, start, m_trimmedEnd);
    link.clear();
    for (CValueUnitSearch& search : m_dropSearches) {
        if (search.Has(m_text, m_decodesReferences, start, m_trimmedEnd))
            return true;
    }
    if (IsTooLong(shape))
        return true;
    std::wstring shortLink;
    if (!BuildShortLink(shape, shortLink))
        return false;
    if (shortLink != m_lastShort) {
        m_lastShort = shortLink;
        m_lastLink = CombineUrl(m_pageUri, shortLink);
    }
    link = m_lastLink;
    return true;
}
