// The website editor as the user meets it: opened by a click on a link of
// the page, every text in its place, in both languages.
#include <gtest/gtest.h>

#include <wx/stattext.h>

#include "core/template_loader.h"
#include "core/ui_text.h"
#include "modal_driver.h"
#include "real_input_main_window.h"
#include "ui/dialog_layout.h"
#include "ui/edit_website_dlg.h"

namespace {

struct LanguageCase {
    const char* name;
    int textResource;
};

// Test names and listings show the language.
void PrintTo(const LanguageCase& c, std::ostream* out) {
    *out << c.name;
}

// The controls of the editor at their places in dialog units.
struct ControlPlace {
    int id;
    int x, y, w, h;
};
constexpr ControlPlace kPlaces[] = {
    {kIdEditWebsiteTitle, 12, 12, 504, 24},
    {kIdDesignationLabel, 12, 54, 84, 18},
    {kIdDesignationEdit, 102, 54, 414, 18},
    {kIdDesignationHint, 102, 78, 414, 18},
    {kIdLocationLabel, 12, 108, 84, 18},
    {kIdLocationEdit, 102, 108, 414, 18},
    {kIdLocationHint, 102, 132, 414, 18},
    {kIdFolderNote, 102, 150, 414, 42},
    {wxID_OK, 330, 204, 90, 18},
    {wxID_CANCEL, 426, 204, 90, 18},
};

// Every control where the design puts it, on screen and inside the dialog;
// the labels hold their texts and are tall enough to show them.
void ExpectEveryControlInPlace(wxDialog& dialog) {
    EXPECT_EQ(dialog.GetClientSize(), DialogUnits(&dialog, 531, 236));
    const wxRect client(dialog.GetClientSize());
    for (const ControlPlace& place : kPlaces) {
        SCOPED_TRACE(place.id);
        wxWindow* control = dialog.FindWindow(place.id);
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->IsShownOnScreen());
        EXPECT_EQ(control->GetRect(), DialogRect(&dialog, place.x, place.y, place.w, place.h));
        EXPECT_TRUE(client.Contains(control->GetRect()));
    }
    for (const auto& [id, text] : {std::pair{kIdDesignationLabel, 109}, {kIdLocationLabel, 111}}) {
        auto* label = dynamic_cast<wxStaticText*>(dialog.FindWindow(id));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetLabel(), UiText(text));
        EXPECT_FALSE(label->GetLabel().empty());
        EXPECT_GE(label->GetSize().y, label->GetTextExtent(label->GetLabel()).y);
        EXPECT_GE(label->GetSize().x, label->GetTextExtent(label->GetLabel()).x);
    }
}

class EditWebsiteRealInputTest : public MainWindowRealInputTest,
                                 public ::testing::WithParamInterface<LanguageCase> {
protected:
    void SetUp() override {
        MainWindowRealInputTest::SetUp();
        LoadUiTextTable(LoadTextResource(GetParam().textResource));
    }
    void TearDown() override {
        LoadUiTextTable(LoadTextResource(kEnglishUiTextResource));
        MainWindowRealInputTest::TearDown();
    }
    // Clicks the link, checks the editor it opens and closes it with Esc.
    void CheckEditorOpenedBy(const wxString& link, const std::string& shot) {
        bool checked = false;
        bool closed = false;
        WhenModalShown([&](wxDialog& dialog) {
            EXPECT_TRUE(WaitUntilActive(dialog));
            EXPECT_EQ(dialog.GetTitle(), UiText(108));
            ExpectEveryControlInPlace(dialog);
            SaveScreenshot(dialog, shot);
            checked = true;
            PressEsc();
            closed = WaitUntil([&] { return !dialog.IsModal(); }, 5000);
        });
        ASSERT_TRUE(ClickPageElement(View(), link));
        ASSERT_TRUE(WaitUntil([&] { return checked; }));
        EXPECT_TRUE(closed);
    }
};

TEST_P(EditWebsiteRealInputTest, LabelsAndFieldsInPlaceForNewAndExistingWebsites) {
    const std::string language = GetParam().name;
    RunMainWindow([&] {
        // A new website: the editor of "addwebsite", closed without saving.
        m_window->ShowWebsitesPage();
        ASSERT_TRUE(PageShows("a[href$='/addwebsite']"));
        CheckEditorOpenedBy("a[href$='/addwebsite']", "edit_website_new_" + language);

        // An existing website: the editor of "editdetails".
        g_appState.NewProject();
        g_appState.m_project.m_name = L"Shop";
        g_appState.m_project.m_uri = L"https://www.example-shop.tld/";
        g_appState.SaveProject();
        m_window->ShowWebsiteDetails(g_appState.m_project.m_filePath);
        ASSERT_TRUE(PageShows("a[href$=editdetails]"));
        CheckEditorOpenedBy("a[href$=editdetails]", "edit_website_details_" + language);
    });
}

INSTANTIATE_TEST_SUITE_P(Languages, EditWebsiteRealInputTest,
                         ::testing::Values(LanguageCase{"English", kEnglishUiTextResource},
                                           LanguageCase{"German", kGermanUiTextResource}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
