#include "html/marked_blocks.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "html/html_scan.h"
#include "html/removed_blocks.h"
#include "platform/unicode.h"

// The removal repeats "take the first block, remove every copy of its text" until
// no block is left. Done literally, that copies the text once per distinct block.
// Here the text is read once from left to right into a stack of kept characters.
// Each removal gets a number, its time. The first block still in the text goes as
// soon as its closing marker is read, and its text is remembered with its time.
// A copy of a remembered block further on goes when its closing marker is read,
// if it already stood there at that block's time: a copy that only a later
// removal put together was not there to be removed. Every join left by a removal
// is stamped with the time after it, so the age of a stretch is the newest stamp
// inside it.

namespace {

constexpr size_t kNpos = std::wstring_view::npos;
constexpr uint32_t kNever = CRemovedBlocks::kNever;
// Steps of work between two looks at the stop flag.
constexpr size_t kAbortCheckInterval = size_t{1} << 16;

// One left-to-right pass of the removal over a lower-case text.
class CBlockRemover {
public:
    CBlockRemover(std::wstring_view lower, std::wstring_view open, std::wstring_view close,
                  const std::atomic<bool>* abort)
        : m_lower(lower), m_open(open), m_close(close), m_abort(abort) {}

    // Reads the whole text; false when the stop flag was raised meanwhile.
    bool Run();
    // Indices into the text of the characters that stay.
    const std::vector<size_t>& Kept() const { return m_kept; }

private:
    // A join left by a removal before m_kept[pos], stamped with the time after it.
    struct Seam {
        size_t pos;
        uint32_t time;
    };

    wchar_t KeptChar(size_t pos) const { return m_lower[m_kept[pos]]; }
    bool KeptEndsWith(std::wstring_view marker) const;
    static size_t MarkerEnd(CForwardSearch& search, size_t index, std::wstring_view marker);
    void Push(size_t index);
    void CloseBlock();
    bool FindEarliestCopy(size_t& start, uint32_t& time);
    bool MatchLabel(uint32_t node, size_t& pos);
    void Cut(size_t pos, uint32_t stamp);

    std::wstring_view m_lower;
    std::wstring_view m_open;
    std::wstring_view m_close;
    const std::atomic<bool>* m_abort;
    std::vector<size_t> m_kept;
    // Kept positions of the opening markers; none before the first block.
    std::vector<size_t> m_opens;
    // Positions ascending, times descending: a seam hidden behind a newer one
    // to its right never decides the age of a stretch ending at the top.
    std::vector<Seam> m_seams;
    CRemovedBlocks m_removed;
    uint32_t m_time = 1;
    size_t m_work = 0;
    // Characters pushed since the last cut: the kept text ends in that many
    // characters that follow each other in the text.
    size_t m_sinceCut = 0;
};

bool CBlockRemover::Run() {
    m_kept.reserve(m_lower.size());
    CForwardSearch opens(m_lower, m_open);
    CForwardSearch closes(m_lower, m_close);
    const size_t longest = std::max(m_open.size(), m_close.size());
    size_t nextCheck = kAbortCheckInterval;
    for (size_t i = 0; i < m_lower.size(); ++i) {
        // Once the kept text ends in characters read in one go, a marker can only
        // complete where the text itself has one: nothing before needs a look.
        if (m_sinceCut + 1 >= longest) {
            size_t stop = MarkerEnd(opens, i, m_open);
            if (!m_opens.empty()) stop = std::min(stop, MarkerEnd(closes, i, m_close));
            stop = std::min(stop, m_lower.size());
            m_work += stop - i;
            m_sinceCut += stop - i;
            for (; i < stop; ++i) m_kept.push_back(i);
            if (i == m_lower.size()) break;
        }
        Push(i);
        if (m_work >= nextCheck) {
            if (m_abort != nullptr && m_abort->load()) return false;
            nextCheck = m_work + kAbortCheckInterval;
        }
    }
    return true;
}

// Index of the last character of the next marker in the text that ends at or
// after index.
size_t CBlockRemover::MarkerEnd(CForwardSearch& search, size_t index, std::wstring_view marker) {
    const size_t at = search.Next(index + 1 - marker.size());
    return at == kNpos ? kNpos : at + marker.size() - 1;
}

bool CBlockRemover::KeptEndsWith(std::wstring_view marker) const {
    if (m_kept.size() < marker.size()) return false;
    const size_t from = m_kept.size() - marker.size();
    for (size_t k = marker.size(); k > 0; --k) {
        if (KeptChar(from + k - 1) != marker[k - 1]) return false;
    }
    return true;
}

void CBlockRemover::Push(size_t index) {
    m_kept.push_back(index);
    ++m_work;
    ++m_sinceCut;
    if (KeptEndsWith(m_open)) m_opens.push_back(m_kept.size() - m_open.size());
    // Only a closing marker that begins at or after the first opening one ends a block.
    if (!m_opens.empty() && m_opens.front() + m_close.size() <= m_kept.size() &&
        KeptEndsWith(m_close)) {
        CloseBlock();
    }
}

void CBlockRemover::CloseBlock() {
    size_t start = 0;
    uint32_t time = 0;
    if (FindEarliestCopy(start, time)) {
        Cut(start, time + 1);
        return;
    }
    // The first block of the text as it now stands: it goes, and its copies
    // further on go when they are read.
    const size_t first = m_opens.front();
    std::wstring reversed;
    reversed.reserve(m_kept.size() - first);
    for (size_t pos = m_kept.size(); pos > first; --pos) reversed += KeptChar(pos - 1);
    m_work += reversed.size();
    m_removed.Insert(reversed, m_time);
    ++m_time;
    Cut(first, m_time);
}

// Among the removed blocks that end where the kept text ends and start at or
// after its first opening marker, the one removed earliest while its copy here
// already stood as it is: the copy's start and that removal's time.
bool CBlockRemover::FindEarliestCopy(size_t& start, uint32_t& time) {
    const size_t first = m_opens.front();
    size_t pos = m_kept.size();
    size_t seam = m_seams.size();
    uint32_t best = kNever;
    uint32_t node = 0;
    while (pos > first) {
        const uint32_t child = m_removed.Child(node, KeptChar(pos - 1));
        if (child == 0) break;
        const CRemovedBlocks::Node& next = m_removed.At(child);
        if (pos - first < next.labelLength) break;
        // Every copy below starts at or before this one, so it is no older.
        const size_t copyStart = pos - next.labelLength;
        while (seam > 0 && m_seams[seam - 1].pos > copyStart) --seam;
        const uint32_t formed = seam < m_seams.size() ? m_seams[seam].time : 0;
        // A better copy below would need a block that went after it stood and
        // before the best found: stop when no block below can be one.
        if (formed >= best || next.maxTime < formed || next.minTime >= best) break;
        if (!MatchLabel(child, pos)) break;
        const uint32_t removedAt = m_removed.EarliestTime(child, formed);
        if (removedAt < best) {
            best = removedAt;
            start = pos;
        }
        node = child;
    }
    time = best;
    return best != kNever;
}

// Follows the edge into node backwards from pos, which leaves room for it.
bool CBlockRemover::MatchLabel(uint32_t node, size_t& pos) {
    const size_t length = m_removed.At(node).labelLength;
    m_work += length;
    for (size_t k = 0; k < length; ++k) {
        if (KeptChar(pos - 1 - k) != m_removed.LabelChar(node, k)) return false;
    }
    pos -= length;
    return true;
}

void CBlockRemover::Cut(size_t pos, uint32_t stamp) {
    m_kept.resize(pos);
    m_sinceCut = 0;
    while (!m_opens.empty() && m_opens.back() + m_open.size() > pos) m_opens.pop_back();
    while (!m_seams.empty() && m_seams.back().pos > pos) m_seams.pop_back();
    // The join keeps the stamp of an earlier removal at the same place when newer.
    if (!m_seams.empty() && m_seams.back().pos == pos) {
        stamp = std::max(stamp, m_seams.back().time);
        m_seams.pop_back();
    }
    while (!m_seams.empty() && m_seams.back().time <= stamp) m_seams.pop_back();
    m_seams.push_back({pos, stamp});
}

// Keeps only the characters at the given indices of the text and of its twin;
// with positions, follows them there too, from the joins met on the way.
void KeepOnly(std::wstring& text, std::wstring& lower, const std::vector<size_t>& kept,
              CSourcePositions* positions) {
    if (kept.size() == text.size()) return;
    std::wstring keptText;
    std::wstring keptLower;
    keptText.reserve(kept.size());
    keptLower.reserve(kept.size());
    std::vector<size_t> joins;
    size_t next = 0;
    for (size_t pos = 0; pos < kept.size(); ++pos) {
        const size_t index = kept[pos];
        keptText += text[index];
        keptLower += lower[index];
        if (index != next) joins.push_back(pos);
        next = index + 1;
    }
    text.swap(keptText);
    lower.swap(keptLower);
    if (positions != nullptr) positions->KeepOnly(kept, joins);
}

// The pass above holds when every block begins with an opening marker (the
// closing marker does not lie inside the opening one) and no opening marker can
// begin inside a closing one, where a copy removed earlier could take the
// characters of a closing marker read before it. Comment and script markers qualify.
bool MarkersAllowOnePass(std::wstring_view open, std::wstring_view close) {
    if (open.find(close) != kNpos) return false;
    for (size_t k = 1; k < close.size(); ++k) {
        const size_t length = std::min(close.size() - k, open.size());
        if (close.substr(k, length) == open.substr(0, length)) return false;
    }
    return true;
}

// Where the kept indices jump: the first of each stretch that does not follow
// the one before in the text.
std::vector<size_t> KeptJoins(const std::vector<size_t>& kept) {
    std::vector<size_t> joins;
    size_t next = 0;
    for (size_t pos = 0; pos < kept.size(); ++pos) {
        if (kept[pos] != next) joins.push_back(pos);
        next = kept[pos] + 1;
    }
    return joins;
}

// The literal removal, a pass over the text per distinct block.
bool RemoveBlocksRepeatedly(std::wstring& text, std::wstring& lower, std::wstring_view open,
                            std::wstring_view close, const std::atomic<bool>* abort,
                            CSourcePositions* positions) {
    // The indices of the kept characters, only when their positions are asked for.
    std::vector<size_t> kept;
    if (positions != nullptr) {
        kept.resize(text.size());
        std::iota(kept.begin(), kept.end(), size_t{0});
    }
    size_t from = 0;
    for (;;) {
        if (abort != nullptr && abort->load()) return false;
        const size_t start = lower.find(open, from);
        const size_t closeAt = start == kNpos ? kNpos : lower.find(close, start);
        if (closeAt == kNpos) {
            if (positions != nullptr)
                positions->KeepOnly(kept, KeptJoins(kept));
            return true;
        }
        const std::wstring stretch = lower.substr(start, closeAt + close.size() - start);
        // A stretch shorter than the opening marker may also occur before the block.
        const bool shortStretch = stretch.size() < open.size();
        size_t pos = shortStretch ? 0 : start;
        std::wstring keptText(text, 0, pos);
        std::wstring keptLower(lower, 0, pos);
        std::vector<size_t> keptIndices(kept.begin(), kept.begin() + (kept.empty() ? 0 : pos));
        const auto keep = [&](size_t begin, size_t end) {
            keptText.append(text, begin, end - begin);
            keptLower.append(lower, begin, end - begin);
            if (!kept.empty())
                keptIndices.insert(keptIndices.end(), kept.begin() + begin, kept.begin() + end);
        };
        for (size_t hit = lower.find(stretch, pos); hit != kNpos; hit = lower.find(stretch, pos)) {
            keep(pos, hit);
            pos = hit + stretch.size();
        }
        keep(pos, text.size());
        kept.swap(keptIndices);
        text.swap(keptText);
        lower.swap(keptLower);
        // A join may have formed an opening marker that starts just before the block.
        from = (shortStretch || start + 1 <= open.size()) ? 0 : start + 1 - open.size();
    }
}

}  // namespace

bool RemoveMarkedBlocks(std::wstring& text, std::wstring_view openMarker,
                        std::wstring_view closeMarker, const std::atomic<bool>* abort) {
    std::wstring lower = ToLowerCopy(text);
    return RemoveMarkedBlocks(text, lower, openMarker, closeMarker, abort);
}

bool RemoveMarkedBlocks(std::wstring& text, std::wstring& lowerText, std::wstring_view openMarker,
                        std::wstring_view closeMarker, const std::atomic<bool>* abort,
                        CSourcePositions* positions) {
    // An empty marker would make an empty stretch that never shrinks the text.
    if (openMarker.empty() || closeMarker.empty()) return true;
    const std::wstring open = ToLowerCopy(openMarker);
    const std::wstring close = ToLowerCopy(closeMarker);
    if (lowerText.find(open) == kNpos) return true;
    if (!MarkersAllowOnePass(open, close)) {
        return RemoveBlocksRepeatedly(text, lowerText, open, close, abort, positions);
    }
    CBlockRemover remover(lowerText, open, close, abort);
    if (!remover.Run()) return false;
    KeepOnly(text, lowerText, remover.Kept(), positions);
    return true;
}
