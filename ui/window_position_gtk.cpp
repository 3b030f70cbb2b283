#include "ui/window_position_gtk.h"

#include <map>
#include <string>

#include <gtk/gtk.h>
#include <wx/toplevel.h>

namespace {

// Windows waiting to be mapped, with the point their frame must take.
std::map<wxWindow*, wxPoint>& PendingPositions() {
    static std::map<wxWindow*, wxPoint> pending;
    return pending;
}

GtkWidget* Widget(wxWindow& window) {
    return window.GetHandle();
}

void ApplyPosition(wxWindow& window, wxPoint position) {
    GtkWindow* native = GTK_WINDOW(Widget(window));
    // The only way GTK offers to set the user-position flag is a geometry
    // string; it moves the window too, to the point given here.
    const std::string geometry =
        "+" + std::to_string(position.x) + "+" + std::to_string(position.y);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_window_parse_geometry(native, geometry.c_str());
    G_GNUC_END_IGNORE_DEPRECATIONS
    // A native window realized before the move keeps its first place and size
    // unless it is moved itself; mapped smaller and grown afterwards, a window
    // manager may push it elsewhere to fit the grown size.
    if (GdkWindow* gdkWindow = gtk_widget_get_window(Widget(window))) {
        int width = 0;
        int height = 0;
        gtk_window_get_size(native, &width, &height);
        gdk_window_move_resize(gdkWindow, position.x, position.y, width, height);
    }
}

void OnWindowEvent(wxEvent& event) {
    event.Skip();
    // Creation and destruction events of child windows pass by here too.
    auto* window = static_cast<wxWindow*>(event.GetEventObject());
    auto& pending = PendingPositions();
    const auto found = pending.find(window);
    if (found == pending.end()) {
        return;
    }
    if (event.GetEventType() == wxEVT_DESTROY || gtk_widget_get_mapped(Widget(*window))) {
        pending.erase(found);
        return;
    }
    // The window-size hints set again before the first show drop the
    // user-position flag, so it is set once more on each step before mapping.
    ApplyPosition(*window, found->second);
}

}  // namespace

void KeepPositionWhenMapped(wxTopLevelWindow& window, wxPoint position) {
    if (!Widget(window) || gtk_widget_get_mapped(Widget(window))) {
        return;
    }
    auto& pending = PendingPositions();
    if (pending.find(&window) == pending.end()) {
        window.Bind(wxEVT_CREATE, &OnWindowEvent);
        window.Bind(wxEVT_SIZE, &OnWindowEvent);
        window.Bind(wxEVT_DESTROY, &OnWindowEvent);
    }
    pending[&window] = position;
    ApplyPosition(window, position);
}
