#include "html/dot_segment_resolver.h"

#include <algorithm>
#include <iterator>

#include "core/text_functions.h"
#include "platform/unicode.h"
#include "platform/url.h"

// How a long value begins: the part of it before its path (a scheme, a host),
// and where its path starts, as the resolver reads links. Web addresses take
// any number of slashes before a host, file: and other schemes exactly two.

namespace {

bool IsSchemeCharacter(wchar_t c, bool isFirst) {
    const bool isAlpha = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
    return isAlpha ||
           (!isFirst && ((c >= L'0' && c <= L'9') || c == L'+' || c == L'-' || c == L'.'));
}

bool EqualsNoCase(std::wstring_view a, std::wstring_view b) {
    return a.size() == b.size() && StartsWithNoCase(a, b);
}

bool IsWebScheme(std::wstring_view scheme) {
    return scheme == L"http" || scheme == L"https" || scheme == L"ftp";
}

}  // namespace

// The page's scheme and kind, and whether "scheme:path" of its own scheme reads
// as a path relative to it (a web page with a host, or a file).
void CDotSegmentResolver::ReadPage() {
    const auto isDropped = [](wchar_t c) { return c == L'\t' || c == L'\r' || c == L'\n'; };
    std::wstring storage;
    std::wstring_view page = TrimView(m_pageUri);
    if (std::any_of(page.begin(), page.end(), isDropped)) {
        std::copy_if(page.begin(), page.end(), std::back_inserter(storage),
                     [&](wchar_t c) { return !isDropped(c); });
        page = storage;
    }
    size_t colon = 0;
    while (colon < page.size() && IsSchemeCharacter(page[colon], colon == 0))
        ++colon;
    if (colon == 0 || colon >= page.size() || page[colon] != L':')
        return;
    const std::wstring_view scheme = page.substr(0, colon);
    if (EqualsNoCase(scheme, L"file")) {
        m_pageKind = PageKind::kFile;
        m_pageScheme = L"file";
        return;
    }
    for (const std::wstring_view web : {L"http", L"https", L"ftp"}) {
        if (!EqualsNoCase(scheme, web))
            continue;
        m_pageKind = PageKind::kWeb;
        size_t host = colon + 1;
        while (host < page.size() && (page[host] == L'/' || page[host] == L'\\'))
            ++host;
        if (host < page.size() && page[host] != L'?' && page[host] != L'#')
            m_pageScheme = web;
    }
}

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

// The value's shape from its start: a path relative to the page, an absolute
// path or a host of the page's scheme, the page's own path with a query, or a
// scheme of its own. False when it is to be read whole.
bool CDotSegmentResolver::FindShape(size_t start, size_t cleanStart, Shape& shape) {
    size_t colon = cleanStart;
    while (colon < m_clean.size() && IsSchemeCharacter(m_clean[colon], colon == cleanStart))
        ++colon;
    if (colon > cleanStart && colon < m_clean.size() && m_clean[colon] == L':')
        return ShapeWithScheme(start, cleanStart, colon, shape);
    CWordSegments& cut = CutFor(m_pageKind);
    if (!cut.Seek(start))
        return false;
    shape.cut = &cut;
    const size_t segment = cut.Current();
    if (start == cut.CurrentRawEnd()) {
        if (cut.IsSeparator(ValueUnitAt(m_text, start, m_decodesReferences).c)) {
            ShapeAfterSeparator(segment, m_pageKind, shape);
        } else {
            shape.path = PathKind::kNone;  // a query or fragment of the page's own path
        }
        return true;
    }
    if (start < cut.CurrentRawStart())
        return false;  // inside a reference that stands for a separator
    shape.path = PathKind::kRelative;
    shape.first = segment;
    shape.cleanStart = cleanStart;
    return true;
}

bool CDotSegmentResolver::ShapeWithScheme(size_t start, size_t cleanStart, size_t colon,
                                          Shape& shape) {
    const std::wstring scheme = ToLowerCopy(CleanPart(cleanStart, colon));
    const bool isPageScheme = scheme == m_pageScheme;
    const PageKind kind = isPageScheme          ? m_pageKind
                          : IsWebScheme(scheme) ? PageKind::kWeb
                          : scheme == L"file"   ? PageKind::kFile
                                                : PageKind::kOther;
    // Any other scheme names a path only when a "/" follows its colon.
    if (kind == PageKind::kOther && (colon + 1 >= m_clean.size() || m_clean[colon + 1] != L'/')) {
        shape.path = PathKind::kOpaque;
        return true;
    }
    CWordSegments& cut = CutFor(kind);
    if (!cut.Seek(start))
        return false;
    shape.cut = &cut;
    const size_t segment = cut.Current();
    const size_t restEnd = cut.At(segment).cleanEnd;
    const bool hasRest = colon + 1 < restEnd;
    if (kind == PageKind::kWeb && !isPageScheme) {
        // Another web scheme names a host of its own: the rest of the segment,
        // or the segment after the separators that follow.
        shape.prefix = scheme + L"://";
        if (!hasRest) {
            ShapeOfWebHost(segment, shape);
        } else if (AppendHost(colon + 1, restEnd, shape)) {
            SetAbsolutePath(segment + 1, shape);
        }
        return true;
    }
    // The page's own scheme reads the rest as relative to the page.
    if (!isPageScheme)
        shape.prefix = scheme + L":";
    if (hasRest) {
        shape.path = isPageScheme ? PathKind::kRelative : PathKind::kAbsolute;
        shape.first = segment;
        shape.cleanStart = colon + 1;
    } else if (segment + 1 == cut.CurrentZone().endSegment) {
        shape.path = PathKind::kNone;
    } else {
        ShapeAfterSeparator(segment, kind, shape);
    }
    return true;
}

bool CDotSegmentResolver::AppendHost(size_t from, size_t to, Shape& shape) const {
    // A host longer than a URL may be makes the link too long.
    if (to - from > kMaxUrlLength) {
        shape.path = PathKind::kDropped;
        return false;
    }
    shape.prefix += CleanPart(from, to);
    return true;
}

void CDotSegmentResolver::SetAbsolutePath(size_t first, Shape& shape) const {
    if (first >= shape.cut->CurrentZone().endSegment) {
        shape.path = PathKind::kNone;
        return;
    }
    shape.path = PathKind::kAbsolute;
    shape.first = first;
    shape.cleanStart = shape.cut->At(first).cleanStart;
}

// A path that starts at the separator after segment: absolute, or a host when
// a second separator follows at once.
void CDotSegmentResolver::ShapeAfterSeparator(size_t segment, PageKind kind, Shape& shape) const {
    const CWordSegments& cut = *shape.cut;
    const size_t next = segment + 1;
    const bool isDouble =
        next + 1 < cut.CurrentZone().endSegment && cut.At(next).cleanStart == cut.At(next).cleanEnd;
    if (!isDouble) {
        SetAbsolutePath(next, shape);
        return;
    }
    shape.prefix += L"//";
    if (kind == PageKind::kWeb) {
        ShapeOfWebHost(next, shape);
        return;
    }
    const CWordSegments::Segment host = cut.At(next + 1);
    if (AppendHost(host.cleanStart, host.cleanEnd, shape))
        SetAbsolutePath(next + 2, shape);
}

// The web host after segment's separators (browsers skip every slash before a
// host), and the path after it; dropped when there is none.
void CDotSegmentResolver::ShapeOfWebHost(size_t segment, Shape& shape) const {
    const CWordSegments& cut = *shape.cut;
    const size_t host = cut.NextNonEmpty(segment + 1);
    if (host >= cut.CurrentZone().endSegment) {
        shape.path = PathKind::kDropped;
        return;
    }
    if (AppendHost(cut.At(host).cleanStart, cut.At(host).cleanEnd, shape))
        SetAbsolutePath(host + 1, shape);
}
