/*
 * Writes the project's HTML reports: one overview page with a summary cell per check, and one
 * detail page per check. Each page starts from a template whose #...# placeholders are replaced in
 * a fixed order with interface texts, the project head and built tables or rows. The overview is
 * built whole in memory. A detail page's frame keeps its rows placeholder, so the check's rows can
 * be streamed into the file in its place. BuildReports writes the overview first, then each
 * check's page, and stops at the first file that fails.
 */
#include "reports/report_build.h"

#include <initializer_list>
#include <utility>

#include "core/app_state.h"
#include "core/text_functions.h"
#include "core/ui_text.h"
#include "platform/safe_file.h"
#include "platform/text_file.h"
#include "reports/report_html.h"
#include "reports/report_text_writer.h"
#include "reports/summary_cells.h"

namespace {

constexpr int kDetailsPrefixText = 396;
constexpr int kManualLinkBase = 800;
constexpr int kUrlHeadingText = 411;

using Replacement = std::pair<std::wstring_view, std::wstring>;

// Each step runs over the page as the earlier steps left it, so text inserted by one step is
// searched by every later step.
void ReplaceInOrder(std::wstring& page, std::initializer_list<Replacement> steps) {
    for (const auto& [placeholder, value] : steps) ReplaceAll(page, placeholder, value);
}

// "#URI2#" of the page head: the project address as link target and as text.
void ReplaceProjectAddress(std::wstring& page, const std::wstring& uri) {
    const std::wstring text = EscapeWithoutPlaceholders(uri, false);
    const std::wstring link =
        IsSafeLinkTarget(uri)
            ? L"<a href=\"" + EscapeWithoutPlaceholders(uri, true) + L"\">" + text + L"</a>"
            : L"<span class=\"muted\">" + text + L"</span>";
    // The whole anchor pattern goes first. Replacing the bare #URI2# first would leave an anchor
    // with the plain text as its target and lose the choice between a link and a muted span.
    ReplaceAll(page, L"<a href=\"#URI2#\">#URI2#</a>", link);
    ReplaceAll(page, L"#URI2#", text);
}

// The rows of the page head shared by the overview and the detail pages.
void ReplaceProjectHead(std::wstring& page, const CProjectSettings& project) {
    ReplaceInOrder(page, {{L"#NAME#", UiText(470)},
                          {L"#NAME2#", HtmlEscape(project.m_name)},
                          {L"#URI#", UiText(471)}});
    ReplaceProjectAddress(page, project.m_uri);
    ReplaceInOrder(page, {{L"#DATE#", UiText(403)},
                          {L"#DATE2#", EscapeWithoutPlaceholders(project.m_lastScan, false)}});
}

// Creates a report file, builds its page and writes it as UTF-8 with
// byte-order mark and CR LF line ends. The file is replaced only when all of
// it was written, so a failure leaves the old one in place.
template <typename WritePage>
bool WriteReportFile(const std::wstring& path, WritePage&& writePage) {
    CSafeFileWriter file(path);
    // When the file cannot be created, the page is never built.
    if (!file.IsOk()) return false;
    CReportTextWriter text(file);
    writePage(text);
    return file.Commit();
}

}  // namespace

// The suffix is appended as is, with no separator.
std::wstring ReportFilePath(const CProjectSettings& project, std::wstring_view suffix) {
    return project.m_filePath + std::wstring(suffix);
}

std::wstring BuildOverviewPage(const CCheckInput& input) {
    const CAppState& state = input.m_state;
    std::wstring page = state.LoadPageTemplate(kOverviewTemplate);
    ReplaceInOrder(
        page,
        {{L"#REPORT#", UiText(400)}, {L"#CLOSEREPORT#", UiText(401)}, {L"#REFRESH#", UiText(402)}});
    ReplaceProjectHead(page, state.m_project);
    ReplaceInOrder(
        page, {{L"#ERROR#", UiText(473)}, {L"#ERROR2#", UiText(474)}, {L"#ERROR3#", UiText(472)}});
    for (const CReportCheckDef& check : ReportChecks()) {
        ReplaceAll(page, check.m_labelPlaceholder, BuildCheckLabel(check, state.m_project));
        // The tally's cell is built once and also feeds the details cell.
        const std::wstring cell = BuildSummaryCell(check, TallyCheck(input, check));
        ReplaceAll(page, check.m_cellPlaceholder, cell);
        ReplaceAll(page, check.m_detailsPlaceholder, BuildDetailsCell(check, cell));
    }
    ReplaceInOrder(page, {{L"#INTERNALSTATS#", UiText(404)},
                          {L"#EXTERNALSTATS#", UiText(405)},
                          {L"#CONTENTTYPE#", UiText(419)},
                          {L"#TOTALSIZE#", UiText(420)},
                          {L"#STATREDIRECTS#", UiText(491)},
                          {L"#STATCLIENTERROR#", UiText(492)},
                          {L"#STATSERVERERROR#", UiText(493)},
                          {L"#NUMBEROFELEMENTS#", UiText(421)}});
    // false gives the internal table, true the external one.
    ReplaceAll(page, L"#REPORTINTERNAL#", state.BuildContentTypeTable(false));
    ReplaceAll(page, L"#REPORTEXTERNAL#", state.BuildContentTypeTable(true));
    return page;
}

std::wstring BuildDetailFrame(const CCheckInput& input, const CReportCheckDef& check) {
    const CAppState& state = input.m_state;
    std::wstring page = state.LoadPageTemplate(check.m_template);
    static constexpr const wchar_t* kWidthPlaceholders[] = {L"#W3#", L"#W4#", L"#W5#"};
    // Width i fills #W3#, #W4# or #W5#; a null width leaves its placeholder in the page.
    for (size_t i = 0; i < check.m_widths.size(); ++i) {
        if (check.m_widths[i]) ReplaceAll(page, kWidthPlaceholders[i], check.m_widths[i]);
    }
    ReplaceAll(page, L"#ERRORREPORT#",
               UiText(kDetailsPrefixText) + L" " + BuildCheckHeading(check, state.m_project));
    ReplaceInOrder(page, {{L"#REFRESH#", UiText(402)}, {L"#SHOWREPORT#", UiText(412)}});
    ReplaceProjectHead(page, state.m_project);
    // The manual link text id is the base id plus the check's number, so a check numbered 5 links
    // text 805. #INFOTEXT# uses the base id itself.
    ReplaceInOrder(
        page, {{L"#INFOTEXT#", UiText(kManualLinkBase)},
               {L"#INFOURL#", EscapeMarkup(UiText(kManualLinkBase + CheckNumber(check.m_check)))}});
    for (const CColumnHeading& heading : check.m_headings) {
        if (heading.m_placeholder) ReplaceAll(page, heading.m_placeholder, UiText(heading.m_text));
    }
    ReplaceAll(page, L"#URL#", UiText(kUrlHeadingText));
    return page;
}

// Holds the whole page, rows included, in memory, whereas BuildReports streams the rows instead.
std::wstring BuildDetailPage(const CCheckInput& input, const CReportCheckDef& check) {
    std::wstring page = BuildDetailFrame(input, check);
    ReplaceAll(page, kRowsPlaceholder, BuildCheckRows(input, check));
    return page;
}

bool CAppState::BuildReports() {
    // Without a project the names would be bare suffixes in the working folder.
    if (m_project.m_filePath.empty()) return false;
    // One input serves the overview and every detail page.
    const CCheckInput input(*this);
    if (!WriteReportFile(ReportFilePath(m_project, kOverviewSuffix),
                         [&input](CReportTextWriter& text) { text.Write(BuildOverviewPage(input)); })) {
        return false;
    }
    for (const CReportCheckDef& check : ReportChecks()) {
        // The rows go to the file as the check's walk makes them: the largest
        // pages run to hundreds of megabytes and are never held whole.
        const auto writePage = [&input, &check](CReportTextWriter& text) {
            // The frame is written with kRowsPlaceholder replaced by whatever the walk adds to the
            // sink.
            text.WriteReplacing(BuildDetailFrame(input, check), kRowsPlaceholder,
                                [&](CRowSink& rows) { WalkCheckRows(input, check, rows); });
        };
        // A failure stops the run. Pages already committed stay written, and later pages keep
        // their old files.
        if (!WriteReportFile(ReportFilePath(m_project, check.m_fileSuffix), writePage)) {
            return false;
        }
    }
    return true;
}
