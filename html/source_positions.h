#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CPageMasks;

// Where the characters of a scanned copy of a text stood in the text itself,
// through the blank shortening and block removals the copy went through. The
// scans search the copy; link values are read from the text as written.
class CSourcePositions {
public:
    // With spacing, marks closer than that together, in the copy and in the
    // text, are left out but the last, and the characters they covered are
    // found again by walking the copy and the text side by side: for a copy
    // only shortened, once SetTexts has named both, so that a page of short
    // runs keeps about a mark every spacing characters.
    explicit CSourcePositions(size_t spacing = 0) : m_spacing(spacing) {}

    // Names the copy and the text (masked by masks when given) a spaced
    // position list walks.
    void SetTexts(std::wstring_view copy, std::wstring_view source, const CPageMasks* masks);

    // From scanPos on, the copy's characters follow each other in the text
    // from sourcePos on; marks are given in increasing order of both.
    void Mark(size_t scanPos, size_t sourcePos);
    // Where the copy's character at scanPos stands in the text.
    size_t SourceOf(size_t scanPos) const;
    // The first of the copy's characters that stands at or after sourcePos in
    // the text.
    size_t ScanOf(size_t sourcePos) const;
    // Follows a removal that kept, in order, the copy's characters at these
    // indices; joins are the places in kept where an index does not follow the
    // one before (the first too, when it is not 0).
    void KeepOnly(const std::vector<size_t>& kept, const std::vector<size_t>& joins);
    // Follows cutting the copy's first begin characters off.
    void Cut(size_t begin);

    // The text as written behind the copy's [from, to): each stretch of the copy
    // read from the text, and of what lies between two stretches, the white
    // space a shortening dropped, not a removed block. With masks, the text is
    // the source with those stretches masked. Runs of blanks longer than
    // longestRun are cut to it.
    std::wstring Read(std::wstring_view source, size_t from, size_t to,
                      const CPageMasks* masks = nullptr,
                      size_t longestRun = std::wstring_view::npos) const;

private:
    // From scan on, the copy's characters stand at source + (position - scan).
    // A page runs to far fewer than 2 G characters.
    struct CMark {
        uint32_t scan;
        uint32_t source : 31;
        // Marks after this one were left out: its stretch is walked.
        uint32_t isLoose : 1;
    };
    static CMark MakeMark(size_t scan, size_t source) {
        return CMark{static_cast<uint32_t>(scan), static_cast<uint32_t>(source), 0};
    }
    // Whether the copy's [from, to) is the text behind it character for
    // character, as SetTexts named them.
    bool HoldsAsWritten(size_t from, size_t to) const;
    // Index of the mark that covers scanPos.
    size_t MarkIndex(size_t scanPos) const;
    // The index MarkIndex found last, where its next search begins: one
    // position list serves one reader at a time.
    mutable size_t m_lastMark = 0;

    class CReader;
    // The walk of a loose mark's stretch to the copy's scanPos, or to the
    // first of the copy's characters at or after the text's sourcePos.
    size_t WalkToScan(const CMark& mark, size_t scanPos) const;
    size_t WalkToSource(const CMark& mark, size_t sourcePos) const;

    std::vector<CMark> m_marks{CMark{0, 0, 0}};
    size_t m_spacing;
    std::wstring_view m_copy;
    std::wstring_view m_source;
    const CPageMasks* m_masks = nullptr;
};
