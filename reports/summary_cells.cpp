/*
 * Builds a check's overview cells and labels from its table row and tally. The summary cell shows
 * a warning, a linked count, or an ok or info image. The details cell reads that summary cell's
 * text back to choose between "-" and a link to the details page.
 */
#include "reports/summary_cells.h"

#include "core/project_settings.h"
#include "core/ui_text.h"
#include "reports/report_html.h"

namespace {

constexpr int kShowDetailsText = 479;

std::wstring ImageCell(std::wstring_view image, std::wstring_view text) {
    std::wstring cell = L"<img src=\"";
    cell += image;
    cell += L"\"> ";
    cell += text;
    return cell;
}

// Appends the project's limit in brackets for the two length checks, e.g. " [70]" when m_maxTitle
// is 70; other checks keep the UI text as it is.
std::wstring WithLimit(int text, const CReportCheckDef& check, const CProjectSettings& project) {
    std::wstring label = UiText(text);
    if (check.m_limit == CheckLimit::kMaxTitle) {
        label += L" [" + std::to_wstring(project.m_maxTitle) + L"]";
    } else if (check.m_limit == CheckLimit::kMaxDesc) {
        label += L" [" + std::to_wstring(project.m_maxDesc) + L"]";
    }
    return label;
}

}  // namespace

std::wstring BuildSummaryCell(const CReportCheckDef& check, const CCheckTally& tally) {
    // The warning wins over any count, but only for checks with a nonzero m_nothingToJudgeText; in
    // the table that is kMissingLangAttributes alone.
    if (tally.m_hasNothingToJudge && check.m_nothingToJudgeText != 0) {
        return ImageCell(L"warning.png", UiText(check.m_nothingToJudgeText));
    }
    if (tally.m_count > 0) {
        std::wstring inner = L"<img src=\"";
        inner += check.m_icon;
        inner += check.m_hasBlankBeforeCount ? L"\"> " : L"\">";
        inner += std::to_wstring(tally.m_count) + L" " + UiText(check.m_countText);
        return CommandLink(check.m_commandWord, inner);
    }
    const wchar_t* image = check.m_emptyForm == EmptyCellForm::kInfo ? L"info.png" : L"ok.png";
    return ImageCell(image, UiText(check.m_emptyText));
}

std::wstring BuildDetailsCell(const CReportCheckDef& check, std::wstring_view summaryCell) {
    // Judged from the cell's own text, so the choice follows the text table
    // the cell was built with.
    bool foundNothing;
    if (check.m_emptyForm == EmptyCellForm::kInfo) {
        foundNothing = summaryCell.find(UiText(check.m_emptyText)) != std::wstring_view::npos;
    } else if (check.m_nothingToJudgeText != 0) {
        foundNothing =
            summaryCell.find(UiText(check.m_emptyText)) != std::wstring_view::npos ||
            summaryCell.find(UiText(check.m_nothingToJudgeText)) != std::wstring_view::npos;
    } else {
        // Checks with neither an info form nor a warning text show ok.png only when nothing was
        // found, so its presence decides.
        foundNothing = summaryCell.find(L"ok.png") != std::wstring_view::npos;
    }
    if (foundNothing) return L"-";
    return CommandLink(check.m_commandWord, ImageCell(L"details.png", UiText(kShowDetailsText)));
}

std::wstring BuildCheckLabel(const CReportCheckDef& check, const CProjectSettings& project) {
    return WithLimit(check.m_labelText, check, project);
}

std::wstring BuildCheckHeading(const CReportCheckDef& check, const CProjectSettings& project) {
    return WithLimit(check.m_headingText, check, project);
}
