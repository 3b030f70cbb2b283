/*
 * Two page checks built on WalkPagesOnce, so a page text that several addresses share gives at
 * most one row. Both require a page of the page checks; they differ in whether a META charset was
 * stored and whether the header value holds "charset=".
 */
#include "reports/charset_checks.h"

#include "core/text_functions.h"
#include "html/page_title.h"
#include "reports/check_walk.h"
#include "reports/report_html.h"

namespace {

// A case-sensitive substring test: "charset=" with nothing after it still counts as a declaration.
bool HeaderNamesCharset(const CUrlRecord& r) {
    return r.m_contentType.find(L"charset=") != std::wstring::npos;
}

}  // namespace

CCheckTally WalkMissingCharsets(const CCheckInput& input, CRowOutput rows) {
    return WalkPagesOnce(
        input, rows,
        [](const CUrlRecord& r) {
            return r.m_charset.empty() && IsHtmlPage(r) && !HeaderNamesCharset(r);
        },
        [](const CUrlRecord& r) {
            return L"<td>" + HtmlEscape(ShownTitle(r.m_title)) + L"</td><td>" +
                   CrawledLink(r.m_uri) + L"</td></tr>\n";
        });
}

CCheckTally WalkCharsetConflicts(const CCheckInput& input, CRowOutput rows) {
    // Both values are stored in lower case; the META value is sought anywhere
    // in the header value.
    return WalkPagesOnce(
        input, rows,
        [](const CUrlRecord& r) {
            // Example: META utf-8 against the header text/html; charset=utf-8 is no conflict,
            // against text/html; charset=iso-8859-1 it is one.
            return !r.m_charset.empty() && IsHtmlPage(r) && HeaderNamesCharset(r) &&
                   r.m_contentType.find(r.m_charset) == std::wstring::npos;
        },
        [](const CUrlRecord& r) {
            return L"<td class=\"red\">" + HtmlEscape(r.m_charset) + L"</td><td class=\"red\">" +
                   HtmlEscape(r.m_contentType) + L"</td><td>" + CrawledLink(r.m_uri) +
                   L"</td></tr>\n";
        });
}
