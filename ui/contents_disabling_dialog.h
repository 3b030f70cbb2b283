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

    // Enabled again, the keyboard goes back to the keyboard control when the
    // focus was lost with the disabled controls.
    bool Enable(bool enable = true) override {
        if (!wxDialog::Enable(enable))
            return false;
        wxWindow* focus = FindFocus();
        if (enable && m_keyboardControl && (!focus || focus == this || !focus->IsEnabled()))
            m_keyboardControl->SetFocus();
        return true;
    }

protected:
    // The control that takes the keyboard: the window's list.
    void SetKeyboardControl(wxWindow* control) {
        m_keyboardControl = control;
        control->SetFocus();
    }

    // The children are disabled and enabled one by one by the toolkit.
    void DoEnable(bool) override {}

private:
    wxWindow* m_keyboardControl = nullptr;
};
