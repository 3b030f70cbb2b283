#include "ui/window_position_gtk.h"

#include <map>
#include <memory>
#include <string>

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

namespace {

// How long after mapping the window manager's frame and the toolkit's answer
// to it take to settle.
constexpr int kSettleMs = 500;

struct CPendingPlacement {
    wxRect rect;
    bool userPlaced = false;
    std::unique_ptr<wxTimer> settle;
};

// Windows on their way to the screen, with the rectangle their frame must take.
std::map<wxWindow*, CPendingPlacement>& PendingPlacements() {
    static std::map<wxWindow*, CPendingPlacement> pending;
    return pending;
}

GtkWidget* Widget(wxWindow& window) {
    return window.GetHandle();
}

void ApplyPosition(wxWindow& window, wxPoint position, bool userPlaced) {
    GtkWindow* native = GTK_WINDOW(Widget(window));
    if (userPlaced) {
        // The only way GTK offers to set the user-position flag is a geometry
        // string; it moves the window too, to the point given here.
        const std::string geometry =
            "+" + std::to_string(position.x) + "+" + std::to_string(position.y);
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        gtk_window_parse_geometry(native, geometry.c_str());
        G_GNUC_END_IGNORE_DEPRECATIONS
    } else {
        gtk_window_move(native, position.x, position.y);
    }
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
    auto& pending = PendingPlacements();
    const auto found = pending.find(window);
    if (found == pending.end()) {
        return;
    }
    if (event.GetEventType() == wxEVT_DESTROY) {
        pending.erase(found);
        return;
    }
    CPendingPlacement& placement = found->second;
    if (!gtk_widget_get_mapped(Widget(*window))) {
        // The window-size hints set again before the first show drop the
        // user-position flag, so it is set once more on each step before mapping.
        ApplyPosition(*window, placement.rect.GetPosition(), placement.userPlaced);
        return;
    }
    if (placement.settle) {
        return;
    }
    // Mapped: once the frame has settled, the size is set again if it came out
    // larger (a window manager may make a window smaller to fit the screen;
    // that is left as it is).
    placement.settle = std::make_unique<wxTimer>();
    placement.settle->Bind(wxEVT_TIMER, [window](wxTimerEvent&) {
        auto& waiting = PendingPlacements();
        const auto entry = waiting.find(window);
        if (entry == waiting.end()) {
            return;
        }
        // A window deleted without a destroy event has left the list of top-level windows.
        const bool alive = wxTopLevelWindows.Find(window) != nullptr;
        const wxSize wanted = entry->second.rect.GetSize();
        auto* topLevel = static_cast<wxTopLevelWindow*>(window);
        if (alive && !topLevel->IsMaximized() && topLevel->GetSize() != wanted &&
            topLevel->GetSize().x >= wanted.x && topLevel->GetSize().y >= wanted.y) {
            topLevel->SetSize(wanted);
        }
        // The timer is running this handler: it goes once the handler has returned.
        wxTheApp->CallAfter([window] { PendingPlacements().erase(window); });
    });
    placement.settle->StartOnce(kSettleMs);
}

}  // namespace

void KeepPlacementWhenMapped(wxTopLevelWindow& window, const wxRect& rect, bool userPlaced) {
    if (!Widget(window) || gtk_widget_get_mapped(Widget(window))) {
        return;
    }
    auto& pending = PendingPlacements();
    if (pending.find(&window) == pending.end()) {
        window.Bind(wxEVT_CREATE, &OnWindowEvent);
        window.Bind(wxEVT_SIZE, &OnWindowEvent);
        window.Bind(wxEVT_DESTROY, &OnWindowEvent);
    }
    pending[&window].rect = rect;
    pending[&window].userPlaced = userPlaced;
    ApplyPosition(window, rect.GetPosition(), userPlaced);
}
