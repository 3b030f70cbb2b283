/*
 * Three head checks, each a WalkPagesOnce call with a test that picks which records are findings
 * and a builder that makes one table row per finding from the escaped value and a crawled link to
 * the page; the walk returns the tally and sends the rows to the given output.
 */
#include "reports/meta_checks.h"

#include "core/text_functions.h"
#include "html/page_title.h"
#include "reports/check_walk.h"
#include "reports/report_html.h"

CCheckTally WalkMetaRedirects(const CCheckInput& input, CRowOutput rows) {
    // External records too: only fetched internal pages carry the value anyway.
    return WalkPagesOnce(
        input, rows,
        [](const CUrlRecord& r) {
            // Unlike the other two checks, this one also needs a non-empty checksum, and it tests
            // the type with HasHtmlType instead of IsHtmlPage.
            return !r.m_metaRefresh.empty() && !r.m_checksum.empty() && HasHtmlType(r);
        },
        [](const CUrlRecord& r) {
            return L"<td>" + HtmlEscape(r.m_metaRefresh) + L"</td><td>" + CrawledLink(r.m_uri) +
                   L"</td></tr>\n";
        });
}

CCheckTally WalkDeprecatedKeywords(const CCheckInput& input, CRowOutput rows) {
    return WalkPagesOnce(
        input, rows, [](const CUrlRecord& r) { return !r.m_keywords.empty() && IsHtmlPage(r); },
        [](const CUrlRecord& r) {
            return L"<tr><td><span class=\"red\">" + HtmlEscape(r.m_keywords) +
                   L"</span></td><td>" + CrawledLink(r.m_uri) + L"</td></tr>\n";
        });
}

CCheckTally WalkJsonLdPages(const CCheckInput& input, CRowOutput rows) {
    return WalkPagesOnce(
        input, rows, [](const CUrlRecord& r) { return r.m_hasJsonLd && IsHtmlPage(r); },
        [](const CUrlRecord& r) {
            return L"<tr><td>" + HtmlEscape(ShownTitle(r.m_title)) + L"</td><td>" +
                   CrawledLink(r.m_uri) + L"</td></tr>\n";
        });
}
