// Every caption of the owner-drawn buttons fits its button, in both
// languages, as the X server shows it: the explorer's toggles, buttons and
// group labels, the main window's side menu and the crawl window's buttons.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include <wx/image.h>

#include "core/app_state.h"
#include "core/caption_layout.h"
#include "crawler/work_dlg.h"
#include "explorer/grid_dlg.h"
#include "gui_test_support.h"
#include "platform/ini.h"
#include "real_input.h"
#include "ui/main_dlg.h"
#include "ui/static_menu.h"
#include "ui/ui_resources.h"

namespace {

struct LanguageCase {
    const char* name;
    const wchar_t* languageFile;  // LANGFILE in config.ini
    int language;                 // the UI language it selects
};

// Test names and listings show the language.
void PrintTo(const LanguageCase& c, std::ostream* out) {
    *out << c.name;
}

// Free columns a caption leaves at each side of its button, the frame included.
constexpr int kFreeColumns = 3;

struct CaptionedButton {
    CStaticMenu* button;
    CaptionStyle style;
};

// The box around the caption's pixels in a picture of its button: in each row
// of the text rectangle, the pixels that stand out from the row's most
// frequent colour (the image's background, a gradient from top to bottom).
// The outermost columns are the image's frame, not the caption.
wxRect CaptionInk(const wxImage& shot, const CRect32& textRect) {
    wxRect ink;
    for (int y = textRect.top; y < textRect.bottom; ++y) {
        std::map<unsigned long, int> counts;
        for (int x = 0; x < shot.GetWidth(); ++x)
            ++counts[(shot.GetRed(x, y) << 16) | (shot.GetGreen(x, y) << 8) | shot.GetBlue(x, y)];
        unsigned long background = 0;
        int most = 0;
        for (const auto& [colour, count] : counts) {
            if (count > most) {
                background = colour;
                most = count;
            }
        }
        const int red = (background >> 16) & 0xff;
        const int green = (background >> 8) & 0xff;
        const int blue = background & 0xff;
        for (int x = std::max(1, textRect.left); x < textRect.right - 1; ++x) {
            const int difference =
                std::max({std::abs(shot.GetRed(x, y) - red), std::abs(shot.GetGreen(x, y) - green),
                          std::abs(shot.GetBlue(x, y) - blue)});
            if (difference > 40)
                ink.Union(wxRect(x, y, 1, 1));
        }
    }
    return ink;
}

// Each caption is on screen, inside its text rectangle and clear of the
// button's sides, so that captions of buttons side by side stay apart.
void ExpectCaptionsFit(const std::vector<CaptionedButton>& buttons) {
    for (const CaptionedButton& b : buttons) {
        SCOPED_TRACE(b.button->GetId());
        const wxSize size = b.button->GetClientSize();
        const CCaptionLayout layout = ComputeCaptionLayout(b.style, size.x, size.y);
        const wxImage shot = ScreenImage(b.button->GetScreenRect());
        ASSERT_TRUE(shot.IsOk());
        const wxRect ink = CaptionInk(shot, layout.textRect);
        ASSERT_FALSE(ink.IsEmpty()) << "no caption";
        SCOPED_TRACE(testing::Message() << "caption from x " << ink.GetLeft() << " to "
                                        << ink.GetRight() << " of " << size.x);
        EXPECT_GE(ink.GetLeft(), kFreeColumns);
        EXPECT_LT(ink.GetRight(), size.x - kFreeColumns);
        EXPECT_GT(ink.GetTop(), layout.textRect.top);
        EXPECT_LT(ink.GetBottom(), layout.textRect.bottom - 1);
    }
}

class CaptionsRealInputTest : public ::testing::TestWithParam<LanguageCase> {
protected:
    void SetUp() override {
        g_appState.m_ui.m_windowResources = &m_resources;
        // The language comes from config.ini, as the start-up in the main
        // window reads it; where that file lies is known after a first start-up.
        if (g_appState.m_paths.m_configFile.empty()) {
            CMainDlg first;
            first.InitMainWindow();
        }
        IniWriteString(L"CONFIG", L"LANGFILE", GetParam().languageFile,
                       g_appState.m_paths.m_configFile);
        // A project in memory only, without a result file.
        g_appState.ResetProject();
        g_appState.m_project.m_filePath = g_appState.m_paths.m_dataFolder + L"captions.vynq";
        g_appState.m_project.m_name = L"Site";
        g_appState.m_project.m_uri = L"https://site.test/";
        // No caption shows its hover image.
        MovePointerTo(wxPoint(wxGetDisplaySize().x - 1, wxGetDisplaySize().y - 1));
        m_main = new CMainDlg;
        m_main->InitMainWindow();
        ASSERT_EQ(g_appState.m_ui.m_language, GetParam().language);
        ShowOnScreen(*m_main);
    }
    void TearDown() override {
        m_main->Destroy();
        PumpEvents(100);
        IniWriteString(L"CONFIG", L"LANGFILE", L"english.lang", g_appState.m_paths.m_configFile);
        g_appState.SelectUiLanguage(kLanguageEnglish);
        g_appState.m_ui.m_windowResources = nullptr;
        g_appState.ResetProject();
    }
    static void ShowOnScreen(wxTopLevelWindow& window) {
        window.Show();
        ASSERT_TRUE(WaitUntilShown(window));
        PumpEvents(300);
    }
    std::string ShotName(const std::string& window) const {
        return "captions_" + window + "_" + GetParam().name;
    }

    CUiWindowResources m_resources;
    CMainDlg* m_main = nullptr;
};

TEST_P(CaptionsRealInputTest, MainWindowSideMenu) {
    ExpectCaptionsFit({{&m_main->WebsitesButton(), CaptionStyle::kMenu},
                       {&m_main->ReportsButton(), CaptionStyle::kMenu},
                       {&m_main->ExplorerButton(), CaptionStyle::kMenu},
                       {&m_main->SitemapButton(), CaptionStyle::kMenu}});
    SaveScreenshot(*m_main, ShotName("main_window"));
}

TEST_P(CaptionsRealInputTest, ExplorerTogglesButtonsAndLabels) {
    // An empty list under all the buttons.
    auto* grid = new CGridDlg(m_main);
    ShowOnScreen(*grid);
    ASSERT_TRUE(WaitUntil([grid] { return !grid->IsBusy(); }));
    PumpEvents(200);
    std::vector<CaptionedButton> buttons;
    for (GridDlgId id : {kIdGridInternal, kIdGridExternal, kIdGridOk, kIdGridRedirect,
                         kIdGridClientError, kIdGridServerError, kIdGridHtmlOnly})
        buttons.push_back({&grid->Button(id), CaptionStyle::kToggle});
    for (GridDlgId id : {kIdGridReset, kIdGridSearch, kIdGridLinkIn, kIdGridLinkOut,
                         kIdGridCloseSearch, kIdGridExportTxt, kIdGridExportCsv})
        buttons.push_back({&grid->Button(id), CaptionStyle::kButton});
    for (GridDlgId id : {kIdGridFilterLabel, kIdGridSearchLabel, kIdGridExportLabel})
        buttons.push_back({&grid->Button(id), CaptionStyle::kCentered});
    ExpectCaptionsFit(buttons);
    SaveScreenshot(*grid, ShotName("explorer"));
    grid->Destroy();
    PumpEvents(100);
}

TEST_P(CaptionsRealInputTest, CrawlWindowButtons) {
    auto* crawl = new CWorkDlg(nullptr);
    ShowOnScreen(*crawl);
    // Start shows its caption on the normal image, the others on the disabled one.
    ExpectCaptionsFit({{&crawl->StartButton(), CaptionStyle::kMenu},
                       {&crawl->PauseButton(), CaptionStyle::kMenu},
                       {&crawl->ResetButton(), CaptionStyle::kMenu},
                       {&crawl->OkButton(), CaptionStyle::kMenu}});
    SaveScreenshot(*crawl, ShotName("crawl_window"));
    crawl->Destroy();
    PumpEvents(100);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, CaptionsRealInputTest,
    ::testing::Values(LanguageCase{"English", L"english.lang", kLanguageEnglish},
                      LanguageCase{"German", L"deutsch.lang", kLanguageGerman}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
