/*
 * Two small helpers that turn UI texts and the page-button list into calls on IMainWindow.
 */
#include "pages/main_window_ops.h"

#include "core/ui_text.h"

void ShowFileError(IMainWindow& window, const std::wstring& path) {
    window.ShowError(UiText(557) + L" " + path, UiText(556));
}

void SetPageButtons(IMainWindow& window, const PageButton* disabled) {
    for (PageButton button : {PageButton::kWebsites, PageButton::kReports, PageButton::kExplorer,
                              PageButton::kSitemap, PageButton::kInfo}) {
        // A null pointer enables all five buttons; otherwise only the matching one gets false.
        window.EnablePageButton(button, !disabled || button != *disabled);
    }
}
