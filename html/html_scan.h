#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "html/character_references.h"
#include "html/encoding_labels.h"
#include "html/marked_blocks.h"
#include "html/source_positions.h"
#include "html/start_tag.h"
#include "html/tag_ends.h"
#include "html/tag_walker.h"
#include "html/written_links.h"

// Text helpers of the HTML and CSS link scans and the page metadata reader. The
// scans are substring searches over a normalised copy of the page, not a parser.

// Normalises HTML text for the scans: line breaks and tabs become blanks, blanks
// around "=" and after "<" / before ">" go, runs of blanks shrink to one.
// With positions, notes where each character stood before.
void NormalizeHtmlText(std::wstring& text, CSourcePositions* positions = nullptr);

// The lighter normalisation of a style sheet: line breaks and tabs become
// blanks, runs of blanks shrink to one.
void NormalizeCssText(std::wstring& text, CSourcePositions* positions = nullptr);

// The text as written behind a scanned copy of it, where link values are read.
struct CValueSource {
    std::wstring_view text;
    const CSourcePositions* positions;
    // The stretches of the text the copy holds masked; none when null.
    const CPageMasks* masks = nullptr;
};

// The address a browser takes from a link value: control characters and blanks
// trimmed at both ends, tabs and line breaks dropped inside, all else kept.
std::wstring BrowserUrlValue(std::wstring value);

// The value at the start of the copy's text[from, end), read as
// ExtractAttributeValue reads it, but a quoted value is taken from the source
// as written, its references decoded when decodes, as BrowserUrlValue gives
// it: the copy's blank shortening must not change an address. Unquoted values
// hold no white space and are read from the copy.
std::wstring ReadLinkValue(std::wstring_view text, size_t from, size_t end,
                           std::wstring_view terminator, bool decodes, const CValueSource& source);

// The attribute value at the start of the text that follows the attribute's
// "=": the quoted text, trimmed, or an unquoted word; occurrences of the
// terminator (when not empty) end an unquoted word like a blank.
std::wstring ExtractAttributeValue(std::wstring_view text, std::wstring_view terminator);

// Decodes the character references of an attribute value as a browser does
// (html/character_references.h).
std::wstring DecodeCharacterReferences(std::wstring_view text);

// Decodes the character reference at the start of an attribute value's text,
// as DecodeCharacterReferences does; false when none starts there, or when it
// stands for two characters (a few mathematical names), which stay as written.
bool DecodeCharacterReference(std::wstring_view text, wchar_t& decoded, size_t& used);

// The form in which a link found on the page at pageUri joins the found links:
// trimmed, mailto: and ftp:// prefixes in lower case, web addresses
// canonicalised, others resolved against the page; empty when it is dropped
// (empty, "&#", data:, a blacklist entry, an address that cannot be formed, or
// one longer than a URL may be). A query the link gives is written as a
// browser writes it for a page read in queryEncoding.
std::wstring GateFoundLink(std::wstring_view pageUri, std::wstring_view link,
                           const std::vector<std::wstring>& blacklist,
                           WebEncoding queryEncoding = WebEncoding::kUtf8);

// Passes the links found on one page through the gate into its found-link
// list, each once, in the order first met. The set beside the list keeps a long
// list from being walked for every link, and a link met again skips the gate.
// Relative links are resolved against pageUri, the page's base. With written,
// every link is also kept there as found, and the encoding with them. Queries
// are written for a page read in queryEncoding.
class CFoundLinkList {
public:
    CFoundLinkList(std::vector<std::wstring>& links, std::wstring_view pageUri,
                   const std::vector<std::wstring>& blacklist, CWrittenLinks* written = nullptr,
                   WebEncoding queryEncoding = WebEncoding::kUtf8);

    // Gates the link as found and appends the result unless it is dropped or listed.
    void Add(const std::wstring& found);
    // Appends a link the gate has already made from a value with a path of
    // its own, its query not yet written in the page's encoding, unless it is
    // empty or listed.
    void AddGated(std::wstring link);
    // Until called again, the links added have their queries in UTF-8, as a
    // browser reads the url() values of style attributes whatever the page's
    // encoding; false gives the page's encoding back.
    void SetUtf8Queries(bool isUtf8) { m_isUtf8Override = isUtf8; }
    // A link was taken without its value being read: the written links are
    // incomplete.
    void MarkUnwritten() {
        if (m_written) m_written->m_isComplete = false;
    }
    std::wstring_view PageUri() const { return m_pageUri; }
    const std::vector<std::wstring>& Blacklist() const { return m_blacklist; }

private:
    // Hash and equality of the entries of m_links named by their index, so that
    // the set of listed links holds no second copy of them.
    struct ListedHash {
        const std::vector<std::wstring>* links;
        size_t operator()(size_t index) const;
    };
    struct ListedEqual {
        const std::vector<std::wstring>* links;
        bool operator()(size_t a, size_t b) const { return (*links)[a] == (*links)[b]; }
    };

    WebEncoding QueryEncoding() const {
        return m_isUtf8Override ? WebEncoding::kUtf8 : m_queryEncoding;
    }
    void Append(std::wstring link);

    std::vector<std::wstring>& m_links;
    std::wstring_view m_pageUri;
    const std::vector<std::wstring>& m_blacklist;
    CWrittenLinks* m_written;
    WebEncoding m_queryEncoding;
    bool m_isUtf8Override = false;
    std::unordered_set<size_t, ListedHash, ListedEqual> m_listed;
    // Values already gated. Many tags sharing one long stretch give as many
    // different long values, so only short values are kept, up to a total.
    std::unordered_set<std::wstring> m_seen;
    size_t m_seenRoom;
};

// Finds a pattern in a text from start positions that never decrease, reusing
// the last hit while it still lies ahead, so a whole scan stays one pass.
class CForwardSearch {
public:
    CForwardSearch(std::wstring_view text, std::wstring_view pattern)
        : m_text(text), m_pattern(pattern) {}

    // Index of the first occurrence at or after from; npos when there is none.
    size_t Next(size_t from);
    // The same, but npos unless that occurrence also ends at or before end.
    size_t NextBefore(size_t from, size_t end);

private:
    std::wstring_view m_text;
    std::wstring_view m_pattern;
    size_t m_hit = 0;
    bool m_searched = false;
};

// Whether the marker of an element kind ("<a", or "<" for every element)
// begins the start tag of that element itself, not of one whose name merely
// begins with the same letters (abbr, article and audio are no a).
bool IsMarkedElement(std::wstring_view lowerText, size_t at, std::wstring_view marker);

// Where the value of the tag's attribute begins, for the value readers: at its
// opening quote, or at its first character when unquoted; npos when the tag
// has no such attribute, or the attribute no "=" and value.
size_t AttributeValueAt(std::wstring_view lowerText, const CStartTag& tag,
                        std::wstring_view lowerName);

// Runs one element kind of a scan over a lower-cased text: for every start tag
// of the element the marker names ("<" for every element) up to the first tag
// end after it (as tagEnds, made for the same text, finds them) whose
// attribute of that name (read as a browser reads the tag's attributes; the
// attribute is given with its "=") has a value, calls onTag(tag start, index of
// the tag's ">", index of the value). A marker inside a tag met before is part
// of that tag, not an element. Markers inside the skipped stretches (in order)
// are passed over. Ends early, returning false, once abort is raised.
template <typename OnTag>
bool ScanTags(const std::atomic<bool>& abort, std::wstring_view lowerText, const CTagEnds& tagEnds,
              std::wstring_view marker, std::wstring_view attribute, OnTag&& onTag,
              const std::vector<CTagWalker::CStretch>& skipped = {}) {
    CTagEndSearch tagEnd(tagEnds);
    // Tags without the name cannot have the attribute, so most are not read.
    const std::wstring_view attributeName = attribute.substr(0, attribute.size() - 1);
    CForwardSearch name(lowerText, attributeName);
    CStartTag tag;
    size_t lastEnd = 0;
    auto skip = skipped.begin();
    for (size_t at = lowerText.find(marker); at != std::wstring_view::npos;
         at = lowerText.find(marker, at + marker.size())) {
        if (abort.load()) return false;
        while (skip != skipped.end() && skip->end <= at) ++skip;
        if (skip != skipped.end() && skip->begin <= at) {
            at = std::max(at, skip->end - std::min(skip->end, marker.size()));
            continue;
        }
        if (at < lastEnd || !StartsStartTag(lowerText, at)) continue;
        const size_t end = tagEnd.Next(at);
        // No tag end from here on: no later tag can be cut either.
        if (end == std::wstring_view::npos) break;
        lastEnd = end;
        if (!IsMarkedElement(lowerText, at, marker)) continue;
        if (name.NextBefore(at, end) == std::wstring_view::npos) continue;
        if (!ReadStartTag(lowerText.substr(0, end + 1), at, tag)) continue;
        const size_t valueAt = AttributeValueAt(lowerText, tag, attributeName);
        if (valueAt == std::wstring_view::npos) continue;
        onTag(at, end, valueAt);
    }
    return true;
}
