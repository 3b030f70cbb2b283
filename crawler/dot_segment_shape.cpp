#include "crawler/dot_segment_resolver.h"

#include "core/text_functions.h"
#include "platform/unicode.h"

// How a long value begins: the part of it before its path, and where its path
// starts, as the resolver reads links.

namespace {

bool IsSchemeCharacter(wchar_t c, bool isFirst) {
    const bool isAlpha = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
    return isAlpha ||
           (!isFirst && ((c >= L'0' && c <= L'9') || c == L'+' || c == L'-' || c == L'.'));
}

bool EqualsNoCase(std::wstring_view a, std::wstring_view b) {
    return a.size() == b.size() && StartsWithNoCase(a, b);
}

}  // namespace

// Whether the value's units at start begin with the lower-case prefix,
// ignoring letter case.
bool CDotSegmentResolver::StartsWithUnits(size_t start, std::wstring_view prefix) const {
    size_t pos = start;
    for (const wchar_t expected : prefix) {
        if (pos >= m_trimmedEnd)
            return false;
        const CValueUnit unit = ValueUnitAt(m_text, pos, m_decodesReferences);
        if (ToLowerChar(unit.c) != expected)
            return false;
        pos += unit.length;
    }
    return true;
}

// The host after segment's separators (browsers skip every slash before a
// host; it runs to the next separator) and the path after it, into shape.
bool CDotSegmentResolver::ShapeOfHost(size_t segment, Shape& shape) const {
    const Zone& zone = m_zones[m_zone];
    size_t host = segment + 1;
    while (host < zone.endSegment && m_segments[host].cleanStart == m_segments[host].cleanEnd)
        ++host;
    if (host >= zone.endSegment)
        return false;
    shape.prefix.append(m_clean, m_segments[host].cleanStart,
                        m_segments[host].cleanEnd - m_segments[host].cleanStart);
    shape.first = host + 1;
    shape.isAbsolute = true;
    return true;
}

// A value that starts at the separator after segment: an absolute path, or a
// host when more separators follow, with the path after it.
bool CDotSegmentResolver::ShapeAfterSeparator(size_t segment, Shape& shape) const {
    const size_t first = segment + 1;
    if (first >= m_zones[m_zone].endSegment)
        return false;
    if (m_segments[first].cleanStart == m_segments[first].cleanEnd) {
        shape.prefix = L"//";
        return ShapeOfHost(first, shape);
    }
    shape.first = first;
    shape.isAbsolute = true;
    return true;
}

// The value's shape from its start: a relative path (perhaps after a scheme
// like the page's, which resolves the rest as relative), an absolute path, a
// host, or another web scheme with its host. False for any other.
bool CDotSegmentResolver::FindShape(size_t start, size_t cleanStart, bool isAbsolute,
                                    Shape& shape) const {
    shape = Shape{m_segment, cleanStart, false, L""};
    if (isAbsolute)
        return ShapeAfterSeparator(m_segment, shape);
    const Segment& first = m_segments[m_segment];
    size_t colon = cleanStart;
    while (colon < first.cleanEnd && IsSchemeCharacter(m_clean[colon], colon == cleanStart))
        ++colon;
    if (colon < first.cleanEnd && m_clean[colon] == L':' && colon > cleanStart) {
        const std::wstring_view scheme(m_clean.data() + cleanStart, colon - cleanStart);
        if (EqualsNoCase(scheme, m_pageScheme)) {
            if (colon + 1 == first.cleanEnd)
                return ShapeAfterSeparator(m_segment, shape);
            shape.cleanStart = colon + 1;
            shape.prefix = m_pageScheme + L":";
        } else {
            // Another web scheme names a host of its own: the rest of the segment, or
            // the segment after the separators that follow.
            // "ftp://" as written is kept by the gate as it stands.
            const bool isFtp = EqualsNoCase(scheme, L"ftp");
            if ((!isFtp && !EqualsNoCase(scheme, L"http") && !EqualsNoCase(scheme, L"https")) ||
                (isFtp && StartsWithUnits(start, L"ftp://"))) {
                return false;
            }
            shape.prefix = ToLowerCopy(scheme) + L"://";
            if (colon + 1 == first.cleanEnd)
                return ShapeOfHost(m_segment, shape);
            shape.prefix.append(m_clean, colon + 1, first.cleanEnd - colon - 1);
            shape.first = m_segment + 1;
            shape.isAbsolute = true;
            return true;
        }
    } else if (first.lastColon > cleanStart) {
        return false;
    }
    // The value's part of its first segment must be a segment of its own.
    const std::wstring_view part(m_clean.data() + shape.cleanStart,
                                 first.cleanEnd - shape.cleanStart);
    return !part.empty() && part != L"." && part != L"..";
}
