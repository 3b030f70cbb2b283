/*
 * Builds the program's fonts. FaceName maps a caption face to an installed family, CaptionFont
 * sizes a font by the pixel height of its character cell, and CreateSharedFonts fills the shared
 * resources with fonts sized in points.
 */
#include "ui/ui_fonts.h"

#include <wx/settings.h>

#include "ui/ui_resources.h"

namespace {

// Carlito's ascent + descent is about 1.22 em; a pixel size here sets the em.
constexpr int kCellPercentOfEm = 122;

// Sizes are given in tenths of a point, so 130 gives 13.0 points.
wxFont PointFont(CaptionFace face, int tenthsOfPoint) {
    return wxFont(wxFontInfo(tenthsOfPoint / 10.0).Family(wxFONTFAMILY_SWISS).FaceName(FaceName(face)));
}

}  // namespace

wxString FaceName(CaptionFace face) {
    if (face == CaptionFace::kCalibri) {
        return "Carlito";
    }
    return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetFaceName();
}

wxFont CaptionFont(CaptionFace face, int cellHeight) {
    // A 24-pixel cell gives an em of 24 * 100 / 122 = 19 pixels; the max keeps a zero or tiny cell
    // height at one pixel.
    const int em = std::max(1, cellHeight * 100 / kCellPercentOfEm);
    return wxFont(wxFontInfo(wxSize(0, em)).Family(wxFONTFAMILY_SWISS).FaceName(FaceName(face)));
}

void CreateSharedFonts(CUiWindowResources& resources) {
    resources.m_headerFont = PointFont(CaptionFace::kCalibri, 200);
    resources.m_normalFont = PointFont(CaptionFace::kCalibri, 130);
    resources.m_smallFont = PointFont(CaptionFace::kCalibri, 110);
    resources.m_gridFont = PointFont(CaptionFace::kSegoeUi, 90);
    resources.m_workListFont = PointFont(CaptionFace::kSegoeUi, 90);
    resources.m_gridLabelFont = PointFont(CaptionFace::kSegoeUi, 110);
    resources.m_workTitleFont = PointFont(CaptionFace::kCalibri, 180);
}
