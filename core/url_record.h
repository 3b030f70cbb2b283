#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CAnchorTargets;

// One crawled URL; the records form one list sorted by URL.
struct CUrlRecord {
    std::wstring m_uri;
    CUrlRecord* m_next = nullptr;
    bool m_done = false;
    bool m_dispatched = false;
    bool m_external = false;
    int64_t m_size = 0;
    std::wstring m_contentType;
    std::wstring m_checksum;
    int m_statusCode = 0;
    std::wstring m_statusText;
    int m_errorCount = 0;
    std::wstring m_title;
    std::wstring m_charset;
    std::vector<std::wstring> m_anchors;
    int m_depth = 0;
    std::wstring m_description;
    std::wstring m_keywords;
    bool m_hasJsonLd = false;
    std::wstring m_metaRefresh;
    std::wstring m_metaRobots;
    std::wstring m_canonical;
    std::wstring m_pageLanguage;
    std::vector<std::wstring> m_referrers;
    std::vector<std::wstring> m_links;
    std::wstring m_pageText;
    int m_id = 0;
    std::vector<uint32_t> m_linksIn;
    std::vector<uint32_t> m_linksOut;

    // Compact forms the crawler keeps during a crawl instead of the URL lists and
    // the page text above, so that large sites fit in memory; the post-crawl
    // pass reads both forms. A referring or linked page is its own record.
    std::vector<CUrlRecord*> m_referrerRecords;
    // Fragment (with its "#") and the page that referenced it.
    std::vector<std::pair<std::wstring, CUrlRecord*>> m_anchorRefs;
    // Found links in page order; a null entry stands for the next entry of
    // m_unresolvedLinks (a link that matched no record's URL when it was found).
    std::vector<CUrlRecord*> m_linkRecords;
    std::vector<std::wstring> m_unresolvedLinks;
    // What the page offers to fragment references, collected by the worker
    // from the page text, which is then no longer kept.
    std::shared_ptr<const CAnchorTargets> m_anchorTargets;
};
