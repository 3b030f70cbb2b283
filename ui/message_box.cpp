/*
 * Sends every message box through one replaceable handler, so a test can answer boxes that would
 * otherwise wait for a click.
 */
#include "ui/message_box.h"

#include <wx/msgdlg.h>

namespace {

MessageBoxHandler& Handler() {
    static MessageBoxHandler handler;
    return handler;
}

}  // namespace

void SetMessageBoxHandler(MessageBoxHandler handler) {
    Handler() = std::move(handler);
}

int ShowMessageBox(wxWindow* owner, const wxString& text, const wxString& caption, long style) {
    if (Handler()) {
        return Handler()(owner, text, caption, style);
    }
    return wxMessageBox(text, caption, style, owner);
}
