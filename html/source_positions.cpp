#include "html/source_positions.h"

#include <algorithm>

namespace {

bool IsDroppedBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r';
}

}  // namespace

void CSourcePositions::Mark(size_t scanPos, size_t sourcePos) {
    if (m_marks.back().scan == scanPos) {
        m_marks.back().source = sourcePos;
        return;
    }
    const CMark& last = m_marks.back();
    // A mark that changes nothing would only lengthen the searches.
    if (last.source + (scanPos - last.scan) != sourcePos)
        m_marks.push_back(CMark{scanPos, sourcePos});
}

size_t CSourcePositions::MarkIndex(size_t scanPos) const {
    const auto after = std::upper_bound(m_marks.begin(), m_marks.end(), scanPos,
                                        [](size_t pos, const CMark& m) { return pos < m.scan; });
    return static_cast<size_t>(after - m_marks.begin()) - 1;
}

size_t CSourcePositions::SourceOf(size_t scanPos) const {
    const CMark& m = m_marks[MarkIndex(scanPos)];
    return m.source + (scanPos - m.scan);
}

void CSourcePositions::KeepOnly(const std::vector<size_t>& kept) {
    std::vector<CMark> old;
    old.swap(m_marks);
    m_marks.push_back(CMark{0, 0});
    size_t next = 1;
    for (size_t pos = 0; pos < kept.size(); ++pos) {
        const size_t at = kept[pos];
        const bool isJoin = pos != 0 && at != kept[pos - 1] + 1;
        bool isMarked = pos == 0;
        while (next < old.size() && old[next].scan <= at) {
            isMarked = true;
            ++next;
        }
        if (isJoin || isMarked) {
            const CMark& m = old[next - 1];
            Mark(pos, m.source + (at - m.scan));
        }
    }
}

void CSourcePositions::Cut(size_t begin) {
    const size_t source = SourceOf(begin);
    const size_t first = MarkIndex(begin);
    m_marks.erase(m_marks.begin(), m_marks.begin() + static_cast<std::ptrdiff_t>(first));
    m_marks.front() = CMark{begin, source};
    for (CMark& m : m_marks)
        m.scan -= begin;
}

std::wstring CSourcePositions::Read(std::wstring_view source, size_t from, size_t to) const {
    std::wstring out;
    if (from >= to)
        return out;
    size_t index = MarkIndex(from);
    size_t pos = from;
    while (pos < to) {
        const CMark& m = m_marks[index];
        const size_t stretchEnd =
            index + 1 < m_marks.size() ? std::min(to, m_marks[index + 1].scan) : to;
        out.append(source.substr(m.source + (pos - m.scan), stretchEnd - pos));
        pos = stretchEnd;
        if (pos >= to)
            break;
        // Between two stretches: dropped blanks around whatever a removal took,
        // which starts and ends with its markers.
        const size_t gapBegin = m.source + (pos - m.scan);
        const size_t gapEnd = m_marks[index + 1].source;
        size_t lead = gapBegin;
        while (lead < gapEnd && IsDroppedBlank(source[lead]))
            ++lead;
        size_t trail = gapEnd;
        while (trail > lead && IsDroppedBlank(source[trail - 1]))
            --trail;
        out.append(source.substr(gapBegin, lead - gapBegin));
        out.append(source.substr(trail, gapEnd - trail));
        ++index;
    }
    return out;
}
