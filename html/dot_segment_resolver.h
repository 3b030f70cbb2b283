#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "html/value_units.h"
#include "html/word_segments.h"

// Gives the found-link gate's result for long values that end together at the
// end of one word, without reading each to its end: their paths' dot segments
// are matched once per word, so a value becomes a short link of what precedes
// its path (a scheme, a host), its ".." segments that pop the page's folder, its
// unmatched segments and its query, which resolves exactly as the value does.
// Values start at positions that never decrease.
class CDotSegmentResolver {
public:
    CDotSegmentResolver(std::wstring_view text, bool decodesReferences, std::wstring_view pageUri,
                        const std::vector<std::wstring>& blacklist);

    // For the unquoted word text[start, end): true with the gate's result in
    // link (empty when it is dropped) and whether the value names a script
    // image (".php?" or ".aspx?"); false when the value is to be read whole
    // (a link the gate keeps as written, or a scheme that names no path, of at
    // most a URL's length).
    bool Resolve(size_t start, size_t end, std::wstring& link, bool& isScriptImage);
    // Whether the last Resolve gave the link of the value before it, as
    // LastLink, and left link as it was.
    bool IsRepeat() const { return m_isRepeat; }
    const std::wstring& LastLink() const { return m_lastLink; }

private:
    // How the page's links are read: web and file addresses take "\\" as a
    // separator and resolve "scheme:path" of their own scheme as relative.
    enum class PageKind : uint8_t { kWeb, kFile, kOther };
    // What a value is: a path of the page's folder (relative), one from a root
    // (absolute), or no path at all, after a prefix (scheme, host); dropped; or
    // opaque, of a scheme that names no path ("tel:"), resolved as written.
    enum class PathKind : uint8_t { kRelative, kAbsolute, kNone, kDropped, kOpaque };
    struct Shape {
        PathKind path = PathKind::kNone;
        std::wstring prefix;
        const CWordSegments* cut = nullptr;  // the cut the path is read in
        size_t first = 0;                    // the segment the path starts in
        size_t cleanStart = 0;               // where in it, in the clean text
    };
    // The value's path reduced to its effect: the ".." that pop the page's
    // folder, its first piece and whether it stays (the later segments that
    // stay are the cut's), and whether it ends in a dot segment.
    struct Reduced {
        size_t pops = 0;
        std::wstring_view first;
        bool keepsFirst = false;
        bool endsInDot = false;
    };

    void ReadPage();
    void ReadWord(size_t start, size_t end);
    // The cut of the word for a page or scheme kind, made when first asked for.
    CWordSegments& CutFor(PageKind kind);
    bool FindCleanStart(size_t start, size_t& cleanStart);
    bool IsBlocked(size_t start);
    bool StartsWithUnits(size_t start, std::wstring_view prefix) const;
    bool FindShape(size_t start, size_t cleanStart, Shape& shape);
    bool ShapeWithScheme(size_t start, size_t cleanStart, size_t colon, Shape& shape);
    void ShapeAfterSeparator(size_t segment, PageKind kind, Shape& shape) const;
    void ShapeOfWebHost(size_t segment, Shape& shape) const;
    bool AppendHost(size_t from, size_t to, Shape& shape) const;
    void SetAbsolutePath(size_t first, Shape& shape) const;
    Reduced Reduce(const Shape& shape) const;
    uint64_t QueryLength(size_t from);
    bool IsTooLong(const Shape& shape, const Reduced& reduced);
    // What decides a value's short link, so that values alike reuse the last
    // link without building theirs.
    struct ShortKey {
        const CWordSegments* cut = nullptr;
        PathKind path = PathKind::kNone;
        size_t pops = 0;
        size_t firstAt = 0;  // clean index of the first piece, npos when it goes
        size_t tail = 0;     // the first later segment that stays
        bool endsInDot = false;
        size_t query = 0;
        bool operator==(const ShortKey&) const = default;
    };
    ShortKey KeyOf(const Shape& shape, const Reduced& reduced) const;
    std::wstring BuildShortLink(const Shape& shape, const Reduced& reduced) const;
    std::wstring_view CleanPart(size_t from, size_t to) const {
        return m_clean.substr(from, to - from);
    }

    std::wstring_view m_text;
    bool m_decodesReferences;
    std::wstring m_pageUri;
    // Lower case, and only when "scheme:path" on the page reads as relative.
    std::wstring_view m_pageScheme;
    PageKind m_pageKind = PageKind::kOther;
    bool m_isUsable;
    size_t m_popsThatCount;
    std::vector<CValueUnitSearch> m_dropSearches;
    CValueUnitSearch m_phpSearch;
    CValueUnitSearch m_aspxSearch;
    // The word: its start and end, and its clean text (decoded, without line
    // breaks and tabs, trimmed at the end), a copy only when it differs.
    size_t m_wordStart = 0;
    size_t m_wordEnd = std::wstring_view::npos;
    size_t m_trimmedEnd = 0;
    std::wstring_view m_clean;
    std::wstring m_cleanCopy;
    CWordSegments m_webCut{true};
    CWordSegments m_otherCut{false};
    // Walk through the word: the unit at or before the last value's start with
    // its clean index.
    size_t m_unitPos = 0;
    size_t m_unitClean = 0;
    // The escaped length of the query read last, from its clean index.
    size_t m_queryFrom = std::wstring_view::npos;
    uint64_t m_queryLength = 0;
    bool m_hasLast = false;
    bool m_isRepeat = false;
    ShortKey m_lastKey;
    std::wstring m_lastPrefix;
    std::wstring m_lastLink;
};
