#include "html/long_word_filter.h"

#include <algorithm>

#include "html/html_scan.h"
#include "platform/unicode.h"
#include "platform/url.h"

// What resolving a link can take away: white space (trimmed at the ends, line
// breaks and tabs dropped inside), slashes (those before a host), a scheme of
// at most six characters ("https:" on a page of the same scheme), and path
// segments that a later "." or ".." segment removes; a character reference
// stands for one character. The path ends at the first "?" or "#". Everything
// after the last run between separators of the path that could be a "." or
// ".." segment therefore stays, apart from white space and slashes: when that
// is more than a URL may hold, the value is dropped. The first run of a value
// may also be a scheme and a segment ("http:.."), so there the run after the
// scheme's ":" counts too.

namespace {

constexpr size_t kNpos = std::wstring_view::npos;
constexpr size_t kLongestScheme = 6;

bool IsPathEnd(wchar_t c) {
    return c == L'?' || c == L'#';
}

bool IsRunBoundary(wchar_t c) {
    return c == L'/' || c == L'\\' || IsPathEnd(c);
}

// A run of units is a possible "." or ".." segment.
bool IsDotRun(uint64_t weight, uint64_t nonDots) {
    return nonDots == 0 && weight >= 1 && weight <= 2;
}

// Characters that resolving may drop, which therefore weigh nothing.
bool IsWeightless(wchar_t c) {
    return IsTrimSpace(c) || c == L'/' || c == L'\\';
}

}  // namespace

CLongWordFilter::CLongWordFilter(std::wstring_view text, std::wstring_view terminator,
                                 bool decodesReferences, std::wstring_view pageUri,
                                 const std::vector<std::wstring>& blacklist)
    : m_text(text),
      m_wordEnds(L" \"'" + std::wstring(terminator)),
      m_isUsable(terminator.size() <= 1),
      m_decodesReferences(decodesReferences),
      m_resolver(text, decodesReferences, pageUri, blacklist) {}

void CLongWordFilter::Advance(Cursor& cursor, size_t to) const {
    while (cursor.pos < to) {
        const CValueUnit unit = UnitAt(cursor.pos);
        if (!IsWeightless(unit.c)) {
            ++cursor.weight;
            if (unit.c != L'.')
                ++cursor.nonDots;
        }
        cursor.pos += unit.length;
    }
}

// Reads a scheme at the start of the value up to its colon, which lies before
// end: the weight and non-dots of the scheme with its colon; false when the
// value has none. White space inside counts as dropped, so a scheme is assumed
// rather than missed.
bool CLongWordFilter::ReadScheme(size_t start, size_t end, Cursor& scheme) const {
    scheme = Cursor{start, 0, 0};
    bool isFirst = true;
    while (scheme.pos < end) {
        const wchar_t c = UnitAt(scheme.pos).c;
        const bool isAlpha = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
        const bool isSchemeChar =
            isAlpha || (c >= L'0' && c <= L'9') || c == L'+' || c == L'-' || c == L'.';
        if (!IsTrimSpace(c) && (isFirst ? !isAlpha : !isSchemeChar) && c != L':')
            return false;
        Advance(scheme, scheme.pos + UnitAt(scheme.pos).length);
        if (c == L':')
            return !isFirst;
        if (!IsTrimSpace(c))
            isFirst = false;
    }
    return false;
}

void CLongWordFilter::AdvanceToBoundary(Cursor& cursor, size_t to, size_t end) const {
    Advance(cursor, to);
    while (cursor.pos < end) {
        const CValueUnit unit = UnitAt(cursor.pos);
        if (IsRunBoundary(unit.c))
            return;
        Advance(cursor, cursor.pos + unit.length);
    }
}

// Reads the word of the value at start in one pass: the zone the value lies in,
// and the weight of the whole word.
void CLongWordFilter::ReadWord(size_t start, size_t end) {
    m_word.end = end;
    Advance(m_start, start);
    AdvanceToBoundary(m_boundary, start, end);
    Cursor cursor = ReadZone();
    Advance(cursor, end);
    m_word.weight = cursor.weight;
}

// Reads the stretch from the boundary cursor up to a "?", "#" or the word's
// end (a path): its last run between boundaries that could be a "." or ".."
// segment. Runs before the cursor never count for values that start later.
// Returns the cursor at the stretch's end.
CLongWordFilter::Cursor CLongWordFilter::ReadZone() {
    Cursor cursor = m_boundary;
    Cursor run = cursor;
    m_zone = Zone{};
    for (;;) {
        AdvanceToBoundary(cursor, cursor.pos, m_word.end);
        if (IsDotRun(cursor.weight - run.weight, cursor.nonDots - run.nonDots)) {
            m_zone.lastDotEnd = cursor.pos;
            m_zone.lastDotWeight = cursor.weight;
        }
        if (cursor.pos >= m_word.end || IsPathEnd(UnitAt(cursor.pos).c))
            break;
        Advance(cursor, cursor.pos + UnitAt(cursor.pos).length);
        run = cursor;
    }
    m_zone.end = cursor.pos;
    return cursor;
}

size_t CLongWordFilter::FirstOf(std::wstring_view set, size_t from, size_t& cache,
                                size_t& cacheFrom) const {
    if (cacheFrom == kNpos || from < cacheFrom || (cache != kNpos && cache < from)) {
        cache = m_text.find_first_of(set, from);
    }
    cacheFrom = from;
    return cache;
}

size_t CLongWordFilter::NextOf(wchar_t c, size_t from, size_t& cache, size_t& cacheFrom) const {
    if (cacheFrom == kNpos || from < cacheFrom || (cache != kNpos && cache < from))
        cache = m_text.find(c, from);
    cacheFrom = from;
    return cache;
}

// Where the unquoted word of the value begins, as ExtractAttributeValue reads
// it; npos when the value is quoted (it then ends at its closing quote, so
// values of that kind never share their text) or empty.
size_t CLongWordFilter::ValueStart(size_t from, size_t end) {
    size_t start = from;
    while (start < end && IsTrimSpace(m_text[start]))
        ++start;
    if (start + 1 >= end)
        return kNpos;
    if (m_text[start] == L'"' || m_text[start] == L'\'') {
        const size_t closing = m_text[start] == L'"'
                                   ? NextOf(L'"', start + 1, m_quoteHit, m_quoteFrom)
                                   : NextOf(L'\'', start + 1, m_apostropheHit, m_apostropheFrom);
        if (closing < end)
            return kNpos;
    }
    // Unquoted, quotes and terminators count as blanks.
    while (start < end &&
           (IsTrimSpace(m_text[start]) || m_wordEnds.find(m_text[start]) != std::wstring::npos)) {
        ++start;
    }
    return start < end ? start : kNpos;
}

// Whether the value, as its units stand, begins with "mailto:" or "ftp://"
// (which the gate keeps as written) or with a scheme that is neither web nor
// file and no "/" after it (which names no path): nothing of it is removed.
bool CLongWordFilter::IsKeptWhole(size_t start) const {
    std::wstring scheme;
    size_t pos = start;
    while (pos < m_word.end && scheme.size() < 16) {
        const CValueUnit unit = UnitAt(pos);
        pos += unit.length;
        const wchar_t c = ToLowerChar(unit.c);
        const bool isLetter = c >= L'a' && c <= L'z';
        if (c == L':' && !scheme.empty()) {
            if (scheme == L"mailto")
                return true;
            const wchar_t next = pos < m_word.end ? UnitAt(pos).c : L' ';
            if (scheme == L"ftp") {
                return next == L'/' && pos + 1 < m_word.end &&
                       UnitAt(pos + UnitAt(pos).length).c == L'/';
            }
            const bool hasPath = scheme == L"http" || scheme == L"https" || scheme == L"file";
            return !hasPath && scheme != L"data" && next != L'/' && next != L'\\' &&
                   !IsTrimSpace(next);
        }
        if (!isLetter &&
            (scheme.empty() || !((c >= L'0' && c <= L'9') || c == L'+' || c == L'-' || c == L'.')))
            return false;
        scheme += c;
    }
    return false;
}

CLongWordFilter::Verdict CLongWordFilter::Judge(size_t from, size_t end, std::wstring& link,
                                                bool& isScriptImage) {
    // Tags of ordinary pages end too soon for any value to be too long.
    if (!m_isUsable || from >= end || end - from <= kMaxUrlLength + kLongestScheme)
        return Verdict::kRead;
    const size_t start = ValueStart(from, end);
    if (start == kNpos)
        return Verdict::kRead;
    const size_t wordEnd = std::min(FirstOf(m_wordEnds, start, m_wordEndHit, m_wordEndFrom), end);
    if (wordEnd - start <= kMaxUrlLength + kLongestScheme)
        return Verdict::kRead;
    if (IsDropped(start, wordEnd))
        return Verdict::kDropped;
    if (!m_resolver.Resolve(start, wordEnd, link, isScriptImage))
        return Verdict::kRead;
    m_isRepeat = m_resolver.IsRepeat();
    return m_isRepeat ? Verdict::kRepeated : Verdict::kResolved;
}

void CLongWordFilter::AddResolved(CFoundLinkList& found, std::wstring link, bool isAdded) {
    if (!m_isRepeat) {
        m_isLastAdded = isAdded;
        if (isAdded)
            found.AddGated(std::move(link));
    } else if (isAdded && !m_isLastAdded) {
        // The link came before only for values that were not to be added.
        m_isLastAdded = true;
        found.AddGated(m_resolver.LastLink());
    }
}

bool CLongWordFilter::IsDropped(size_t start, size_t wordEnd) {
    if (!m_hasStarted) {
        m_start.pos = m_boundary.pos = start;
        m_hasStarted = true;
    }
    if (wordEnd != m_word.end)
        ReadWord(start, wordEnd);
    Advance(m_start, start);
    AdvanceToBoundary(m_boundary, start, wordEnd);
    if (m_zone.end < start)
        ReadZone();
    const Zone& zone = m_zone;
    // A link the gate keeps as written, or whose scheme has no path, keeps all.
    if (IsKeptWhole(start))
        return m_word.weight - m_start.weight > kMaxUrlLength + kLongestScheme;
    // The weight up to where surely kept text begins: after the last run of
    // the value's path that could be a dot segment, which may be the part of a
    // run the value starts in, or the part of it after a scheme's colon.
    uint64_t keptFrom = m_start.weight;
    Cursor scheme;
    const auto isDotPiece = [&](uint64_t weight, uint64_t nonDots) {
        return IsDotRun(m_boundary.weight - weight, m_boundary.nonDots - nonDots);
    };
    if (zone.lastDotEnd > m_boundary.pos) {
        keptFrom = zone.lastDotWeight;
    } else if (isDotPiece(m_start.weight, m_start.nonDots) ||
               (ReadScheme(start, m_boundary.pos, scheme) &&
                isDotPiece(m_start.weight + scheme.weight, m_start.nonDots + scheme.nonDots))) {
        keptFrom = m_boundary.weight;
    }
    return m_word.weight - keptFrom > kMaxUrlLength + kLongestScheme;
}

void AddJudged(CLongWordFilter& longWords, CFoundLinkList& found, std::wstring_view text,
               size_t from, size_t end, std::wstring_view terminator, const CValueSource& source,
               bool skipsScriptImages) {
    std::wstring link;
    bool isScriptImage = false;
    switch (longWords.Judge(from, end, link, isScriptImage)) {
        case CLongWordFilter::Verdict::kDropped:
            return;
        case CLongWordFilter::Verdict::kResolved:
        case CLongWordFilter::Verdict::kRepeated:
            // Resolved against this page's base without being read: a copy
            // elsewhere must read it itself.
            found.MarkUnwritten();
            longWords.AddResolved(found, std::move(link), !skipsScriptImages || !isScriptImage);
            return;
        case CLongWordFilter::Verdict::kRead:
            break;
    }
    // Quoted values never reach the verdicts above: they end at their quote.
    const std::wstring value =
        ReadLinkValue(text, from, end, terminator, terminator.empty(), source);
    if (skipsScriptImages) {
        // Images served by a script with a query string are not followed.
        const std::wstring lower = ToLowerCopy(value);
        if (lower.find(L".php?") != std::wstring::npos ||
            lower.find(L".aspx?") != std::wstring::npos)
            return;
    }
    found.Add(value);
}
