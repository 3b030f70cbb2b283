// The fetch slot's page: the page readers run on its text, their results kept
// in the slot until the controller copies them into the URL record.
#include "crawler/fetch_slot.h"

#include <utility>

#include "core/app_state.h"
#include "core/text_functions.h"
#include "html/html_scan.h"
#include "html/link_scan.h"
#include "html/page_facts.h"
#include "html/written_links.h"

namespace {

// The scans' settings for the slot's page: the stop flag, the project's
// blacklist, and the list its values as written go to.
CLinkScanOptions ScanOptions(const CFetchSlot& slot, CWrittenLinks* written) {
    return CLinkScanOptions{slot.m_abort, g_appState.m_project.m_blacklist, written,
                            slot.m_pageEncoding};
}

template <typename T>
void KeepFound(std::optional<T>& found, T& kept) {
    if (found)
        kept = std::move(*found);
}

}  // namespace

void CFetchSlot::ExtractHtmlLinks() {
    CHtmlLinkFacts facts =
        ::ExtractHtmlLinks(m_pageText, m_uri, ScanOptions(*this, m_writtenLinks.get()), m_links);
    m_linkBase = std::move(facts.linkBase);
    if (facts.hasJsonLd)
        m_hasJsonLd = true;
    KeepFound(facts.canonical, m_canonical);
}

void CFetchSlot::ExtractCssLinks() {
    ::ExtractCssLinks(m_pageText, m_uri, ScanOptions(*this, m_writtenLinks.get()), m_links);
}

void CFetchSlot::AddWrittenLinks(const CWrittenLinks& written) {
    m_linkBase = written.m_baseHref ? CombineUrl(m_uri, *written.m_baseHref) : std::wstring();
    if (written.m_hasJsonLd)
        m_hasJsonLd = true;
    m_canonical = written.m_canonical;
    ::AddWrittenLinks(written, LinkBase(), ScanOptions(*this, nullptr), m_links);
}

void CFetchSlot::AddFoundLink(const std::wstring& link) {
    // A Location header is read as UTF-8 whatever the page's encoding.
    const std::wstring value = GateFoundLink(m_uri, link, g_appState.m_project.m_blacklist);
    if (!value.empty())
        AddUnique(m_links, value);
}

void CFetchSlot::ParsePageMetadata(bool newContent) {
    CPageFacts facts;
    const bool isRead = ReadPageFacts(m_pageText, m_abort, facts);
    KeepFound(facts.language, m_pageLanguage);
    KeepFound(facts.title, m_title);
    KeepFound(facts.canonical, m_canonical);
    KeepFound(facts.charset, m_charset);
    KeepFound(facts.description, m_description);
    KeepFound(facts.keywords, m_keywords);
    KeepFound(facts.metaRobots, m_metaRobots);
    KeepFound(facts.metaRefresh, m_metaRefresh);
    if (facts.hasJsonLd)
        m_hasJsonLd = true;
    if (isRead && newContent)
        ExtractHeadUrls(m_pageText, LinkBase(), ScanOptions(*this, m_writtenLinks.get()), m_links);
}
