/*
 * Holds the one table that describes every report check, and the entry points that run a check's
 * walk over the crawl records. Each CReportCheckDef row gives the texts, placeholders, template
 * and overview-cell details that the report build needs, plus the walk function that both counts
 * and writes detail rows. CCheckInput takes the records once. TallyCheck, BuildCheckRows and
 * WalkCheckRows then call the same walk with no output, a string or a sink, so a count and its
 * detail page come from the same code. GetReportCheck relies on the table being in enum order,
 * which a static_assert proves at compile time.
 */
#include "reports/report_check.h"

#include "core/app_state.h"

#include "reports/charset_checks.h"
#include "reports/duplicate_checks.h"
#include "reports/language_checks.h"
#include "reports/link_checks.h"
#include "reports/meta_checks.h"
#include "reports/missing_anchor_check.h"
#include "reports/status_code_checks.h"
#include "reports/title_description_checks.h"

namespace {

using R = ReportCheck;
using L = CheckLimit;
using E = EmptyCellForm;

// Each row: check, command word, file suffix; label, cell and details
// placeholders and the overview row; label and heading texts and limit;
// template, widths and column headings; count icon and text, blank before the
// count, empty form and text, warning text; the walk.
// clang-format off
constexpr CReportCheckDef kReportChecks[kReportCheckCount] = {
    {R::kBrokenLinks, L"reportbrokenlinks", L".report.404.html",
     L"#BROKENLINKS#", L"#REPORTLIST404#", L"#REPORTLIST404D#", 1, 407, 407, L::kNone,
     kDetailTemplate, {L"25%", L"75%"}, {{{L"#STATUSCODE#", 410}}},
     L"error.png", 475, true, E::kOk, 413, 0, WalkBrokenLinks},
    {R::kMissingAnchors, L"reportanchors", L".report.anchor.html",
     L"#MISSINGANCHORS#", L"#REPORTANCHORS#", L"#REPORTANCHORSD#", 2, 432, 432, L::kNone,
     kDetailTemplate, {L"25%", L"75%"}, {{{L"#STATUSCODE#", 433}}},
     L"error.png", 476, true, E::kOk, 434, 0, WalkMissingAnchors},
    {R::kRedirects, L"reportredirects", L".report.3xx.html",
     L"#REDIRECTS#", L"#REPORTLIST3xx#", L"#REPORTLIST3xxD#", 3, 408, 408, L::kNone,
     kDetailTemplate, {L"25%", L"75%"}, {{{L"#STATUSCODE#", 410}}},
     L"warning.png", 477, true, E::kOk, 466, 0, WalkRedirects},
    {R::kMetaRedirects, L"reportmetaredirect", L".report.meta.html",
     L"#METAREDIR#", L"#REPORTMETAREDIR#", L"#REPORTMETAREDIRD#", 4, 467, 467, L::kNone,
     kDetailTemplate, {L"50%", L"50%"}, {{{L"#STATUSCODE#", 468}}},
     L"warning.png", 480, true, E::kOk, 469, 0, WalkMetaRedirects},
    {R::kClientErrors, L"reportclienterror", L".report.4xx.html",
     L"#CLIENTERROR#", L"#REPORTCLIENTERROR#", L"#REPORTCLIENTERRORD#", 5, 415, 415, L::kNone,
     kDetailTemplate, {L"25%", L"75%"}, {{{L"#STATUSCODE#", 410}}},
     L"error.png", 481, true, E::kOk, 417, 0, WalkClientErrors},
    {R::kServerErrors, L"reportservererror", L".report.5xx.html",
     L"#SERVERERROR#", L"#REPORTSERVERERROR#", L"#REPORTSERVERERRORD#", 6, 416, 416, L::kNone,
     kDetailTemplate, {L"25%", L"75%"}, {{{L"#STATUSCODE#", 410}}},
     L"error.png", 499, true, E::kOk, 418, 0, WalkServerErrors},
    {R::kDuplicateContent, L"reportdupc", L".report.dupc.html",
     L"#DUPLICATECONTENT#", L"#REPORTDUPC#", L"#REPORTDUPCD#", 7, 438, 438, L::kNone,
     kDetailTemplate, {L"25%", L"75%"}, {{{L"#STATUSCODE#", 439}}},
     L"warning.png", 482, true, E::kOk, 440, 0, WalkDuplicateContent},
    {R::kDuplicateTitles, L"reportdupt", L".report.dupt.html",
     L"#DUPLICATETITLE#", L"#REPORTDUPT#", L"#REPORTDUPTD#", 8, 435, 435, L::kNone,
     kDetailTemplate, {L"40%", L"60%"}, {{{L"#STATUSCODE#", 435}}},
     L"warning.png", 483, true, E::kOk, 437, 0, WalkDuplicateTitles},
    {R::kMissingTitles, L"reportmisstitle", L".report.noti.html",
     L"#MISSINGTITLE#", L"#REPORTMITI#", L"#REPORTMITID#", 9, 444, 444, L::kNone,
     kUrlOnlyTemplate, {}, {},
     L"error.png", 484, true, E::kOk, 446, 0, WalkMissingTitles},
    {R::kLongTitles, L"reportlongtitle", L".report.loti.html",
     L"#LONGTITLE#", L"#REPORTLOTI#", L"#REPORTLOTID#", 10, 457, 457, L::kMaxTitle,
     kThreeColumnTemplate, {L"10%", L"40%", L"50%"},
     {{{L"#STATUSCODE1#", 495}, {L"#STATUSCODE2#", 458}}},
     L"warning.png", 485, true, E::kOk, 459, 0, WalkLongTitles},
    {R::kDuplicateDescriptions, L"reportdupdesc", L".report.dupd.html",
     L"#DUPLICATEDESC#", L"#REPORTDUPD#", L"#REPORTDUPDD#", 11, 441, 441, L::kNone,
     kDetailTemplate, {L"40%", L"60%"}, {{{L"#STATUSCODE#", 442}}},
     L"warning.png", 486, true, E::kOk, 443, 0, WalkDuplicateDescriptions},
    {R::kMissingDescriptions, L"reportmissdesc", L".report.mide.html",
     L"#MISSINGDESC#", L"#REPORTMIDE#", L"#REPORTMIDED#", 12, 447, 447, L::kNone,
     kDetailTemplate, {L"40%", L"60%"}, {{{L"#STATUSCODE#", 458}}},
     L"error.png", 384, true, E::kOk, 449, 0, WalkMissingDescriptions},
    {R::kLongDescriptions, L"reportlongdesc", L".report.lode.html",
     L"#LONGDESC#", L"#REPORTLODE#", L"#REPORTLODED#", 13, 460, 460, L::kMaxDesc,
     kThreeColumnTemplate, {L"10%", L"40%", L"50%"},
     {{{L"#STATUSCODE1#", 495}, {L"#STATUSCODE2#", 461}}},
     L"warning.png", 487, true, E::kOk, 462, 0, WalkLongDescriptions},
    {R::kMissingCharsets, L"reportmisschar", L".report.mich.html",
     L"#MISSINGCHARSET#", L"#REPORTMICH#", L"#REPORTMICHD#", 14, 454, 426, L::kNone,
     kDetailTemplate, {L"25%", L"75%"}, {{{L"#STATUSCODE#", 458}}},
     L"error.png", 488, true, E::kOk, 456, 0, WalkMissingCharsets},
    {R::kCharsetConflicts, L"reportcharconf", L".report.caco.html",
     L"#CHARSETCONFLICTS#", L"#REPORTCACO#", L"#REPORTCACOD#", 15, 450, 425, L::kNone,
     kThreeColumnTemplate, {L"20%", L"20%", L"60%"},
     {{{L"#STATUSCODE1#", 451}, {L"#STATUSCODE2#", 452}}},
     L"error.png", 489, true, E::kOk, 453, 0, WalkCharsetConflicts},
    {R::kDeprecatedKeywords, L"reportoldkeywords", L".report.oldk.html",
     L"#OLDKEYWORDS#", L"#REPORTOLDK#", L"#REPORTOLDKD#", 16, 463, 463, L::kNone,
     kDetailTemplate, {L"25%", L"75%"}, {{{L"#STATUSCODE#", 464}}},
     L"warning.png", 490, true, E::kOk, 465, 0, WalkDeprecatedKeywords},
    {R::kExternalLinks, L"reportexternal", L".report.external.html",
     L"#EXTERNAL#", L"#REPORTEXT#", L"#REPORTEXTD#", 18, 424, 424, L::kNone,
     kExternalLinksTemplate, {},
     {{{L"#STATUSCODE#", 410}, {L"#CONTENTTYPE#", 419}, {L"#SIZEINBYTES#", 429}}},
     L"info.png", 423, true, E::kOk, 494, 0, WalkExternalLinks},
    {R::kInsecureExternalLinks, L"reportunsecexternal", L".report.unsecext.html",
     L"#UEXTERNAL#", L"#REPORTUEXT#", L"#REPORTUEXTD#", 19, 496, 496, L::kNone,
     kExternalLinksTemplate, {},
     {{{L"#STATUSCODE#", 410}, {L"#CONTENTTYPE#", 419}, {L"#SIZEINBYTES#", 429}}},
     L"warning.png", 497, true, E::kOk, 498, 0, WalkInsecureExternalLinks},
    {R::kEmailLinks, L"reportmail", L".report.mail.html",
     L"#MAILTO#", L"#REPORTMAIL#", L"#REPORTMAILD#", 17, 397, 397, L::kNone,
     kUrlOnlyTemplate, {}, {},
     L"info.png", 398, true, E::kOk, 399, 0, WalkEmailLinks},
    {R::kJsonLdPages, L"reportjson", L".report.json.html",
     L"#JSON#", L"#REPORTJSON#", L"#REPORTJSOND#", 20, 393, 393, L::kNone,
     kDetailTemplate, {L"50%", L"50%"}, {{{L"#STATUSCODE#", 458}}},
     L"info.png", 394, true, E::kInfo, 395, 0, WalkJsonLdPages},
    {R::kMissingLangAttributes, L"reportmila", L".report.mila.html",
     L"#MILA#", L"#REPORTMILA#", L"#REPORTMILAD#", 21, 389, 389, L::kNone,
     kDetailTemplate, {L"50%", L"50%"}, {{{L"#STATUSCODE#", 458}}},
     L"error.png", 391, false, E::kOk, 390, 392, WalkMissingLangAttributes},
    {R::kInvalidLangAttributes, L"reportinla", L".report.inla.html",
     L"#INLA#", L"#REPORTINLA#", L"#REPORTINLAD#", 22, 386, 386, L::kNone,
     kDetailTemplate, {L"25%", L"75%"}, {{{L"#STATUSCODE#", 385}}},
     L"error.png", 388, false, E::kOk, 387, 0, WalkInvalidLangAttributes},
};
// clang-format on

constexpr bool IsInNumberedOrder() {
    // Runs at compile time inside the static_assert below, so a row moved or inserted out of order
    // stops the build. For example, if kRedirects sat at index 1, CheckNumber gives 3 where i + 1
    // is 2, and the function returns false. The order checked is the enum's, not m_overviewRow:
    // kEmailLinks is check 19 and sits at row 19 here, yet its overview row is 17, and the two
    // external link checks take 18 and 19.
    for (int i = 0; i < kReportCheckCount; ++i) {
        if (CheckNumber(kReportChecks[i].m_check) != i + 1) return false;
    }
    return true;
}
// GetReportCheck finds a check by its number.
static_assert(IsInNumberedOrder());

}  // namespace

// The span views the static array, so it stays valid for the whole program and lists the checks in
// enum order, not in overview row order.
std::span<const CReportCheckDef> ReportChecks() { return kReportChecks; }

// Works only because rows follow the numbering: check n lives at index n - 1, e.g. kBrokenLinks
// (1) at 0 and kInvalidLangAttributes (22) at 21. The argument must be one of the enum's named
// values; any other value cast to ReportCheck has no row.
const CReportCheckDef& GetReportCheck(ReportCheck check) {
    return kReportChecks[CheckNumber(check) - 1];
}

// The records form a list chained by m_next from state.m_records, and a null head gives an empty
// vector. Only pointers are copied and the input keeps a reference to the state, so the state and
// its records must outlive this object and stay unchanged while walks use it.
CCheckInput::CCheckInput(const CAppState& state) : m_state(state) {
    for (const CUrlRecord* r = state.m_records; r; r = r->m_next) m_records.push_back(r);
}

// The null pointer becomes a CRowOutput with neither string nor sink. It tests false and drops
// every Add, so the walk only counts.
CCheckTally TallyCheck(const CCheckInput& input, const CReportCheckDef& check) {
    return check.m_walk(input, nullptr);
}

// The walk appends each row to the string as it goes and its tally is discarded. When TallyCheck
// is called too, the walk runs a second time over the same records, so rows and count still match.
std::wstring BuildCheckRows(const CCheckInput& input, const CReportCheckDef& check) {
    std::wstring rows;
    check.m_walk(input, &rows);
    return rows;
}

// Passing the sink's address picks the CRowSink* constructor of CRowOutput, so rows reach the sink
// one at a time in page order. A CReportRowWriter sink still holds its last rows until its Flush
// is called.
void WalkCheckRows(const CCheckInput& input, const CReportCheckDef& check, CRowSink& rows) {
    check.m_walk(input, &rows);
}
