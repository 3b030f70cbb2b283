#pragma once

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/imaglist.h>

// Toolkit resources that several windows share; created by the main window.
class CUiWindowResources {
public:
    wxFont m_headerFont;
    wxFont m_normalFont;
    wxFont m_smallFont;
    wxFont m_gridFont;
    wxFont m_workListFont;
    wxFont m_workTitleFont;
    wxFont m_gridLabelFont;
    wxBitmap m_mainBackground;
    wxBitmap m_gridBackground;
    wxBitmap m_workBackground;
    wxImageList m_smallIcons;
};
