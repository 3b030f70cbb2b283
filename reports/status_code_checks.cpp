#include "reports/status_code_checks.h"

#include "core/app_state.h"
#include "core/text_functions.h"
#include "reports/check_walk.h"
#include "reports/report_html.h"

namespace {

constexpr int kMovedPermanently = 301;

bool IsBrokenLink(int status) { return status == 404; }
bool IsRedirect(int status) { return status >= 300 && status <= 399; }
bool IsClientError(int status) { return status >= 400 && status <= 499 && status != 404; }
bool IsServerError(int status) { return status >= 500 && status <= 599; }

// "404 (HTTP/1.1 404 Not Found)": the status line is the server's text.
std::wstring StatusCell(const CUrlRecord& r) {
    return std::to_wstring(r.m_statusCode) + L" (" + EscapeMarkup(r.m_statusText) + L")";
}

// A row of the error pages: the status in red, the address and the pages
// that link to it.
CCheckTally WalkErrors(const CCheckInput& input, CRowOutput rows, bool (*selects)(int)) {
    const CAppState& state = input.m_state;
    return WalkRecords(
        input, rows, [selects](const CUrlRecord& r) { return selects(r.m_statusCode); },
        [&state](const CUrlRecord& r) {
            return L"<tr><td class=\"red\">" + StatusCell(r) + L"</td><td>" + CrawledLink(r.m_uri) +
                   state.BuildReferrerBlock(r.m_linksIn, true) + L"</td></tr>\n";
        });
}

}  // namespace

CCheckTally WalkBrokenLinks(const CCheckInput& input, CRowOutput rows) {
    return WalkErrors(input, rows, IsBrokenLink);
}
CCheckTally WalkClientErrors(const CCheckInput& input, CRowOutput rows) {
    return WalkErrors(input, rows, IsClientError);
}
CCheckTally WalkServerErrors(const CCheckInput& input, CRowOutput rows) {
    return WalkErrors(input, rows, IsServerError);
}

CCheckTally WalkRedirects(const CCheckInput& input, CRowOutput rows) {
    const CAppState& state = input.m_state;
    return WalkRecords(
        input, rows, [](const CUrlRecord& r) { return IsRedirect(r.m_statusCode); },
        [&state](const CUrlRecord& r) {
            // Permanent moves are the ones to fix in the links; they stand out green.
            std::wstring row =
                r.m_statusCode == kMovedPermanently ? L"<tr><td class=\"green\">" : L"<tr><td>";
            row += StatusCell(r) + L"</td><td>" + CrawledLink(r.m_uri);
            row += state.BuildReferrerBlock(r.m_linksOut, false);
            row += state.BuildReferrerBlock(r.m_linksIn, true);
            return row + L"</td></tr>\n";
        });
}
