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
    // A page runs to far fewer than 4 G characters; a page of short runs
    // holds a mark every few characters.
    struct CMark {
        uint32_t scan;
        uint32_t source;
    };
    static CMark MakeMark(size_t scan, size_t source) {
        return CMark{static_cast<uint32_t>(scan), static_cast<uint32_t>(source)};
    }
    // Index of the mark that covers scanPos.
    size_t MarkIndex(size_t scanPos) const;

    std::vector<CMark> m_marks{CMark{0, 0}};
};
