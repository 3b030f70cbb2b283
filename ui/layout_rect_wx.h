#pragma once

#include <algorithm>

#include <wx/gdicmn.h>

#include "core/app_state.h"

// A layout rectangle as a control's place. A client area smaller than the
// fixed bands (as while a window is first realized) leaves an empty control
// rather than a negative size, which GTK refuses.
inline wxRect ToWxRect(const CRect32& r) {
    return wxRect(r.left, r.top, std::max(0, r.right - r.left), std::max(0, r.bottom - r.top));
}
