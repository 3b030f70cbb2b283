#include "html/source_positions.h"

#include <algorithm>

#include "html/blank_runs.h"
#include "html/text_stretches.h"

namespace {

bool IsDroppedBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r';
}

}  // namespace

void CSourcePositions::Mark(size_t scanPos, size_t sourcePos) {
    if (m_marks.back().scan == scanPos) {
        m_marks.back().source = static_cast<uint32_t>(sourcePos);
        return;
    }
    CMark& last = m_marks.back();
    // A mark that changes nothing would only lengthen the searches.
    if (last.source + (scanPos - last.scan) == sourcePos)
        return;
    // The mark before the last one is kept, and the last one moved here, while
    // the walk between them stays short; from here on the marks are exact.
    if (m_spacing != 0 && m_marks.size() >= 2) {
        CMark& before = m_marks[m_marks.size() - 2];
        if (scanPos - before.scan < m_spacing && sourcePos - before.source < m_spacing) {
            before.isLoose = 1;
            last = MakeMark(scanPos, sourcePos);
            return;
        }
    }
    m_marks.push_back(MakeMark(scanPos, sourcePos));
}

void CSourcePositions::SetTexts(std::wstring_view copy, std::wstring_view source,
                                const CPageMasks* masks) {
    m_copy = copy;
    m_source = source;
    m_masks = masks;
}

// Reads the text as written behind a walk, whose positions only move forward:
// a piece between two masks at a time.
class CSourcePositions::CReader {
public:
    CReader(std::wstring_view source, const CPageMasks* masks)
        : m_source(source),
          m_masks(masks),
          m_size(masks != nullptr ? masks->Size() : source.size()) {}

    // The end of the run of blanks that starts at pos (pos when none does),
    // in the units the shortening reads: blank, tab, LF, CR LF.
    size_t RunEnd(size_t pos) {
        while (pos < m_size) {
            const wchar_t c = At(pos);
            if (c == L' ' || c == L'\t' || c == L'\n')
                ++pos;
            else if (c == L'\r' && pos + 1 < m_size && At(pos + 1) == L'\n')
                pos += 2;
            else
                break;
        }
        return pos;
    }

private:
    wchar_t At(size_t pos) {
        if (m_masks == nullptr)
            return m_source[pos];
        if (pos < m_pieceBegin || pos >= m_pieceBegin + m_piece.size()) {
            const size_t mask = m_masks->NextMaskFrom(pos);
            if (mask == pos)
                return kMaskCharacter;
            m_pieceBegin = pos;
            m_piece = m_masks->Unmasked(pos, mask);
        }
        return m_piece[pos - m_pieceBegin];
    }

    std::wstring_view m_source;
    const CPageMasks* m_masks;
    size_t m_size;
    size_t m_pieceBegin = 0;
    std::wstring_view m_piece;
};

size_t CSourcePositions::WalkToScan(const CMark& mark, size_t scanPos) const {
    CReader reader(m_source, m_masks);
    size_t scan = mark.scan;
    size_t source = mark.source;
    while (scan < scanPos) {
        if (m_copy[scan] != L' ') {
            // A run dropped whole lies before it, or none.
            source = reader.RunEnd(source) + 1;
            ++scan;
            continue;
        }
        size_t blanks = 0;
        while (scan + blanks < m_copy.size() && m_copy[scan + blanks] == L' ')
            ++blanks;
        // The blanks left of a run stand for its first characters.
        if (scanPos < scan + blanks)
            return source + (scanPos - scan);
        source = reader.RunEnd(source);
        scan += blanks;
    }
    if (scan < m_copy.size() && m_copy[scan] == L' ')
        return source;
    return reader.RunEnd(source);
}

size_t CSourcePositions::WalkToSource(const CMark& mark, size_t sourcePos) const {
    CReader reader(m_source, m_masks);
    size_t scan = mark.scan;
    size_t source = mark.source;
    while (source < sourcePos && scan < m_copy.size()) {
        const size_t runEnd = reader.RunEnd(source);
        if (m_copy[scan] != L' ') {
            if (sourcePos <= runEnd)
                return scan;
            source = runEnd + 1;
            ++scan;
            continue;
        }
        size_t blanks = 0;
        while (scan + blanks < m_copy.size() && m_copy[scan + blanks] == L' ')
            ++blanks;
        if (sourcePos < source + blanks)
            return scan + (sourcePos - source);
        if (sourcePos < runEnd)
            return scan + blanks;
        source = runEnd;
        scan += blanks;
    }
    return scan;
}

size_t CSourcePositions::MarkIndex(size_t scanPos) const {
    // The scans ask in increasing order, mostly a mark or two past the last
    // answer: the search gallops from there, on a page of many marks too.
    auto first = m_marks.begin();
    auto last = m_marks.end();
    if (m_lastMark < m_marks.size() && m_marks[m_lastMark].scan <= scanPos) {
        size_t step = 1;
        size_t low = m_lastMark;
        while (low + step < m_marks.size() && m_marks[low + step].scan <= scanPos) {
            low += step;
            step *= 2;
        }
        first = m_marks.begin() + static_cast<std::ptrdiff_t>(low);
        last = m_marks.begin() + static_cast<std::ptrdiff_t>(std::min(low + step, m_marks.size()));
    }
    const auto after = std::upper_bound(first, last, scanPos,
                                        [](size_t pos, const CMark& m) { return pos < m.scan; });
    m_lastMark = static_cast<size_t>(after - m_marks.begin()) - 1;
    return m_lastMark;
}

size_t CSourcePositions::SourceOf(size_t scanPos) const {
    const CMark& m = m_marks[MarkIndex(scanPos)];
    if (m.isLoose)
        return WalkToScan(m, scanPos);
    return m.source + (scanPos - m.scan);
}

size_t CSourcePositions::ScanOf(size_t sourcePos) const {
    const auto after = std::upper_bound(m_marks.begin(), m_marks.end(), sourcePos,
                                        [](size_t pos, const CMark& m) { return pos < m.source; });
    // Before the first mark's place (blanks the copy dropped at its start):
    // the copy's first character is the first one after it.
    if (after == m_marks.begin())
        return m_marks.front().scan;
    const size_t index = static_cast<size_t>(after - m_marks.begin()) - 1;
    if (m_marks[index].isLoose)
        return WalkToSource(m_marks[index], sourcePos);
    const size_t scan = m_marks[index].scan + (sourcePos - m_marks[index].source);
    // A place the copy dropped: the next character kept stands after it.
    if (index + 1 < m_marks.size() && scan > m_marks[index + 1].scan)
        return m_marks[index + 1].scan;
    return scan;
}

void CSourcePositions::KeepOnly(const std::vector<size_t>& kept, const std::vector<size_t>& joins) {
    std::vector<CMark> old;
    old.swap(m_marks);
    m_marks.push_back(CMark{0, 0, 0});
    // Only where the kept text jumps, or where an old stretch begins, can a
    // new stretch begin: the kept text is walked by those places alone.
    size_t join = 0;
    size_t oldIndex = 1;
    size_t pos = 0;
    size_t mark = 0;
    while (pos < kept.size()) {
        const size_t at = kept[pos];
        while (mark + 1 < old.size() && old[mark + 1].scan <= at)
            ++mark;
        Mark(pos, old[mark].source + (at - old[mark].scan));
        while (join < joins.size() && joins[join] <= pos)
            ++join;
        while (oldIndex < old.size() && old[oldIndex].scan <= at)
            ++oldIndex;
        size_t nextPos = join < joins.size() ? joins[join] : kept.size();
        if (oldIndex < old.size()) {
            const auto first = std::lower_bound(kept.begin() + static_cast<std::ptrdiff_t>(pos),
                                                kept.end(), old[oldIndex].scan);
            nextPos = std::min(nextPos, static_cast<size_t>(first - kept.begin()));
        }
        pos = nextPos;
    }
}

void CSourcePositions::Cut(size_t begin) {
    const size_t source = SourceOf(begin);
    const size_t first = MarkIndex(begin);
    m_marks.erase(m_marks.begin(), m_marks.begin() + static_cast<std::ptrdiff_t>(first));
    m_marks.front() = MakeMark(begin, source);
    for (CMark& m : m_marks)
        m.scan -= static_cast<uint32_t>(begin);
}

bool CSourcePositions::HoldsAsWritten(size_t from, size_t to) const {
    if (to > m_copy.size())
        return false;
    // A blank of the copy may stand for a tab or a line break, a mask for a
    // stretch; any other character is copied as it stands.
    for (size_t i = from; i < to; ++i) {
        if (m_copy[i] == L' ' || m_copy[i] == kMaskCharacter)
            return false;
    }
    // One exact mark covers them all: no run was dropped between them.
    const size_t index = MarkIndex(from);
    return !m_marks[index].isLoose &&
           (index + 1 == m_marks.size() || m_marks[index + 1].scan >= to);
}

std::wstring CSourcePositions::Read(std::wstring_view source, size_t from, size_t to,
                                    const CPageMasks* masks, size_t longestRun) const {
    std::wstring out;
    size_t run = 0;
    const auto put = [&](std::wstring_view piece) {
        if (longestRun == std::wstring_view::npos) {
            out.append(piece);
            return;
        }
        // A run is passed over whole, its blanks past longestRun left out.
        size_t i = 0;
        while (i < piece.size()) {
            // Values are short: a plain loop beats a library search call.
            size_t end = i;
            while (end < piece.size() && piece[end] != L' ')
                ++end;
            if (end != i) {
                out.append(piece.substr(i, end - i));
                run = 0;
                i = end;
                continue;
            }
            end = BlanksEnd(piece, i);
            if (run < longestRun)
                out.append(std::min(end - i, longestRun - run), L' ');
            run += end - i;
            i = end;
        }
    };
    const auto append = [&](size_t begin, size_t end) {
        if (masks != nullptr)
            masks->ForEachPiece(begin, end, put);
        else
            put(source.substr(begin, end - begin));
    };
    if (from >= to)
        return out;
    if (m_spacing != 0) {
        // The copy, which the scan has just read, holds such a value as
        // written; the text, far from it in memory, need not be touched.
        if (HoldsAsWritten(from, to))
            return std::wstring(m_copy.substr(from, to - from));
        // Only shortened: the text between is the text as written, up to
        // where the copy's last character stands.
        append(SourceOf(from), SourceOf(to - 1) + 1);
        return out;
    }
    size_t index = MarkIndex(from);
    size_t pos = from;
    while (pos < to) {
        const CMark& m = m_marks[index];
        const size_t stretchEnd =
            index + 1 < m_marks.size() ? std::min<size_t>(to, m_marks[index + 1].scan) : to;
        append(m.source + (pos - m.scan), m.source + (stretchEnd - m.scan));
        pos = stretchEnd;
        if (pos >= to)
            break;
        // Between two stretches: dropped blanks around whatever a removal took,
        // which starts and ends with its markers; never a mask, which is kept.
        const size_t gapBegin = m.source + (pos - m.scan);
        const size_t gapEnd = m_marks[index + 1].source;
        const std::wstring_view gap = masks != nullptr ? masks->Unmasked(gapBegin, gapEnd)
                                                       : source.substr(gapBegin, gapEnd - gapBegin);
        size_t lead = 0;
        while (lead < gap.size() && IsDroppedBlank(gap[lead]))
            ++lead;
        size_t trail = gap.size();
        while (trail > lead && IsDroppedBlank(gap[trail - 1]))
            --trail;
        put(gap.substr(0, lead));
        put(gap.substr(trail));
        ++index;
    }
    return out;
}
