#include "html/dot_segment_resolver.h"

#include <algorithm>
#include <cstdint>

#include "core/text_functions.h"
#include "html/html_scan.h"
#include "platform/unicode.h"
#include "platform/url.h"

// A value's path resolves as a stack, so a segment and the ".." that pops it can
// go together, and of the ".." that pop the page's folder only as many count as
// it has segments. What is left of a value (those ".."s, the segments nothing
// pops, a final "." when the path ends in a dot segment, the query) is short
// when the value may become a link at all. A leading "." segment keeps that
// short path from reading as a root, a host or a scheme, and changes nothing.

namespace {

constexpr size_t kNpos = std::wstring_view::npos;

bool IsSeparator(wchar_t c) {
    return c == L'/' || c == L'\\';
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
      m_isUsable(text.size() < UINT32_MAX),
      m_popsThatCount(
          2 + static_cast<size_t>(std::count_if(pageUri.begin(), pageUri.end(), IsSeparator))),
      m_phpSearch(L".php?", true),
      m_aspxSearch(L".aspx?", true) {
    ReadPage();
    m_dropSearches.emplace_back(L"&#", false);
    for (const auto& entry : blacklist)
        m_dropSearches.emplace_back(entry, false);
}

// Reads the word's clean text and where it ends once trimmed, and forgets its
// cuts. The clean text is the word itself unless a unit of it is a reference or
// dropped: only then is it copied, at its size.
void CDotSegmentResolver::ReadWord(size_t start, size_t end) {
    m_webCut.Reset();
    m_otherCut.Reset();
    m_cleanCopy = std::wstring();
    m_wordStart = start;
    m_wordEnd = end;
    m_trimmedEnd = start;
    size_t cleanLength = 0;
    size_t trimmedClean = 0;
    bool isChanged = false;
    for (size_t pos = start; pos < end;) {
        const CValueUnit unit = ValueUnitAt(m_text, pos, m_decodesReferences);
        pos += unit.length;
        isChanged = isChanged || unit.length != 1 || IsDropped(unit.c);
        if (!IsDropped(unit.c))
            ++cleanLength;
        if (!IsTrimSpace(unit.c)) {
            m_trimmedEnd = pos;
            trimmedClean = cleanLength;
        }
    }
    if (isChanged) {
        m_cleanCopy.reserve(trimmedClean);
        for (size_t pos = start; pos < m_trimmedEnd;) {
            const CValueUnit unit = ValueUnitAt(m_text, pos, m_decodesReferences);
            pos += unit.length;
            if (!IsDropped(unit.c))
                m_cleanCopy += unit.c;
        }
        m_clean = m_cleanCopy;
    } else {
        m_clean = m_text.substr(start, m_trimmedEnd - start);
    }
    m_unitPos = start;
    m_unitClean = 0;
    m_queryFrom = kNpos;
    m_hasLast = false;
}

CWordSegments& CDotSegmentResolver::CutFor(PageKind kind) {
    CWordSegments& cut = kind == PageKind::kOther ? m_otherCut : m_webCut;
    cut.Read(m_text, m_decodesReferences, m_wordStart, m_trimmedEnd, m_clean);
    return cut;
}

// The clean index of the value at start; false when start lies inside a
// character reference.
bool CDotSegmentResolver::FindCleanStart(size_t start, size_t& cleanStart) {
    while (m_unitPos < start) {
        const CValueUnit unit = ValueUnitAt(m_text, m_unitPos, m_decodesReferences);
        if (!IsDropped(unit.c))
            ++m_unitClean;
        m_unitPos += unit.length;
    }
    cleanStart = m_unitClean;
    return m_unitPos == start;
}

CDotSegmentResolver::Reduced CDotSegmentResolver::Reduce(const Shape& shape) const {
    const CWordSegments& cut = *shape.cut;
    const CWordSegments::Segment first = cut.At(shape.first);
    using Kind = CWordSegments::Kind;
    const std::wstring_view piece = CleanPart(shape.cleanStart, first.cleanEnd);
    const Kind kind = CWordSegments::KindOf(piece);
    Reduced reduced;
    reduced.first = piece;
    if (shape.first == cut.Current()) {
        // The ".." after the first segment that nothing after it pops.
        const size_t waiting = cut.UnmatchedPops() - (first.kind == Kind::kDotDot ? 1 : 0) +
                               (first.kind == Kind::kNormal && first.isMatched ? 1 : 0);
        reduced.keepsFirst = kind == Kind::kNormal && waiting == 0;
        reduced.pops = kind == Kind::kNormal ? std::max<size_t>(waiting, 1) - 1
                                             : waiting + (kind == Kind::kDotDot ? 1 : 0);
    } else {
        // A whole segment further on, only ever the start of an absolute path.
        reduced.keepsFirst = kind == Kind::kNormal && !first.isMatched;
    }
    if (shape.path == PathKind::kAbsolute)
        reduced.pops = 0;  // ".." above the root goes
    const size_t last = cut.CurrentZone().endSegment - 1;
    reduced.endsInDot =
        last > shape.first ? cut.At(last).kind != Kind::kNormal : kind != Kind::kNormal;
    return reduced;
}

uint64_t CDotSegmentResolver::QueryLength(size_t from) {
    if (from != m_queryFrom) {
        m_queryFrom = from;
        m_queryLength = m_clean.size() - from > kMaxUrlLength
                            ? kMaxUrlLength + 1
                            : EscapedUrlLength(CleanPart(from, m_clean.size()));
    }
    return m_queryLength;
}

// Whether what the value's link keeps in any case (prefix, query, unpopped
// segments and their slashes) is longer than a URL may be.
bool CDotSegmentResolver::IsTooLong(const Shape& shape, const Reduced& reduced) {
    const CWordSegments& cut = *shape.cut;
    uint64_t length = shape.prefix.size() + QueryLength(cut.CurrentZone().cleanQuery);
    if (shape.path != PathKind::kNone) {
        length += cut.KeptLength(shape.first + 1);
        if (reduced.keepsFirst) {
            length += 1 + (reduced.first.size() > kMaxUrlLength ? kMaxUrlLength
                                                                : EscapedUrlLength(reduced.first));
        }
    }
    return length > kMaxUrlLength;
}

CDotSegmentResolver::ShortKey CDotSegmentResolver::KeyOf(const Shape& shape,
                                                         const Reduced& reduced) const {
    ShortKey key{
        shape.cut, shape.path, 0, kNpos, kNpos, false, shape.cut->CurrentZone().cleanQuery};
    if (shape.path != PathKind::kNone) {
        key.pops = std::min(reduced.pops, m_popsThatCount);
        if (reduced.keepsFirst)
            key.firstAt = static_cast<size_t>(reduced.first.data() - m_clean.data());
        key.tail = shape.cut->NextKept(shape.first + 1);
        key.endsInDot = reduced.endsInDot;
    }
    return key;
}

std::wstring CDotSegmentResolver::BuildShortLink(const Shape& shape, const Reduced& reduced) const {
    const CWordSegments& cut = *shape.cut;
    std::wstring link = shape.prefix;
    if (shape.path != PathKind::kNone) {
        link += shape.path == PathKind::kAbsolute ? L"/." : L".";
        for (size_t i = std::min(reduced.pops, m_popsThatCount); i > 0; --i)
            link += L"/..";
        if (reduced.keepsFirst) {
            link += L'/';
            link += reduced.first;
        }
        for (size_t i = cut.NextKept(shape.first + 1); i != kNpos; i = cut.NextKept(i + 1)) {
            link += L'/';
            link += CleanPart(cut.At(i).cleanStart, cut.At(i).cleanEnd);
        }
        if (reduced.endsInDot)
            link += L"/.";
    }
    link += CleanPart(cut.CurrentZone().cleanQuery, m_clean.size());
    return link;
}

// Whether the gate drops the value for "&#" or a blacklist entry in it.
bool CDotSegmentResolver::IsBlocked(size_t start) {
    for (CValueUnitSearch& search : m_dropSearches) {
        if (search.Has(m_text, m_decodesReferences, start, m_trimmedEnd))
            return true;
    }
    return false;
}

bool CDotSegmentResolver::Resolve(size_t start, size_t end, std::wstring& link,
                                  bool& isScriptImage) {
    if (!m_isUsable)
        return false;
    if (end != m_wordEnd)
        ReadWord(start, end);
    m_isRepeat = false;
    if (start >= m_trimmedEnd)
        return false;
    link.clear();
    isScriptImage = m_phpSearch.Has(m_text, m_decodesReferences, start, m_trimmedEnd) ||
                    m_aspxSearch.Has(m_text, m_decodesReferences, start, m_trimmedEnd);
    size_t cleanStart = 0;
    if (IsBlocked(start))
        return true;
    if (IsTrimSpace(ValueUnitAt(m_text, start, m_decodesReferences).c) ||
        !FindCleanStart(start, cleanStart)) {
        return false;
    }
    // A link kept as written, or of a scheme that names no path, is at least
    // as long as the value's clean text: past a URL's length it is dropped, and
    // otherwise short enough to be read whole.
    const bool isLong = m_clean.size() - cleanStart > kMaxUrlLength;
    if (StartsWithUnits(start, L"mailto:") || StartsWithUnits(start, L"ftp://"))
        return isLong;
    Shape shape;
    if (!FindShape(start, cleanStart, shape))
        return false;
    if (shape.path == PathKind::kOpaque)
        return isLong;
    if (shape.path == PathKind::kDropped || StartsWithUnits(start, L"data:"))
        return true;
    const Reduced reduced = shape.path == PathKind::kNone ? Reduced{} : Reduce(shape);
    if (IsTooLong(shape, reduced))
        return true;
    const ShortKey key = KeyOf(shape, reduced);
    m_isRepeat = m_hasLast && key == m_lastKey && shape.prefix == m_lastPrefix;
    if (m_isRepeat)
        return true;
    m_lastLink = CombineUrl(m_pageUri, BuildShortLink(shape, reduced));
    m_hasLast = true;
    m_lastKey = key;
    m_lastPrefix = shape.prefix;
    link = m_lastLink;
    return true;
}
