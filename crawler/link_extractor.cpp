#include "crawler/fetch_slot.h"

#include <atomic>
#include <optional>
#include <string>
#include <string_view>

#include "core/app_state.h"
#include "core/text_functions.h"
#include "crawler/head_elements.h"
#include "crawler/html_scan.h"
#include "crawler/long_word_filter.h"
#include "platform/unicode.h"

namespace {

// An attribute value as the browser sees it: read from the tag, its character
// references decoded.
std::wstring HtmlAttributeValue(std::wstring_view text, size_t from, size_t end) {
    return DecodeCharacterReferences(ExtractAttributeValue(text.substr(from, end - from), L""));
}

// The element scans of one page: its text copy, the lower-case twin the tags
// are searched in, and the found links they feed.
struct CHtmlScan {
    const std::atomic<bool>& abort;
    std::wstring_view text;
    std::wstring_view lower;
    // Where the tags of the text end; made again whenever the text changes.
    const CTagEnds* tagEnds;
    CFoundLinkList& found;

    // Adds the attribute value of every tag of one kind; false when stopped.
    bool AddValues(std::wstring_view marker, std::wstring_view attribute,
                   bool skipScriptImages = false) {
        CLongWordFilter longWords(text, L"", true, found.PageUri(), found.Blacklist());
        size_t lastValueAt = std::wstring_view::npos;
        return ScanTags(abort, lower, *tagEnds, marker, attribute,
                        [&](size_t, size_t end, size_t valueAt) {
                            // Tags that begin before one attribute share its value: it is read
                            // once.
                            if (valueAt == lastValueAt)
                                return;
                            lastValueAt = valueAt;
                            AddJudged(longWords, found, text, valueAt, end, L"", skipScriptImages);
                        });
    }

    // The link elements; the last canonical one overwrites canonical.
    bool AddLinkElements(std::wstring& canonical) {
        CStartTag tag;
        CLongWordFilter longWords(text, L"", true, found.PageUri(), found.Blacklist());
        size_t canonicalAt = std::wstring_view::npos;
        size_t lastValueAt = std::wstring_view::npos;
        // The scan meets only link elements, none inside an earlier tag.
        const bool isDone = ScanTags(
            abort, lower, *tagEnds, L"<link", L"href=", [&](size_t at, size_t end, size_t valueAt) {
                // Only the last canonical link counts: its value is read once, after the scan.
                if (ReadStartTag(text, at, tag) && IsCanonicalLink(tag))
                    canonicalAt = at;
                if (valueAt == lastValueAt)
                    return;
                lastValueAt = valueAt;
                AddJudged(longWords, found, text, valueAt, end, L"");
            });
        if (canonicalAt != std::wstring_view::npos && ReadStartTag(text, canonicalAt, tag)) {
            canonical = StoredAttributeValue(tag, L"href").value_or(canonical);
        }
        return isDone;
    }

    // One url() per style attribute, taken as written like every url() value.
    bool AddStyleUrls() {
        CForwardSearch url(lower, L"url(");
        CLongWordFilter longWords(text, L")", false, found.PageUri(), found.Blacklist());
        size_t lastFrom = std::wstring_view::npos;
        return ScanTags(abort, lower, *tagEnds, L"<", L"style=",
                        [&](size_t, size_t end, size_t valueAt) {
                            const size_t at = url.NextBefore(valueAt, end);
                            if (at == std::wstring_view::npos || at + 4 == lastFrom)
                                return;
                            const size_t from = at + 4;
                            lastFrom = from;
                            AddJudged(longWords, found, text, from, end, L")");
                        });
    }
};

// The href of the first base element that has one, as a browser meets it:
// not inside a comment (gone already) nor a script. Pages seldom have one, so
// the copy without scripts is made only when one may be there.
std::optional<std::wstring> ReadBaseHref(const std::atomic<bool>& abort, const std::wstring& text,
                                         const std::wstring& lower) {
    if (lower.find(L"<base") == std::wstring::npos) return std::nullopt;
    std::wstring scriptless = text;
    std::wstring scriptlessLower = lower;
    if (!RemoveMarkedBlocks(scriptless, scriptlessLower, L"<script", L"</script>", &abort)) {
        return std::nullopt;
    }
    const CTagEnds tagEnds(scriptlessLower);
    std::optional<std::wstring> href;
    ScanTags(abort, scriptlessLower, tagEnds, L"<base", L"href=",
             [&](size_t, size_t end, size_t valueAt) {
                 if (!href) href = HtmlAttributeValue(scriptless, valueAt, end);
             });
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

}  // namespace

void CFetchSlot::ExtractHtmlLinks() {
    std::wstring text = m_pageText;
    NormalizeHtmlText(text);
    std::wstring lower = ToLowerCopy(text);
    // A stop raised meanwhile ends the scan; the fetch is thrown away anyway.
    if (!RemoveMarkedBlocks(text, lower, L"<!--", L"-->", &m_abort)) return;
    if (HoldsJsonLdScript(text, lower)) m_hasJsonLd = true;

    // Relative links resolve against the base element's address, itself
    // resolved against the page's; one that cannot be resolved is ignored.
    const std::optional<std::wstring> baseHref = ReadBaseHref(m_abort, text, lower);
    m_linkBase = baseHref ? CombineUrl(m_uri, *baseHref) : std::wstring();
    if (m_writtenLinks) m_writtenLinks->m_baseHref = baseHref;

    CFoundLinkList found(m_links, LinkBase(), g_appState.m_project.m_blacklist,
                         m_writtenLinks.get());
    std::optional<CTagEnds> tagEnds(std::in_place, lower);
    CHtmlScan scan{m_abort, text, lower, &*tagEnds, found};
    if (!scan.AddLinkElements(m_canonical) || !scan.AddValues(L"<script", L"src=")) return;

    // Links in script blocks count only for the two kinds above.
    if (!RemoveMarkedBlocks(text, lower, L"<script", L"</script>", &m_abort)) return;
    scan.text = text;
    scan.lower = lower;
    tagEnds.emplace(lower);

    if (!scan.AddValues(L"<a", L"href=") || !scan.AddValues(L"<img", L"src=", true) ||
        !scan.AddValues(L"<iframe", L"src=") || !scan.AddStyleUrls() ||
        !scan.AddValues(L"<embed", L"data=") || !scan.AddValues(L"<object", L"data=")) {
        return;
    }
    scan.AddValues(L"<source", L"src=");
}

void CFetchSlot::ExtractCssLinks() {
    std::wstring text = m_pageText;
    NormalizeCssText(text);

    CFoundLinkList found(m_links, m_uri, g_appState.m_project.m_blacklist, m_writtenLinks.get());
    CForwardSearch closing(text, L")");
    CLongWordFilter longWords(text, L")", false, found.PageUri(), found.Blacklist());
    for (size_t at = FindUrlOpening(text, 0); at != std::wstring::npos;
         at = FindUrlOpening(text, at + 4)) {
        if (m_abort.load())
            return;
        const size_t end = closing.Next(at);
        if (end == std::wstring::npos)
            return;
        const size_t from = at + 4;
        AddJudged(longWords, found, text, from, end, L")");
    }
}

void CFetchSlot::AddWrittenLinks(const CWrittenLinks& written) {
    m_linkBase = written.m_baseHref ? CombineUrl(m_uri, *written.m_baseHref) : std::wstring();
    if (written.m_hasJsonLd) m_hasJsonLd = true;
    m_canonical = written.m_canonical;
    CFoundLinkList found(m_links, LinkBase(), g_appState.m_project.m_blacklist);
    written.ForEach([&](const std::wstring& value) {
        if (m_abort.load()) return false;
        found.Add(value);
        return true;
    });
}

void CFetchSlot::AddFoundLink(const std::wstring& link) {
    const std::wstring value = GateFoundLink(m_uri, link, g_appState.m_project.m_blacklist);
    if (!value.empty())
        AddUnique(m_links, value);
}
