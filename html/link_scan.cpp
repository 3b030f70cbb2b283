#include "html/link_scan.h"

#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text_functions.h"
#include "html/head_elements.h"
#include "html/html_scan.h"
#include "html/long_word_filter.h"
#include "html/text_stretches.h"
#include "platform/unicode.h"

namespace {

// The canonical href as a browser takes the address: a quoted one read from
// the page as written.
std::wstring CanonicalHref(std::wstring_view text, const CStartTag& tag,
                           const CValueSource& source) {
    const CTagAttribute* href = tag.Find(L"href");
    const size_t valueAt = AttributeValueAt(text, tag, L"href");
    const bool isQuoted = href != nullptr && href->value.data() != nullptr &&
                          valueAt != static_cast<size_t>(href->value.data() - text.data());
    if (!isQuoted)
        return StoredUrlValue(tag, L"href").value_or(L"");
    return ReadLinkValue(text, valueAt, tag.end, L"", true, source);
}

// The element scans of one page: its text copy, the lower-case twin the tags
// are searched in, the page as written behind them, and the found links they feed.
struct CHtmlScan {
    const std::atomic<bool>& abort;
    std::wstring_view text;
    std::wstring_view lower;
    CValueSource source;
    // Where the tags of the text end.
    const CTagEnds& tagEnds;
    CFoundLinkList& found;
    // Stretches of the text the scan passes over (script elements).
    const std::vector<CTagWalker::CStretch>& skipped;

    // Adds the attribute value of every tag of one kind; false when stopped.
    bool AddValues(std::wstring_view marker, std::wstring_view attribute,
                   bool skipScriptImages = false) {
        CLongWordFilter longWords(text, L"", true, found.PageUri(), found.Blacklist());
        size_t lastValueAt = std::wstring_view::npos;
        return ScanTags(
            abort, lower, tagEnds, marker, attribute,
            [&](size_t, size_t end, size_t valueAt) {
                // Tags that begin before one attribute share its value: it is read
                // once.
                if (valueAt == lastValueAt)
                    return;
                lastValueAt = valueAt;
                AddJudged(longWords, found, text, valueAt, end, L"", source, skipScriptImages);
            },
            skipped);
    }

    // The link elements; the last canonical one overwrites canonical.
    bool AddLinkElements(std::optional<std::wstring>& canonical) {
        CStartTag tag;
        CLongWordFilter longWords(text, L"", true, found.PageUri(), found.Blacklist());
        size_t canonicalAt = std::wstring_view::npos;
        size_t lastValueAt = std::wstring_view::npos;
        // The scan meets only link elements, none inside an earlier tag.
        const bool isDone = ScanTags(
            abort, lower, tagEnds, L"<link", L"href=", [&](size_t at, size_t end, size_t valueAt) {
                // Only the last canonical link counts: its value is read
                // once, after the scan.
                if (ReadStartTag(text, at, tag) && IsCanonicalLink(tag))
                    canonicalAt = at;
                if (valueAt == lastValueAt)
                    return;
                lastValueAt = valueAt;
                AddJudged(longWords, found, text, valueAt, end, L"", source);
            });
        if (canonicalAt != std::wstring_view::npos && ReadStartTag(text, canonicalAt, tag) &&
            tag.Find(L"href") != nullptr) {
            // One longer than a URL may be is no address: the page names none.
            std::wstring href = CanonicalHref(text, tag, source);
            if (FitsUrlLength(href))
                canonical = std::move(href);
        }
        return isDone;
    }

    // One url() per style attribute, taken as written like every url() value.
    bool AddStyleUrls() {
        CForwardSearch url(lower, L"url(");
        CLongWordFilter longWords(text, L")", false, found.PageUri(), found.Blacklist());
        size_t lastFrom = std::wstring_view::npos;
        // Browsers read a style attribute's addresses as UTF-8 on any page.
        found.SetUtf8Queries(true);
        const bool isDone = ScanTags(
            abort, lower, tagEnds, L"<", L"style=",
            [&](size_t, size_t end, size_t valueAt) {
                const size_t at = url.NextBefore(valueAt, end);
                if (at == std::wstring_view::npos || at + 4 == lastFrom)
                    return;
                const size_t from = at + 4;
                lastFrom = from;
                AddJudged(longWords, found, text, from, end, L")", source);
            },
            skipped);
        found.SetUtf8Queries(false);
        return isDone;
    }
};

// The copy keeps where its characters stood at most every so many characters;
// a value read walks from there.
constexpr size_t kMarkSpacing = 64;

// The one copy of the page the element scans search: the stretches that are
// no markup masked, normalised, with its lower-case twin and where its tags
// end. Values are read from the page as written, through the positions its
// normalisation left: the blank shortening must not change an address. The
// script-blind scans pass over the script elements, which the copy keeps for
// the script-seeing ones.
struct CScanCopy {
    CScanCopy(std::wstring_view page, const CTextStretches& stretches)
        : text(MaskStretches(page, stretches.text)),
          masks(page, stretches.text),
          positions(kMarkSpacing) {
        NormalizeHtmlText(text, &positions);
        positions.SetTexts(text, page, &masks);
        lower = ToLowerCopy(text);
        tagEnds.emplace(lower);
        scripts.reserve(stretches.scripts.size());
        for (const CTagWalker::CStretch& script : stretches.scripts) {
            scripts.push_back({positions.ScanOf(masks.MaskedOf(script.begin)),
                               positions.ScanOf(masks.MaskedOf(script.end))});
        }
    }
    CScanCopy(const CScanCopy&) = delete;
    CScanCopy& operator=(const CScanCopy&) = delete;
    CValueSource Source() const { return {masks.Page(), &positions, &masks}; }

    std::wstring text;
    CPageMasks masks;
    std::wstring lower;
    CSourcePositions positions;
    std::optional<CTagEnds> tagEnds;
    std::vector<CTagWalker::CStretch> scripts;
};

// The href of the first base element that has one, outside scripts, as a
// browser meets it.
std::optional<std::wstring> ReadBaseHref(const std::atomic<bool>& abort, const CScanCopy& copy) {
    std::optional<std::wstring> href;
    ScanTags(
        abort, copy.lower, *copy.tagEnds, L"<base", L"href=",
        [&](size_t, size_t end, size_t valueAt) {
            if (!href)
                href = ReadLinkValue(copy.text, valueAt, end, L"", true, copy.Source());
        },
        copy.scripts);
    return href;
}

// The next "url(" at or after from, in any letter case. A style sheet has no
// other use for a lower-case copy, which would take as much as its text.
size_t FindUrlOpening(std::wstring_view text, size_t from) {
    for (size_t paren = text.find(L'(', from + 3); paren != std::wstring_view::npos;
         paren = text.find(L'(', paren + 1)) {
        if (StartsWithNoCase(text.substr(paren - 3), L"url("))
            return paren - 3;
    }
    return std::wstring_view::npos;
}

constexpr size_t kNpos = std::wstring_view::npos;

// Trims white space at both ends of a text and of its lower-cased twin alike.
void TrimTwins(std::wstring& text, std::wstring& lower, CSourcePositions& positions) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsTrimSpace(text[begin]))
        ++begin;
    while (end > begin && IsTrimSpace(text[end - 1]))
        --end;
    text = text.substr(begin, end - begin);
    lower = lower.substr(begin, end - begin);
    positions.Cut(begin);
}

// The url() values of the head, taken as written like those of a style sheet.
void AddHeadUrls(std::wstring_view head, std::wstring_view lower, const CValueSource& source,
                 std::wstring_view linkBase, const CLinkScanOptions& options,
                 std::vector<std::wstring>& links) {
    CFoundLinkList found(links, linkBase, options.blacklist, options.written, options.encoding);
    CForwardSearch closing(head, L")");
    CLongWordFilter longWords(head, L")", false, found.PageUri(), found.Blacklist());
    for (size_t at = lower.find(L"url("); at != kNpos; at = lower.find(L"url(", at + 4)) {
        if (options.abort.load())
            return;
        const size_t end = closing.Next(at);
        if (end == kNpos)
            return;
        const size_t from = at + 4;
        AddJudged(longWords, found, head, from, end, L")", source);
    }
}

// Index of the lower-case tag pattern ("<head>", "</head>") in the text at or
// after from, ignoring the text's letter case, without copying the whole page;
// npos when absent. No character lowers to "<", so only the text's "<" are tried.
size_t FindLowerPattern(std::wstring_view text, std::wstring_view lowerPattern, size_t from = 0) {
    for (size_t i = text.find(L'<', from); i != kNpos && text.size() - i >= lowerPattern.size();
         i = text.find(L'<', i + 1)) {
        size_t k = 1;
        while (k < lowerPattern.size() && ToLowerChar(text[i + k]) == lowerPattern[k])
            ++k;
        if (k == lowerPattern.size())
            return i;
    }
    return kNpos;
}

}  // namespace

CHtmlLinkFacts ExtractHtmlLinks(std::wstring_view pageText, std::wstring_view pageUri,
                                const CLinkScanOptions& options, std::vector<std::wstring>& links) {
    CHtmlLinkFacts facts;
    // Comments, the text of title, textarea, style and the like, and all
    // after plaintext hold no links; a stop raised meanwhile ends the scan
    // (the fetch is thrown away anyway).
    CTextStretches stretches;
    if (!FindTextStretches(pageText, options.abort, stretches))
        return facts;
    const CScanCopy copy(pageText, stretches);
    if (HoldsJsonLdScript(copy.text, copy.lower))
        facts.hasJsonLd = true;

    // Relative links resolve against the base element's address, itself
    // resolved against the page's; one that cannot be resolved is ignored.
    facts.baseHref = ReadBaseHref(options.abort, copy);
    if (facts.baseHref)
        // Chromium reads the base element's address as UTF-8 on any page.
        facts.linkBase = CombineUrl(pageUri, *facts.baseHref);
    if (options.written)
        options.written->m_baseHref = facts.baseHref;

    const std::wstring_view base = facts.linkBase.empty() ? pageUri : facts.linkBase;
    CFoundLinkList found(links, base, options.blacklist, options.written, options.encoding);
    const std::vector<CTagWalker::CStretch> none;
    CHtmlScan withScripts{options.abort, copy.text, copy.lower, copy.Source(),
                          *copy.tagEnds, found,     none};
    if (!withScripts.AddLinkElements(facts.canonical) ||
        !withScripts.AddValues(L"<script", L"src="))
        return facts;

    // Links in script blocks count only for the two kinds above.
    CHtmlScan scan{options.abort, copy.text, copy.lower,  copy.Source(),
                   *copy.tagEnds, found,     copy.scripts};
    if (!scan.AddValues(L"<a", L"href=") || !scan.AddValues(L"<img", L"src=", true) ||
        !scan.AddValues(L"<iframe", L"src=") || !scan.AddStyleUrls() ||
        !scan.AddValues(L"<embed", L"data=") || !scan.AddValues(L"<object", L"data=")) {
        return facts;
    }
    scan.AddValues(L"<source", L"src=");
    return facts;
}

void ExtractCssLinks(std::wstring_view cssText, std::wstring_view pageUri,
                     const CLinkScanOptions& options, std::vector<std::wstring>& links) {
    std::wstring text(cssText);
    CSourcePositions positions;
    const CValueSource source{cssText, &positions};
    NormalizeCssText(text, &positions);

    // A style sheet's addresses are read in its own encoding, as browsers read them.
    CFoundLinkList found(links, pageUri, options.blacklist, options.written, options.encoding);
    CForwardSearch closing(text, L")");
    CLongWordFilter longWords(text, L")", false, found.PageUri(), found.Blacklist());
    for (size_t at = FindUrlOpening(text, 0); at != std::wstring::npos;
         at = FindUrlOpening(text, at + 4)) {
        if (options.abort.load())
            return;
        const size_t end = closing.Next(at);
        if (end == std::wstring::npos)
            return;
        const size_t from = at + 4;
        AddJudged(longWords, found, text, from, end, L")", source);
    }
}

// The link scans read the head so; the page's facts are read from the head as
// a browser bounds it.
void ExtractHeadUrls(std::wstring_view pageText, std::wstring_view linkBase,
                     const CLinkScanOptions& options, std::vector<std::wstring>& links) {
    const size_t open = FindLowerPattern(pageText, L"<head>");
    if (open == kNpos)
        return;
    const size_t close = FindLowerPattern(pageText, L"</head>", open);
    if (close == kNpos)
        return;
    const std::wstring_view written = pageText.substr(open + 6, close - open - 6);
    std::wstring head(written);
    CSourcePositions positions;
    NormalizeHtmlText(head, &positions);
    std::wstring lower = ToLowerCopy(head);
    // A stop raised meanwhile ends the reading; the fetch is thrown away anyway.
    if (!RemoveMarkedBlocks(head, lower, L"<script", L"</script>", &options.abort, &positions))
        return;
    TrimTwins(head, lower, positions);
    if (head.empty())
        return;
    if (!RemoveMarkedBlocks(head, lower, L"<!--", L"-->", &options.abort, &positions))
        return;
    AddHeadUrls(head, lower, CValueSource{written, &positions}, linkBase, options, links);
}

void AddWrittenLinks(const CWrittenLinks& written, std::wstring_view linkBase,
                     const CLinkScanOptions& options, std::vector<std::wstring>& links) {
    CFoundLinkList found(links, linkBase, options.blacklist, nullptr, written.m_encoding);
    written.ForEach([&](const std::wstring& value, bool hasUtf8Query) {
        if (options.abort.load())
            return false;
        found.SetUtf8Queries(hasUtf8Query);
        found.Add(value);
        return true;
    });
}
