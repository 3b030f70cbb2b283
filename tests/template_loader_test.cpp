/*
 * Checks how raw text resources become wide strings and how a page head is put into an HTML
 * template. DecodeTextResource is given UTF-16LE bytes with a byte-order mark and plain UTF-8
 * bytes. LoadTextResource and the app state's LoadPageTemplate are asked for an id that has no
 * resource. InsertPageHead is given a template with two head markers. Each expectation fixes one
 * rule: where the <TORVIX> markers cut the text, that CR LF becomes LF, and that blanks at the
 * ends are dropped.
 */
#include "core/template_loader.h"

#include <gtest/gtest.h>

#include "core/app_state.h"
#include "platform/unicode.h"

namespace {

// Builds UTF-16LE resource bytes: the two-byte little-endian byte-order mark, then the text in
// UTF-16LE. The mark's length is given explicitly.
std::string Utf16Resource(const std::wstring& text) {
    return std::string("\xFF\xFE", 2) + WideToUtf16Le(text);
}

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::wstring expected;
};

TEST(TemplateLoaderTest, DecodeTextResource) {
    // In the first case the marker lines go and each CR LF becomes LF, which leaves "line
    // one\nline two". In the third case the blanks and line ends on both sides are dropped.
    const DecodeCase cases[] = {
        {"UTF-16 with markers",
         Utf16Resource(L"<TORVIX>\r\nline one\r\nline two\r\n</TORVIX>"), L"line one\nline two"},
        {"UTF-8 with markers", "<TORVIX>\n  x\n</TORVIX>", L"x"},
        {"UTF-8 without markers", "\r\n plain \r\n", L"plain"},
        // Only the start marker drops the byte-order mark.
        {"UTF-16 without markers keeps its mark", Utf16Resource(L"\r\n plain \r\n"),
         L"\uFEFF\n plain"},
        {"text after end marker dropped", "<TORVIX>a</TORVIX>b<TORVIX>c", L"a"},
        {"empty", "", L""},
        // An odd last byte is not a character: nothing past the data is read.
        {"odd size", Utf16Resource(L"<TORVIX>ab</TORVIX>") + "x", L"ab"},
    };
    for (const auto& c : cases) {
        // All cases share one EXPECT, so the trace names the case that failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeTextResource(c.bytes), c.expected);
    }
}

// An id with nothing behind it gives empty text from both the raw loader and the page-template
// lookup, not an error.
TEST(TemplateLoaderTest, MissingResourceIsEmpty) {
    EXPECT_EQ(LoadTextResource(99999), L"");
    EXPECT_EQ(g_appState.LoadPageTemplate(99999), L"");
}

// The English UI table must come back already cleaned. Its first key is 0000 and its last is 1999,
// with an empty value, and it holds no CR, no marker name and no byte-order mark.
TEST(TemplateLoaderTest, EnglishTableHasNoMarkersOrCarriageReturns) {
    const std::wstring text = LoadTextResource(kEnglishUiTextResource);
    EXPECT_TRUE(text.starts_with(L"0000="));
    EXPECT_TRUE(text.ends_with(L"1999="));
    EXPECT_EQ(text.find(L'\r'), std::wstring::npos);
    EXPECT_EQ(text.find(L"TORVIX"), std::wstring::npos);
    EXPECT_EQ(text.find(L'\uFEFF'), std::wstring::npos);
}

// The head marker appears twice and both must be replaced. No #APPDIR# may remain. The folder must
// appear as a file URL base, with its blank written as %20 and res/ added.
TEST(TemplateLoaderTest, HeadIsInsertedWithTheProgramFolderAsBase) {
    const std::wstring page =
        InsertPageHead(L"<html><head>##HEAD##</head><body>##HEAD##</body></html>", L"/opt/q m/");
    EXPECT_EQ(page.find(L"##HEAD##"), std::wstring::npos);
    EXPECT_EQ(page.find(L"#APPDIR#"), std::wstring::npos);
    EXPECT_NE(page.find(L"<base href=\"file:///opt/q%20m/res/\">"), std::wstring::npos);
    EXPECT_NE(page.find(L"charset=utf-8"), std::wstring::npos);
    // A fragment without the head marker comes back as it was.
    EXPECT_EQ(InsertPageHead(L"<div>start</div>", L"/opt/q/"), L"<div>start</div>");
}

}  // namespace
