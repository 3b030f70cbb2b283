/*
 * Gives each report check a pair of CAppState members: the Summary member returns the summary cell
 * built from the check's tally, the Details member the check's rows. Each member passes one
 * ReportCheck value to SummaryOf or DetailsOf, which look up that check's definition and build a
 * new CCheckInput from the state on every call. Nothing is kept between calls, so the two members
 * of a pair each do their work from the start.
 */
#include "core/app_state.h"
#include "reports/report_check.h"
#include "reports/summary_cells.h"

// The members through which other parts of the program reach each check.

namespace {

// The definition is looked up once and serves both for the tally and for formatting the cell.
std::wstring SummaryOf(const CAppState& state, ReportCheck check) {
    const CReportCheckDef& def = GetReportCheck(check);
    return BuildSummaryCell(def, TallyCheck(CCheckInput(state), def));
}

// Hands the definition straight to BuildCheckRows; its input is built apart from any summary's, so
// a summary and its details read the state separately.
std::wstring DetailsOf(const CAppState& state, ReportCheck check) {
    return BuildCheckRows(CCheckInput(state), GetReportCheck(check));
}

}  // namespace

// Both members of a pair must pass the same ReportCheck value, or the summary and the details
// would describe different checks.
std::wstring CAppState::BuildBrokenLinksSummary() const {
    return SummaryOf(*this, ReportCheck::kBrokenLinks);
}
std::wstring CAppState::BuildBrokenLinksDetails() const {
    return DetailsOf(*this, ReportCheck::kBrokenLinks);
}
std::wstring CAppState::BuildMissingAnchorsSummary() const {
    return SummaryOf(*this, ReportCheck::kMissingAnchors);
}
std::wstring CAppState::BuildMissingAnchorsDetails() const {
    return DetailsOf(*this, ReportCheck::kMissingAnchors);
}
std::wstring CAppState::BuildRedirectsSummary() const {
    return SummaryOf(*this, ReportCheck::kRedirects);
}
std::wstring CAppState::BuildRedirectsDetails() const {
    return DetailsOf(*this, ReportCheck::kRedirects);
}
std::wstring CAppState::BuildMetaRedirectsSummary() const {
    return SummaryOf(*this, ReportCheck::kMetaRedirects);
}
std::wstring CAppState::BuildMetaRedirectsDetails() const {
    return DetailsOf(*this, ReportCheck::kMetaRedirects);
}
std::wstring CAppState::BuildClientErrorsSummary() const {
    return SummaryOf(*this, ReportCheck::kClientErrors);
}
std::wstring CAppState::BuildClientErrorsDetails() const {
    return DetailsOf(*this, ReportCheck::kClientErrors);
}
std::wstring CAppState::BuildServerErrorsSummary() const {
    return SummaryOf(*this, ReportCheck::kServerErrors);
}
std::wstring CAppState::BuildServerErrorsDetails() const {
    return DetailsOf(*this, ReportCheck::kServerErrors);
}
std::wstring CAppState::BuildDuplicateContentSummary() const {
    return SummaryOf(*this, ReportCheck::kDuplicateContent);
}
std::wstring CAppState::BuildDuplicateContentDetails() const {
    return DetailsOf(*this, ReportCheck::kDuplicateContent);
}
std::wstring CAppState::BuildDuplicateTitlesSummary() const {
    return SummaryOf(*this, ReportCheck::kDuplicateTitles);
}
std::wstring CAppState::BuildDuplicateTitlesDetails() const {
    return DetailsOf(*this, ReportCheck::kDuplicateTitles);
}
std::wstring CAppState::BuildMissingTitlesSummary() const {
    return SummaryOf(*this, ReportCheck::kMissingTitles);
}
std::wstring CAppState::BuildMissingTitlesDetails() const {
    return DetailsOf(*this, ReportCheck::kMissingTitles);
}
std::wstring CAppState::BuildLongTitlesSummary() const {
    return SummaryOf(*this, ReportCheck::kLongTitles);
}
std::wstring CAppState::BuildLongTitlesDetails() const {
    return DetailsOf(*this, ReportCheck::kLongTitles);
}
std::wstring CAppState::BuildDuplicateDescriptionsSummary() const {
    return SummaryOf(*this, ReportCheck::kDuplicateDescriptions);
}
std::wstring CAppState::BuildDuplicateDescriptionsDetails() const {
    return DetailsOf(*this, ReportCheck::kDuplicateDescriptions);
}
std::wstring CAppState::BuildMissingDescriptionsSummary() const {
    return SummaryOf(*this, ReportCheck::kMissingDescriptions);
}
std::wstring CAppState::BuildMissingDescriptionsDetails() const {
    return DetailsOf(*this, ReportCheck::kMissingDescriptions);
}
std::wstring CAppState::BuildLongDescriptionsSummary() const {
    return SummaryOf(*this, ReportCheck::kLongDescriptions);
}
std::wstring CAppState::BuildLongDescriptionsDetails() const {
    return DetailsOf(*this, ReportCheck::kLongDescriptions);
}
std::wstring CAppState::BuildMissingCharsetsSummary() const {
    return SummaryOf(*this, ReportCheck::kMissingCharsets);
}
std::wstring CAppState::BuildMissingCharsetsDetails() const {
    return DetailsOf(*this, ReportCheck::kMissingCharsets);
}
std::wstring CAppState::BuildCharsetConflictsSummary() const {
    return SummaryOf(*this, ReportCheck::kCharsetConflicts);
}
std::wstring CAppState::BuildCharsetConflictsDetails() const {
    return DetailsOf(*this, ReportCheck::kCharsetConflicts);
}
std::wstring CAppState::BuildDeprecatedKeywordsSummary() const {
    return SummaryOf(*this, ReportCheck::kDeprecatedKeywords);
}
std::wstring CAppState::BuildDeprecatedKeywordsDetails() const {
    return DetailsOf(*this, ReportCheck::kDeprecatedKeywords);
}
std::wstring CAppState::BuildExternalLinksSummary() const {
    return SummaryOf(*this, ReportCheck::kExternalLinks);
}
std::wstring CAppState::BuildExternalLinksDetails() const {
    return DetailsOf(*this, ReportCheck::kExternalLinks);
}
std::wstring CAppState::BuildInsecureExternalLinksSummary() const {
    return SummaryOf(*this, ReportCheck::kInsecureExternalLinks);
}
std::wstring CAppState::BuildInsecureExternalLinksDetails() const {
    return DetailsOf(*this, ReportCheck::kInsecureExternalLinks);
}
std::wstring CAppState::BuildEmailLinksSummary() const {
    return SummaryOf(*this, ReportCheck::kEmailLinks);
}
std::wstring CAppState::BuildEmailLinksDetails() const {
    return DetailsOf(*this, ReportCheck::kEmailLinks);
}
std::wstring CAppState::BuildJsonLdPagesSummary() const {
    return SummaryOf(*this, ReportCheck::kJsonLdPages);
}
std::wstring CAppState::BuildJsonLdPagesDetails() const {
    return DetailsOf(*this, ReportCheck::kJsonLdPages);
}
std::wstring CAppState::BuildMissingLangAttributesSummary() const {
    return SummaryOf(*this, ReportCheck::kMissingLangAttributes);
}
std::wstring CAppState::BuildMissingLangAttributesDetails() const {
    return DetailsOf(*this, ReportCheck::kMissingLangAttributes);
}
std::wstring CAppState::BuildInvalidLangAttributesSummary() const {
    return SummaryOf(*this, ReportCheck::kInvalidLangAttributes);
}
std::wstring CAppState::BuildInvalidLangAttributesDetails() const {
    return DetailsOf(*this, ReportCheck::kInvalidLangAttributes);
}
