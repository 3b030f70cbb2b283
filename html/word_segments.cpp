#include "html/word_segments.h"

#include <algorithm>

#include "html/value_units.h"

// A path resolves as a stack: a segment is pushed, ".." pops the one pushed
// last, "." does nothing. Read from the end, a ".." waits for a segment to pop,
// so a segment is removed exactly when a ".." of its zone is still waiting
// after it, whichever later segment a value starts at.

namespace {

constexpr size_t kNpos = std::wstring_view::npos;
constexpr uint16_t kLongest = UINT16_MAX;
// Lookups this many blocks away or more search the blocks instead of stepping.
constexpr size_t kBlockSteps = 4;

bool IsPathEnd(wchar_t c) {
    return c == L'?' || c == L'#';
}

bool IsDropped(wchar_t c) {
    return c == L'\t' || c == L'\r' || c == L'\n';
}

}  // namespace

CWordSegments::Kind CWordSegments::KindOf(std::wstring_view content) {
    return content == L"." ? Kind::kDot : content == L".." ? Kind::kDotDot : Kind::kNormal;
}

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
    m_text = text;
    m_decodesReferences = decodesReferences;
    m_clean = clean;
    m_wordStart = start;
    m_wordEnd = trimmedEnd;
    Cut();
    Match();
    m_segment = 0;
    m_rawStart = start;
    m_cleanStart = 0;
    m_cleanEnd = CleanEnd(0);
    FindRawEnd();
}

void CWordSegments::Reset() {
    m_wordStart = m_wordEnd = std::wstring_view::npos;
    m_entries = std::vector<Entry>();
    m_blockFirst = std::vector<uint32_t>();
    m_isMatched = std::vector<bool>();
}

// The segments end at the separators and path ends of the clean text. They are
// counted first so that the list is made once at its size: grown by doubling,
// it would for a moment take three times that.
void CWordSegments::Cut() {
    const auto isBoundary = [this](wchar_t c) { return IsSeparator(c) || IsPathEnd(c); };
    const size_t count =
        1 + static_cast<size_t>(std::count_if(m_clean.begin(), m_clean.end(), isBoundary));
    m_entries = std::vector<Entry>();
    m_entries.reserve(count);
    m_blockFirst = std::vector<uint32_t>();
    m_blockFirst.reserve((m_clean.size() >> kBlockBits) + 1);
    m_block = 0;
    const auto add = [this](size_t cleanEnd) {
        while (m_blockFirst.size() <= cleanEnd >> kBlockBits)
            m_blockFirst.push_back(static_cast<uint32_t>(m_entries.size()));
        m_entries.push_back(Entry{static_cast<uint16_t>(cleanEnd), 0});
    };
    for (size_t i = 0; i < m_clean.size(); ++i) {
        if (isBoundary(m_clean[i]))
            add(i);
    }
    add(m_clean.size());
}

size_t CWordSegments::CleanEnd(size_t index) const {
    if (m_blockFirst.size() == 1)
        return m_entries[index].cleanEndLow;
    const auto isInBlock = [&](size_t block) {
        return m_blockFirst[block] <= index &&
               (block + 1 == m_blockFirst.size() || index < m_blockFirst[block + 1]);
    };
    for (size_t step = 0; step < kBlockSteps && !isInBlock(m_block); ++step) {
        if (m_blockFirst[m_block] > index) {
            --m_block;
        } else {
            ++m_block;
        }
    }
    if (!isInBlock(m_block)) {
        m_block = static_cast<size_t>(
            std::upper_bound(m_blockFirst.begin(), m_blockFirst.end(), index) -
            m_blockFirst.begin() - 1);
    }
    return (m_block << kBlockBits) | m_entries[index].cleanEndLow;
}

bool CWordSegments::EndsZone(size_t index) const {
    return index + 1 >= m_entries.size() || IsPathEnd(m_clean[CleanEnd(index)]);
}

// Matches every zone from its end, and sums what its unmatched segments leave;
// the first zone is where the walk begins.
void CWordSegments::Match() {
    m_isMatched.assign(m_entries.size(), false);
    size_t waiting = 0;
    uint16_t length = 0;
    size_t zoneLast = 0;
    size_t cleanEnd = m_clean.size();
    for (size_t i = m_entries.size(); i-- > 0;) {
        if (i + 1 == m_entries.size() || IsPathEnd(m_clean[cleanEnd])) {
            waiting = 0;
            length = 0;
            zoneLast = i;
        }
        const size_t cleanStart = CleanStart(i);
        const std::wstring_view content = m_clean.substr(cleanStart, cleanEnd - cleanStart);
        cleanEnd = cleanStart - 1;  // the end of the segment before
        const Kind kind = KindOf(content);
        if (kind == Kind::kDotDot) {
            ++waiting;
        } else if (kind == Kind::kNormal && waiting > 0) {
            m_isMatched[i] = true;
            --waiting;
        } else if (kind == Kind::kNormal) {
            length = static_cast<uint16_t>(
                std::min<uint64_t>(kLongest, uint64_t{length} + 1 + EscapedUrlLength(content)));
        }
        m_entries[i].keptLength = length;
    }
    m_zone = Zone{0, zoneLast + 1, CleanEnd(zoneLast), waiting};
    m_unmatchedPops = waiting;
}

CWordSegments::Segment CWordSegments::At(size_t index) const {
    const bool isCurrent = index == m_segment;
    const size_t cleanStart = isCurrent ? m_cleanStart : CleanStart(index);
    const size_t cleanEnd = isCurrent ? m_cleanEnd : CleanEnd(index);
    return Segment{cleanStart, cleanEnd, KindOf(m_clean.substr(cleanStart, cleanEnd - cleanStart)),
                   m_isMatched[index]};
}

bool CWordSegments::IsKept(size_t index) const {
    const Segment s = At(index);
    return s.kind == Kind::kNormal && !s.isMatched;
}

void CWordSegments::EnterZone(size_t first) {
    size_t parentSteps = 0;
    size_t matched = 0;
    size_t last = first;
    for (;; ++last) {
        const Segment s = At(last);
        parentSteps += s.kind == Kind::kDotDot ? 1 : 0;
        matched += s.isMatched ? 1 : 0;
        if (EndsZone(last))
            break;
    }
    m_zone = Zone{first, last + 1, CleanEnd(last), parentSteps - matched};
    m_unmatchedPops = m_zone.initialPops;
}

size_t CWordSegments::NextNonEmpty(size_t index) const {
    // An empty segment starts with the character that ends it.
    for (size_t pos = CleanStart(index); index < m_zone.endSegment; ++index, ++pos) {
        if (pos < m_clean.size() && !IsSeparator(m_clean[pos]) && !IsPathEnd(m_clean[pos]))
            break;
    }
    return index;
}

// The current segment ends at the unit that stands for the clean character at
// its end, or at the end of the word; line breaks before that unit are its own.
void CWordSegments::FindRawEnd() {
    size_t clean = m_cleanStart;
    size_t pos = m_rawStart;
    while (pos < m_wordEnd) {
        const CValueUnit unit = ValueUnitAt(m_text, pos, m_decodesReferences);
        if (!IsDropped(unit.c)) {
            if (clean == m_cleanEnd)
                break;
            ++clean;
        }
        pos += unit.length;
    }
    m_rawEnd = pos;
}

bool CWordSegments::Seek(size_t start) {
    while (m_segment < m_entries.size() && m_rawEnd < start) {
        const Segment s = At(m_segment);
        if (s.kind == Kind::kDotDot)
            --m_unmatchedPops;
        if (s.kind == Kind::kNormal && s.isMatched)
            ++m_unmatchedPops;
        ++m_segment;
        if (m_segment == m_entries.size())
            break;
        m_rawStart = m_rawEnd + ValueUnitAt(m_text, m_rawEnd, m_decodesReferences).length;
        m_cleanStart = m_cleanEnd + 1;
        m_cleanEnd = CleanEnd(m_segment);
        if (m_segment == m_zone.endSegment)
            EnterZone(m_segment);
        FindRawEnd();
    }
    return m_segment < m_entries.size();
}

// The segments up to the next one that stays share its kept length, which drops
// after it: the first drop is found by doubling steps, then halving them.
size_t CWordSegments::NextKept(size_t index) const {
    if (index >= m_zone.endSegment || KeptLength(index) == 0)
        return kNpos;
    const uint16_t length = m_entries[index].keptLength;
    if (length == kLongest) {
        // Saturated sums no longer drop at every segment that stays.
        while (!IsKept(index))
            ++index;
        return index;
    }
    const auto isBefore = [&](size_t i) {
        return i < m_zone.endSegment && m_entries[i].keptLength == length;
    };
    size_t low = index;  // shares the length
    size_t step = 1;
    while (isBefore(low + step)) {
        low += step;
        step *= 2;
    }
    // The first drop lies in (low, low + step].
    for (step /= 2; step > 0; step /= 2) {
        if (isBefore(low + step))
            low += step;
    }
    return low;
}

uint64_t CWordSegments::KeptLength(size_t index) const {
    return index < m_zone.endSegment ? m_entries[index].keptLength : 0;
}
