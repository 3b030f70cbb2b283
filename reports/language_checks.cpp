#include "reports/language_checks.h"

#include <algorithm>

#include "core/text_functions.h"
#include "html/page_title.h"
#include "reports/check_walk.h"
#include "reports/report_html.h"

namespace {

// A value an older build stored holds the rest of the html tag after the
// lang value ("en dir=ltr"): the language is the first word.
std::wstring_view FirstWord(std::wstring_view value) {
    const size_t blank = value.find_first_of(L" \t\n\r\f");
    return blank == std::wstring_view::npos ? value : value.substr(0, blank);
}

std::wstring LanguageCodeOf(std::wstring_view value) {
    value = FirstWord(value);
    const size_t dash = value.find(L'-');
    std::wstring code(dash == std::wstring_view::npos || dash == 0 ? value : value.substr(0, dash));
    for (wchar_t& c : code) {
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    }
    return code;
}

std::wstring PageRow(std::wstring_view firstCellStart, std::wstring_view firstColumnText,
                     const CUrlRecord& r) {
    std::wstring row(firstCellStart);
    row += HtmlEscape(firstColumnText);
    return row + L"</td><td>" + CrawledLink(r.m_uri) + L"</td></tr>\n";
}

}  // namespace

CLanguageCodeSet::CLanguageCodeSet(const std::vector<std::wstring>& codes)
    : m_codes(codes.begin(), codes.end()) {}

bool CLanguageCodeSet::IsUnknown(std::wstring_view value) const {
    return !m_codes.contains(LanguageCodeOf(value));
}

bool IsUnknownLanguageCode(std::wstring_view value, const std::vector<std::wstring>& codes) {
    return CLanguageCodeSet(codes).IsUnknown(value);
}

CCheckTally WalkMissingLangAttributes(const CCheckInput& input, CRowOutput rows) {
    // A site that declares no language anywhere is not judged page by page;
    // known before the walk, since the rows go out as they are made.
    const bool hasLanguageValues = std::any_of(
        input.m_records.begin(), input.m_records.end(),
        [](const CUrlRecord* r) { return !r->m_pageLanguage.empty() && IsHtmlPage(*r); });
    CCheckTally tally = WalkPagesOnce(
        input, hasLanguageValues ? rows : CRowOutput(nullptr),
        [](const CUrlRecord& r) { return r.m_pageLanguage.empty() && IsHtmlPage(r); },
        [](const CUrlRecord& r) { return PageRow(L"<tr><td>", ShownTitle(r.m_title), r); });
    tally.m_hasNothingToJudge = !hasLanguageValues;
    return tally;
}

CCheckTally WalkInvalidLangAttributes(const CCheckInput& input, CRowOutput rows) {
    const CLanguageCodeSet codes(input.m_state.m_languageCodes);
    return WalkPagesOnce(
        input, rows,
        [&codes](const CUrlRecord& r) {
            return IsHtmlPage(r) && !r.m_pageLanguage.empty() && codes.IsUnknown(r.m_pageLanguage);
        },
        [](const CUrlRecord& r) {
            return PageRow(L"<tr><td class=\"red\">", FirstWord(r.m_pageLanguage), r);
        });
}
