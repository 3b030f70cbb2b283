/*
 * Turns places given in the design's dialog units into wxWidgets pixel rectangles and puts
 * controls, labels and an OK/Cancel pair there. Controls grow to their best height about the same
 * centre. Labels keep their text height, either at the top of the place or centred in it.
 */
#include "explorer/dialog_layout_wx.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/window.h>

#include "explorer/dialog_units.h"

namespace {

// CRect32 holds four edges, while wxRect takes an origin and a size.
wxRect ToWx(const CRect32& r) {
    return wxRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

}  // namespace

void PlaceInDialogUnits(wxWindow* control, int left, int top, int width, int height) {
    wxRect rect = ToWx(DialogUnitsToPixels(left, top, width, height));
    const int needed = control->GetBestSize().y;
    // Example: a place 14 pixels high for a control that needs 22 moves up by (22 - 14) / 2 = 4
    // and becomes 22 high, keeping its centre.
    if (needed > rect.height) {
        rect.y -= (needed - rect.height) / 2;
        rect.height = needed;
    }
    control->SetSize(rect);
}

void PlaceLabelInDialogUnits(wxWindow* label, int left, int top, int width, int height,
                             bool centred) {
    const wxRect place = ToWx(DialogUnitsToPixels(left, top, width, height));
    const int textHeight = label->GetBestSize().y;
    if (centred) {
        // A text taller than its place gets a negative offset and sticks out above and below
        // equally.
        label->SetSize(place.x, place.y + (place.height - textHeight) / 2, place.width, textHeight);
    } else {
        // Top-aligned labels take the whole place height, or more when the text needs it.
        label->SetSize(place.x, place.y, place.width, std::max(textHeight, place.height));
    }
}

void AddOkCancelButtons(wxWindow* dialog, const wxString& ok, const wxString& cancel, int okLeft,
                        int cancelLeft, int top, int width, int height) {
    auto* okButton = new wxButton(dialog, wxID_OK, ok);
    PlaceInDialogUnits(okButton, okLeft, top, width, height);
    // Enter triggers OK; with the ids wxID_OK and wxID_CANCEL the dialog's standard handling ends
    // it.
    okButton->SetDefault();
    auto* cancelButton = new wxButton(dialog, wxID_CANCEL, cancel);
    PlaceInDialogUnits(cancelButton, cancelLeft, top, width, height);
}
