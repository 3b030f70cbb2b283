/*
 * The models behind the settings dialogs are run here without windows. CEditWebsiteModel and
 * TakeWebsiteValues handle the website name and address, CEditArrayModel the four list editors,
 * CMinMaxDefaultModel number fields, and CUserAgentModel the user-agent choice. Each model is
 * built from the current values, changed by calls such as Add, Select or Choose, and yields its
 * result through Confirm, Result or TakeWebsiteValues. The only shared state is the UI text table,
 * loaded in English where a test reads texts.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/template_loader.h"
#include "core/ui_text.h"
#include "pages/edit_array_model.h"
#include "pages/edit_website_model.h"
#include "pages/user_agent_model.h"
#include "pages/value_editor_model.h"

namespace {

// The list editor's modes, as the commands number them.
constexpr int kEditIncludes = 0;
constexpr int kEditExcludes = 1;
constexpr int kEditHomePageNames = 2;
constexpr int kEditBlacklist = 3;

using Strings = std::vector<std::wstring>;

TEST(EditWebsiteModelTest, OkCleansTheAddressOnly) {
    struct Case {
        const char* name;
        std::wstring location;
        std::wstring expected;
    };
    const Case cases[] = {
        {"blanks around and inside", L"  www.example.tld/my folder/ ",
         L"https://www.example.tld/my folder/"},
        {"upper-case prefix kept", L"HTTP://www.example.tld/", L"HTTP://www.example.tld/"},
        {"https kept", L"https://www.example.tld/", L"https://www.example.tld/"},
        {"ftp gets https in front", L"ftp://files.example.tld/",
         L"https://ftp://files.example.tld/"},
        {"empty", L"", L"https://"},
        {"markup escaped before the prefix", L"<a>\"x\"", L"https://%3Ca%3E%22x%22"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEditWebsiteModel model{L"  Blank name ", c.location};
        model.Confirm();
        EXPECT_EQ(model.m_location, c.expected);
        EXPECT_EQ(model.m_designation, L"  Blank name ");
    }
}

// Each line break, CRLF or lone LF, becomes one blank and nothing is trimmed, which leaves the
// trailing blank.
TEST(EditWebsiteModelTest, OkPutsAPastedNameOnOneLine) {
    CEditWebsiteModel model{L"My\r\nsite\n", L"www.example.tld"};
    model.Confirm();
    EXPECT_EQ(model.m_designation, L"My site ");
}

TEST(EditWebsiteModelTest, AddressKeptMessage) {
    LoadUiTextTable(LoadTextResource(kEnglishUiTextResource));
    // The table entry's text is followed by the address that was kept.
    EXPECT_EQ(AddressKeptMessage(L"https://x"),
              L"The address could not be read, so the previous address was kept: https://x");
}

// TakeWebsiteValues stores the name in every case but the address only when it can be
// canonicalised. Blanks become %20, dot segments are removed, scheme and host are lower-cased and
// the default port is dropped, while the path keeps its case. A 5000-letter path fails, so the
// call returns false and the old address stays.
TEST(EditWebsiteModelTest, AnAddressThatCannotBeCanonicalisedIsNotTaken) {
    struct Case {
        const char* name;
        std::wstring location;
        bool taken;
        std::wstring uri;
    };
    const Case cases[] = {
        {"blank escaped", L"https://www.example.tld/my folder/", true,
         L"https://www.example.tld/my%20folder/"},
        {"dot segments", L"https://www.example.tld/a/../b/", true, L"https://www.example.tld/b/"},
        {"capitals and the default port", L"HTTPS://WWW.Example.TLD:443/Shop/", true,
         L"https://www.example.tld/Shop/"},
        {"far too long", L"https://www.example.tld/" + std::wstring(5000, L'a'), false,
         L"https://old.example.tld/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProjectSettings project;
        project.m_uri = L"https://old.example.tld/";
        EXPECT_EQ(TakeWebsiteValues(project, {L"New", c.location}), c.taken);
        EXPECT_EQ(project.m_name, L"New");
        EXPECT_EQ(project.m_uri, c.uri);
    }
}

TEST(EditArrayModelTest, TextsAndListsByMode) {
    CProjectSettings project;
    project.m_includes = {L"i"};
    project.m_excludes = {L"e"};
    project.m_homePageNames = {L"h"};
    project.m_blacklist = {L"b"};
    struct Case {
        int mode;
        int caption, label, hint;
        std::wstring entry;
    };
    // Each mode names three UI text entries; the blacklist ones lie apart from those of the other
    // three modes.
    const Case cases[] = {
        {kEditIncludes, 237, 240, 243, L"i"},
        {kEditExcludes, 238, 241, 244, L"e"},
        {kEditHomePageNames, 239, 242, 245, L"h"},
        {kEditBlacklist, 281, 282, 283, L"b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const CEditArrayTexts texts = EditArrayTexts(c.mode);
        EXPECT_EQ(texts.m_caption, c.caption);
        EXPECT_EQ(texts.m_label, c.label);
        EXPECT_EQ(texts.m_hint, c.hint);
        // EditedList takes the list matching the mode straight from the project.
        EXPECT_EQ(EditedList(project, c.mode), Strings{c.entry});
    }
}

TEST(EditArrayModelTest, ButtonsChangeListAndEditText) {
    struct Case {
        const char* name;
        int mode;
        Strings start;
        std::function<void(CEditArrayModel&)> act;
        Strings entries;
        std::wstring editText;
        int selection;
    };
    const Case cases[] = {
        {"entries sorted without regard to case",
         kEditExcludes,
         {L"b", L"C", L"a"},
         [](CEditArrayModel&) {},
         {L"a", L"b", L"C"},
         L"",
         -1},
        {"includes need a prefix; the edit text stays",
         kEditIncludes,
         {},
         [](CEditArrayModel& m) {
             m.m_editText = L"www.example.tld";
             m.Add();
         },
         {},
         L"www.example.tld",
         -1},
        {"includes prefix is case-sensitive",
         kEditIncludes,
         {},
         [](CEditArrayModel& m) {
             m.m_editText = L"HTTP://x.tld/";
             m.Add();
         },
         {},
         L"HTTP://x.tld/",
         -1},
        {"includes with a prefix",
         kEditIncludes,
         {L"https://b.tld/"},
         [](CEditArrayModel& m) {
             m.m_editText = L"http://a.tld/";
             m.Add();
         },
         {L"http://a.tld/", L"https://b.tld/"},
         L"",
         -1},
        {"other modes take any text, untrimmed",
         kEditBlacklist,
         {},
         [](CEditArrayModel& m) {
             m.m_editText = L" .php";
             m.Add();
         },
         {L" .php"},
         L"",
         -1},
        {"a duplicate in another case adds nothing",
         kEditExcludes,
         {L"/Intern/"},
         [](CEditArrayModel& m) {
             m.m_editText = L"/intern/";
             m.Add();
         },
         {L"/Intern/"},
         L"",
         -1},
        {"selecting puts the trimmed entry in the edit field",
         kEditExcludes,
         {L" x ", L"y"},
         [](CEditArrayModel& m) { m.Select(0); },
         {L" x ", L"y"},
         L"x",
         0},
        {"adding before the selection keeps it on its entry",
         kEditExcludes,
         {L"m"},
         [](CEditArrayModel& m) {
             m.Select(0);
             m.m_editText = L"a";
             m.Add();
         },
         {L"a", L"m"},
         L"",
         1},
        {"update replaces the selected entry",
         kEditExcludes,
         {L"a", L"b"},
         [](CEditArrayModel& m) {
             m.Select(0);
             m.m_editText = L"z";
             // Update replaces the selected entry, sorts again and clears the edit text and the
             // selection.
             m.Update();
         },
         {L"b", L"z"},
         L"",
         -1},
        {"update keeps a change of letter case",
         kEditExcludes,
         {L"/intern/", L"x"},
         [](CEditArrayModel& m) {
             m.Select(0);
             m.m_editText = L"/Intern/";
             // The selected entry is not counted as a duplicate of itself, so only its letter case
             // changes.
             m.Update();
         },
         {L"/Intern/", L"x"},
         L"",
         -1},
        {"update to another entry's text does nothing",
         kEditExcludes,
         {L"a", L"b"},
         [](CEditArrayModel& m) {
             m.Select(0);
             m.m_editText = L"B";
             // "B" matches the other entry without regard to case, so the list and the selection
             // stay, while the edit text is still cleared.
             m.Update();
         },
         {L"a", L"b"},
         L"",
         0},
        {"update makes no prefix test",
         kEditIncludes,
         {L"https://a.tld/"},
         [](CEditArrayModel& m) {
             m.Select(0);
             // Unlike Add, Update takes the text without the prefix check.
             m.m_editText = L"www.b.tld";
             m.Update();
         },
         {L"www.b.tld"},
         L"",
         -1},
        {"update without a selection does nothing",
         kEditExcludes,
         {L"a"},
         [](CEditArrayModel& m) {
             m.m_editText = L"b";
             // With no selection Update changes nothing, not even the edit text.
             m.Update();
         },
         {L"a"},
         L"b",
         -1},
        {"delete the selected entry",
         kEditExcludes,
         {L"a", L"b"},
         [](CEditArrayModel& m) {
             m.Select(1);
             m.Delete();
         },
         {L"a"},
         L"",
         -1},
        {"delete without a selection does nothing",
         kEditExcludes,
         {L"a"},
         [](CEditArrayModel& m) {
             m.m_editText = L"t";
             // Delete likewise needs a selection and otherwise leaves the edit text alone.
             m.Delete();
         },
         {L"a"},
         L"t",
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The model sorts the start list when it is built, which is why the first case needs no
        // action to come out sorted.
        CEditArrayModel model(c.mode, c.start);
        c.act(model);
        EXPECT_EQ(model.Entries(), c.entries);
        EXPECT_EQ(model.m_editText, c.editText);
        EXPECT_EQ(model.Selection(), c.selection);
    }
}

TEST(EditArrayModelTest, OkTrimsAndDropsBlankEntriesInListOrder) {
    // Result trims every entry and drops those left blank, in the model's case-insensitive order,
    // so " A" comes first as "A".
    CEditArrayModel model(kEditExcludes, {L"b ", L"   ", L" A", L"c", L"d\r\ne"});
    // The list is stored on one line: a pasted line break becomes a blank.
    EXPECT_EQ(model.Result(), (Strings{L"A", L"b", L"c", L"d e"}));
}

TEST(ValueEditorModelTest, RangeLine) {
    LoadUiTextTable(LoadTextResource(kEnglishUiTextResource));
    struct Case {
        const char* name;
        int min, max;
        std::wstring range;
    };
    const Case cases[] = {
        {"threads", 1, 50, L"Please enter a value between 1 and 50."},
        {"retries", 0, 10, L"Please enter a value between 0 and 10."},
        {"description length", 1, 1000, L"Please enter a value between 1 and 1000."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMinMaxDefaultModel model;
        // The range sentence is the English table's text with min and max filled in; the other
        // arguments do not enter it.
        model.Setup(L"t", L"l", 5, c.min, c.max, 1);
        EXPECT_EQ(model.RangeLine(), c.range);
    }
}

TEST(ValueEditorModelTest, OkLimitsIntoTheRangeOrStaysOpen) {
    struct Case {
        const char* name;
        int min, max;
        std::wstring field;
        std::optional<int> result;
        int value;  // m_value afterwards; it starts at 7
    };
    // Confirm trims the field, parses an integer and clamps it into min..max, storing the result
    // in m_value and returning it, so "-3" with min 0 gives 0. A field that is not a whole 32-bit
    // integer gives nullopt and leaves m_value at 7, which keeps the dialog open.
    const Case cases[] = {
        {"80 threads give 50", 1, 50, L"80", 50, 50},
        {"0 threads give 1", 1, 50, L"0", 1, 1},
        {"retries accept 0", 0, 10, L"0", 0, 0},
        {"within the range", 0, 500, L"250", 250, 250},
        {"blanks around", 1, 50, L" 12 ", 12, 12},
        {"sign", 0, 10, L"-3", 0, 0},
        {"empty field: no integer, stays open", 1, 50, L"", std::nullopt, 7},
        {"letters", 1, 50, L"12a", std::nullopt, 7},
        {"sign only", 1, 50, L"-", std::nullopt, 7},
        {"beyond 32 bits", 1, 50, L"99999999999", std::nullopt, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMinMaxDefaultModel model;
        model.Setup(L"t", L"l", 7, c.min, c.max, 20);
        EXPECT_EQ(model.Confirm(c.field), c.result);
        EXPECT_EQ(model.m_value, c.value);
    }
    // The accepted range is exactly that of int32: its smallest value parses, and one past its
    // largest does not.
    EXPECT_EQ(ParseIntegerField(L"-2147483648"), INT32_MIN);
    EXPECT_EQ(ParseIntegerField(L"2147483648"), std::nullopt);
}

TEST(UserAgentModelTest, OpensOnTheStoredValue) {
    struct Case {
        const char* name;
        std::wstring userAgent;
        UserAgentChoice choice;
        std::wstring customText;
    };
    // The four preset codes match only exactly; anything else, empty included, opens as custom
    // with the stored text in the field.
    const Case cases[] = {
        {"desktop", L"N", UserAgentChoice::kDesktop, L""},
        {"mobile", L"M", UserAgentChoice::kMobile, L""},
        {"GoogleBot desktop", L"GB", UserAgentChoice::kGoogleBotDesktop, L""},
        {"GoogleBot mobile", L"GBM", UserAgentChoice::kGoogleBotMobile, L""},
        {"codes are case-sensitive", L"gbm", UserAgentChoice::kCustom, L"gbm"},
        {"custom text", L"MyBot/2.0", UserAgentChoice::kCustom, L"MyBot/2.0"},
        {"empty", L"", UserAgentChoice::kCustom, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CUserAgentModel model(c.userAgent);
        EXPECT_EQ(model.Choice(), c.choice);
        EXPECT_EQ(model.CustomText(), c.customText);
        // The custom field is enabled only for the custom choice.
        EXPECT_EQ(model.IsCustomTextEnabled(), c.choice == UserAgentChoice::kCustom);
    }
}

TEST(UserAgentModelTest, ChoicesAndOk) {
    struct Case {
        const char* name;
        std::wstring start;
        std::function<std::wstring(CUserAgentModel&)> act;
        std::wstring result;
    };
    // For a preset, Confirm returns its code and ignores the text. For custom it returns the text
    // untrimmed with each line break turned into one blank, so CRLF gives a single blank. Choosing
    // a preset clears the custom text, so switching back to custom shows an empty field.
    const Case cases[] = {
        {"preset", L"N",
         [](CUserAgentModel& m) {
             m.Choose(UserAgentChoice::kGoogleBotMobile);
             return m.Confirm(L"");
         },
         L"GBM"},
        {"custom as typed, untrimmed", L"N",
         [](CUserAgentModel& m) {
             m.Choose(UserAgentChoice::kCustom);
             return m.Confirm(L" Bot 1 ");
         },
         L" Bot 1 "},
        {"custom empty", L"X", [](CUserAgentModel& m) { return m.Confirm(L""); }, L""},
        // The text goes out as one request header line.
        {"custom line breaks as blanks", L"X",
         [](CUserAgentModel& m) { return m.Confirm(L"Bot\r\nX-Extra: 1"); }, L"Bot X-Extra: 1"},
        {"custom GB becomes the preset next time", L"N",
         [](CUserAgentModel& m) {
             m.Choose(UserAgentChoice::kCustom);
             return m.Confirm(L"GB");
         },
         L"GB"},
        {"preset then custom shows an empty field", L"MyBot",
         [](CUserAgentModel& m) {
             m.Choose(UserAgentChoice::kDesktop);
             m.Choose(UserAgentChoice::kCustom);
             return m.CustomText();
         },
         L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CUserAgentModel model(c.start);
        EXPECT_EQ(c.act(model), c.result);
    }
    // A custom "GB" is stored as the bare code, so the next model opened on it selects the preset.
    EXPECT_EQ(CUserAgentModel(L"GB").Choice(), UserAgentChoice::kGoogleBotDesktop);
}

}  // namespace
