#include "pages/main_window_ops.h"

#include "core/ui_text.h"

void ShowFileError(IMainWindow& window, const std::wstring& path) {
    window.ShowError(UiText(557) + L" " + path, UiText(556));
}
