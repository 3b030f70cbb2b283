#pragma once

#include <wx/dialog.h>

// A dialog whose Disable() disables its controls only. GTK takes the modal
// grab away from a top-level window that turns insensitive and does not give
// it back, so the window itself stays sensitive: the controls ignore input
// while it is disabled, and afterwards the dialog is modal as before. The
// controls keep their own enabled states; IsEnabled() of the dialog and of
// every control reads false while the dialog is disabled.
class CContentsDisablingDialog : public wxDialog {
public:
    using wxDialog::wxDialog;

protected:
    // The children are disabled and enabled one by one by the toolkit.
    void DoEnable(bool) override {}
};
