/*
 * Walks the records for the four title and description checks, each through WalkPagesOnce with a
 * predicate that picks the page and a builder for its row. Only records that IsHtmlPage accepts
 * count. The length checks read their limit from the project once, before the walk.
 */
#include "reports/title_description_checks.h"

#include "core/text_functions.h"
#include "html/page_title.h"
#include "platform/unicode.h"
#include "reports/check_walk.h"
#include "reports/report_html.h"

namespace {

// Compared as signed numbers: a negative limit makes every text long. A
// character takes one or two code units, so most texts need no counting.
bool IsLonger(std::wstring_view text, int limit) {
    // Tries the cheap bounds first. With a limit of 60, a text of 70 code units is long at once,
    // and one of 25 (twice that is 50) is short at once. Only sizes 31 to 60 reach the Utf16Length
    // count.
    const auto characters = static_cast<long long>(text.size());
    if (characters > limit) return true;
    if (2 * characters <= limit) return false;
    return static_cast<long long>(Utf16Length(text)) > limit;
}

// The length, the text and the address.
std::wstring LongTextRow(std::wstring_view text, const CUrlRecord& r) {
    // The first column shows Utf16Length of the text, the same measure the length test compares,
    // and the text is escaped before it goes into the cell.
    return L"<tr><td class=\"longred\">" + std::to_wstring(Utf16Length(text)) + L"</td><td>" +
           HtmlEscape(text) + L"</td><td>" + CrawledLink(r.m_uri) + L"</td></tr>\n";
}

}  // namespace

CCheckTally WalkMissingTitles(const CCheckInput& input, CRowOutput rows) {
    return WalkPagesOnce(
        input, rows,
        [](const CUrlRecord& r) { return CShownTitle(r.m_title).View().empty() && IsHtmlPage(r); },
        [](const CUrlRecord& r) { return L"<tr><td>" + CrawledLink(r.m_uri) + L"</td></tr>\n"; });
}

CCheckTally WalkLongTitles(const CCheckInput& input, CRowOutput rows) {
    const int limit = input.m_state.m_project.m_maxTitle;
    return WalkPagesOnce(
        input, rows,
        [limit](const CUrlRecord& r) {
            return IsLonger(CShownTitle(r.m_title).View(), limit) && IsHtmlPage(r);
        },
        [](const CUrlRecord& r) { return LongTextRow(ShownTitle(r.m_title), r); });
}

CCheckTally WalkMissingDescriptions(const CCheckInput& input, CRowOutput rows) {
    return WalkPagesOnce(
        input, rows, [](const CUrlRecord& r) { return r.m_description.empty() && IsHtmlPage(r); },
        [](const CUrlRecord& r) {
            return L"<td>" + HtmlEscape(ShownTitle(r.m_title)) + L"</td><td>" + CrawledLink(r.m_uri) +
                   L"</td></tr>\n";
        });
}

CCheckTally WalkLongDescriptions(const CCheckInput& input, CRowOutput rows) {
    const int limit = input.m_state.m_project.m_maxDesc;
    return WalkPagesOnce(
        input, rows,
        [limit](const CUrlRecord& r) { return IsLonger(r.m_description, limit) && IsHtmlPage(r); },
        [](const CUrlRecord& r) { return LongTextRow(r.m_description, r); });
}
