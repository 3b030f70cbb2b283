/*
 * Drives a CStaticMenu toggle inside a real dialog with simulated pointer input, and checks how
 * clicks are counted, when and how its tooltip is shown and dismissed, and where keyboard focus
 * stays. The fixture gives the button three single-colour state bitmaps, starts it checked in
 * toggle mode, and records in m_states the checked state that each command event sees, so tests
 * compare that list with an expected sequence. SetUp waits for the dialog to be on screen and ends
 * by moving the pointer off the button, so each test starts with no hover and no tooltip pending.
 */
#include "ui/static_menu.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/popupwin.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "gui_test_support.h"
#include "real_input.h"

namespace {

// Builds a 120 x 60 bitmap, the button's own size, filled with one colour.
wxBitmap Filled(const wxColour& colour) {
    wxBitmap bitmap(120, 60, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(colour));
    dc.Clear();
    // Deselecting the bitmap before returning releases it from the memory DC, so it can be used
    // once the DC is gone.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// Scans the area with inclusive bounds, because GetBottom and GetRight are the last row and column
// inside it, and compares red, green and blue exactly. An empty area checks nothing and returns
// false.
bool HasPixel(const wxImage& image, const wxRect& area, const wxColour& colour) {
    for (int y = area.GetTop(); y <= area.GetBottom(); ++y) {
        for (int x = area.GetLeft(); x <= area.GetRight(); ++x) {
            if (image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
                image.GetBlue(x, y) == colour.Blue()) {
                return true;
            }
        }
    }
    return false;
}

wxColour PixelAt(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// A toggle with a tooltip in a window of its own, driven with real pointer input.
class StaticMenuRealInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_owner = new wxDialog(nullptr, wxID_ANY, "Buttons", wxPoint(200, 150), wxSize(400, 300));
        // A second child, so that the dialog does not stretch the button over itself.
        new wxWindow(m_owner, wxID_ANY, wxPoint(250, 200), wxSize(20, 20));
        m_button = new CStaticMenu(m_owner, 1015);
        m_button->m_bitmapNormal = Filled(wxColour(0, 0, 160));
        m_button->m_bitmapHover = Filled(wxColour(0, 160, 0));
        m_button->m_bitmapChecked = Filled(wxColour(160, 0, 0));
        m_button->m_toggleMode = true;
        // Starting checked means the first click's command sees false, because the toggle has
        // already flipped by the time the command arrives.
        m_button->m_checked = true;
        m_button->SetSize(wxRect(40, 40, 120, 60));
        m_button->SetToolTip("Show internal URIs");
        // Bound on the dialog rather than the button: the button's command event travels up to its
        // parent, and the handler records m_checked as it stands at that moment.
        m_owner->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
            if (event.GetId() == 1015) {
                m_states.push_back(m_button->m_checked);
            }
        });
        m_owner->Show();
        ASSERT_TRUE(WaitUntil([this] { return m_owner->IsShownOnScreen(); }));
        PumpEvents(300);
        MovePointerAway();
    }
    void TearDown() override {
        m_owner->Destroy();
        PumpEvents(100);
    }
    // (60, 30) is the centre of the 120 x 60 button, in the button's own coordinates.
    void MoveOntoButton() { MovePointerTo(ScreenPoint(*m_button, wxPoint(60, 30))); }
    void MovePointerAway() {
        // (300, 250) in the dialog lies outside both the button (40..160 by 40..100) and the
        // second child (250..270 by 200..220).
        MovePointerTo(ScreenPoint(*m_owner, wxPoint(300, 250)));
        PumpEvents(200);
    }
    const CToolTip& Tip() { return *m_button->ToolTip(); }
    bool TipShown() { return Tip().IsShown(); }

    wxDialog* m_owner = nullptr;
    CStaticMenu* m_button = nullptr;
    std::vector<bool> m_states;  // the toggle state each click command saw
};

// A double click yields a single command. A lone press, with no release yet, already yields the
// next command, which the test waits for before releasing.
TEST_F(StaticMenuRealInputTest, ADoubleClickIsOneClick) {
    DoubleClickAt(ScreenPoint(*m_button, wxPoint(60, 30)));
    PumpEvents(600);
    EXPECT_EQ(m_states, std::vector<bool>{false});
    EXPECT_FALSE(m_button->m_checked);

    // The press alone is the click.
    wxUIActionSimulator input;
    input.MouseDown();
    EXPECT_TRUE(WaitUntil([this] { return m_states.size() == 2; }, 3000));
    input.MouseUp();
    PumpEvents(200);
    EXPECT_EQ(m_states, (std::vector<bool>{false, true}));
}

TEST_F(StaticMenuRealInputTest, ToolTipShowsAfterHalfASecondInItsColoursAndGoesOnAClick) {
    MoveOntoButton();
    PumpEvents(250);
    EXPECT_FALSE(TipShown());
    // The tip must not be up after 250 ms on the button, yet must appear within three seconds. Its
    // own window must also be mapped before its pixels are read.
    ASSERT_TRUE(WaitUntil([this] { return TipShown(); }, 3000));
    ASSERT_TRUE(WaitUntil([this] { return Tip().Window()->IsShownOnScreen(); }, 3000));
    PumpEvents(200);

    const wxRect tipRect = Tip().Window()->GetScreenRect();
    const wxImage tip = ScreenImage(tipRect);
    SCOPED_TRACE(testing::Message() << "tip at " << tipRect.x << "," << tipRect.y << " "
                                    << tipRect.width << "x" << tipRect.height);
    // The corners show a grey frame one pixel wide, (1, 1) shows a white inner line, and a pixel
    // of grey 92 must appear somewhere inside the frame.
    EXPECT_EQ(PixelAt(tip, 0, 0), wxColour(128, 128, 128));
    EXPECT_EQ(PixelAt(tip, tipRect.width - 1, tipRect.height - 1), wxColour(128, 128, 128));
    EXPECT_EQ(PixelAt(tip, 1, 1), wxColour(255, 255, 255));
    const wxRect inside(2, 2, tipRect.width - 4, tipRect.height - 4);
    EXPECT_TRUE(HasPixel(tip, inside, wxColour(92, 92, 92)));
    EXPECT_GT(tipRect.y, m_button->GetScreenRect().y + 30);  // below the pointer
    SaveScreenshot(*m_owner, "static_menu_tooltip");

    ClickAt(ScreenPoint(*m_button, wxPoint(60, 30)));
    EXPECT_TRUE(WaitUntil([this] { return !TipShown(); }, 3000));
    // It stays away while the pointer rests on the clicked button.
    PumpEvents(800);
    EXPECT_FALSE(TipShown());
}

TEST_F(StaticMenuRealInputTest, ToolTipGoesWhenThePointerLeaves) {
    MoveOntoButton();
    ASSERT_TRUE(WaitUntil([this] { return TipShown(); }, 3000));
    MovePointerAway();
    EXPECT_TRUE(WaitUntil([this] { return !TipShown(); }, 3000));
}

class CProbeDialog : public wxDialog {
public:
    explicit CProbeDialog(wxWindow* owner) : wxDialog(owner, wxID_ANY, "Probe") {}
};

TEST_F(StaticMenuRealInputTest, ToolTipGoesWhenAModalDialogOpens) {
    MoveOntoButton();
    ASSERT_TRUE(WaitUntil([this] { return TipShown(); }, 3000));
    bool shownInModal = true;
    // shownInModal starts as true, so the test also fails if the driver never ran inside the modal
    // dialog.
    CWhenModalOpens<CProbeDialog> driver([&](CProbeDialog& dialog) {
        shownInModal = TipShown();
        dialog.EndModal(wxID_CANCEL);
    });
    CProbeDialog dialog(m_owner);
    dialog.ShowModal();
    EXPECT_FALSE(shownInModal);
}

}  // namespace

TEST_F(StaticMenuRealInputTest, AClickLeavesTheKeyboardFocusWhereItWas) {
    // The field sits below the button. Waiting for one recorded command ensures the click was
    // handled before focus is checked.
    auto* field = new wxTextCtrl(m_owner, wxID_ANY, "", wxPoint(40, 150), wxSize(120, 30));
    ASSERT_TRUE(WaitUntilActive(*m_owner));
    field->SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == field; }));
    ClickWindow(*m_button);
    ASSERT_TRUE(WaitUntil([this] { return m_states.size() == 1; }, 3000));
    PumpEvents(300);
    EXPECT_EQ(wxWindow::FindFocus(), field);
}
