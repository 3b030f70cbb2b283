#include "reports/status_code_checks.h"

#include "core/app_state.h"
#include "core/text_functions.h"
#include "reports/report_html.h"
#include "reports/summary_cells.h"

namespace {

constexpr int kMovedPermanently = 301;

bool IsBrokenLink(int status) { return status == 404; }
bool IsRedirect(int status) { return status >= 300 && status <= 399; }
bool IsClientError(int status) { return status >= 400 && status <= 499 && status != 404; }
bool IsServerError(int status) { return status >= 500 && status <= 599; }

CCheckTally Tally(const CAppState& state, bool (*selects)(int)) {
    CCheckTally tally;
    for (const CUrlRecord* r = state.m_records; r; r = r->m_next) {
        if (selects(r->m_statusCode)) ++tally.m_count;
    }
    return tally;
}

// "404 (HTTP/1.1 404 Not Found)": the status line is the server's text.
std::wstring StatusCell(const CUrlRecord& r) {
    return std::to_wstring(r.m_statusCode) + L" (" + EscapeMarkup(r.m_statusText) + L")";
}

// A row of the error pages: the status in red, the address and the pages
// that link to it.
std::wstring ErrorRows(const CAppState& state, bool (*selects)(int)) {
    std::wstring rows;
    for (const CUrlRecord* r = state.m_records; r; r = r->m_next) {
        if (!selects(r->m_statusCode)) continue;
        rows += L"<tr><td class=\"red\">" + StatusCell(*r) + L"</td><td>" + CrawledLink(r->m_uri);
        rows += state.BuildReferrerBlock(r->m_linksIn, true);
        rows += L"</td></tr>\n";
    }
    return rows;
}

}  // namespace

CCheckTally TallyBrokenLinks(const CAppState& state) { return Tally(state, IsBrokenLink); }
CCheckTally TallyRedirects(const CAppState& state) { return Tally(state, IsRedirect); }
CCheckTally TallyClientErrors(const CAppState& state) { return Tally(state, IsClientError); }
CCheckTally TallyServerErrors(const CAppState& state) { return Tally(state, IsServerError); }

std::wstring BuildBrokenLinksRows(const CAppState& state) { return ErrorRows(state, IsBrokenLink); }
std::wstring BuildClientErrorsRows(const CAppState& state) {
    return ErrorRows(state, IsClientError);
}
std::wstring BuildServerErrorsRows(const CAppState& state) {
    return ErrorRows(state, IsServerError);
}

std::wstring BuildRedirectsRows(const CAppState& state) {
    std::wstring rows;
    for (const CUrlRecord* r = state.m_records; r; r = r->m_next) {
        if (!IsRedirect(r->m_statusCode)) continue;
        // Permanent moves are the ones to fix in the links; they stand out green.
        rows += r->m_statusCode == kMovedPermanently ? L"<tr><td class=\"green\">" : L"<tr><td>";
        rows += StatusCell(*r) + L"</td><td>" + CrawledLink(r->m_uri);
        rows += state.BuildReferrerBlock(r->m_linksOut, false);
        rows += state.BuildReferrerBlock(r->m_linksIn, true);
        rows += L"</td></tr>\n";
    }
    return rows;
}

std::wstring CAppState::BuildBrokenLinksSummary() const {
    return BuildSummaryCell(GetReportCheck(ReportCheck::kBrokenLinks), TallyBrokenLinks(*this));
}
std::wstring CAppState::BuildBrokenLinksDetails() const { return BuildBrokenLinksRows(*this); }

std::wstring CAppState::BuildRedirectsSummary() const {
    return BuildSummaryCell(GetReportCheck(ReportCheck::kRedirects), TallyRedirects(*this));
}
std::wstring CAppState::BuildRedirectsDetails() const { return BuildRedirectsRows(*this); }

std::wstring CAppState::BuildClientErrorsSummary() const {
    return BuildSummaryCell(GetReportCheck(ReportCheck::kClientErrors), TallyClientErrors(*this));
}
std::wstring CAppState::BuildClientErrorsDetails() const { return BuildClientErrorsRows(*this); }

std::wstring CAppState::BuildServerErrorsSummary() const {
    return BuildSummaryCell(GetReportCheck(ReportCheck::kServerErrors), TallyServerErrors(*this));
}
std::wstring CAppState::BuildServerErrorsDetails() const { return BuildServerErrorsRows(*this); }
