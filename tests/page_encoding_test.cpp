/*
 * Tests DecodePage, which turns fetched bytes, their Content-Type header and the page kind into
 * wide text plus the encoding chosen. The first table fixes the order of choice: a byte order
 * mark, then a known header label, then, for HTML, a META found by the prescan or, for style
 * sheets, a double-quoted @charset. After those come UTF-8 when the bytes are valid UTF-8 and
 * windows-1252 otherwise. The second table shows that a guessed encoding can still change when the
 * head declares one beyond the prescan's reach.
 */
#include "html/page_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using E = WebEncoding;

TEST(PageEncodingTest, ChoosesAsBrowsersChoose) {
    struct Case {
        const char* name;
        std::string contentType;
        PageKind kind;
        std::string bytes;
        std::wstring expected;
        WebEncoding encoding;
    };
    // koi8Title goes with title: the first row expects these bytes, read as KOI8-R, to give
    // exactly that text.
    const std::string koi8Title = "<title>\xF0\xD2\xC9\xD7\xC5\xD4</title>";
    const std::wstring title = L"<title>\u041F\u0440\u0438\u0432\u0435\u0442</title>";
    const PageKind html = PageKind::kHtml;
    const PageKind css = PageKind::kStyleSheet;
    // A mark beats even a header naming another encoding, and an unknown header label falls
    // through to the META. Some header labels map elsewhere: iso-8859-1 and us-ascii read as
    // windows-1252, and utf-16 without a mark reads as UTF-16LE. iso-2022-kr gives the replacement
    // encoding, whose whole output is a single U+FFFD. Rows holding zero bytes build std::string
    // with an explicit length, since a plain literal would end at the first zero.
    const Case cases[] = {
        {"META charset", "text/html", html, "<meta charset=koi8-r>" + koi8Title,
         L"<meta charset=koi8-r>" + title, E::kKoi8R},
        {"header over META", "text/html; charset=windows-1251", html, "<meta charset=koi8-r>\xCF",
         L"<meta charset=koi8-r>\u041F", E::kWindows1251},
        {"unknown header label: META", "text/html; charset=nonsense", html,
         "<meta charset=koi8-r>\xF0", L"<meta charset=koi8-r>\u041F", E::kKoi8R},
        {"iso-8859-1 header reads windows-1252", "text/html; charset=iso-8859-1", html,
         "\x93q\x94 \x96 \x80", L"\u201Cq\u201D \u2013 \u20AC", E::kWindows1252},
        {"us-ascii header reads windows-1252", "text/html; charset=us-ascii", html, "\x85\x99",
         L"\u2026\u2122", E::kWindows1252},
        {"utf-16le mark over a utf-8 header", "text/html; charset=utf-8", html,
         std::string("\xFF\xFEh\0i\0", 6), L"hi", E::kUtf16Le},
        {"utf-16be mark over META", "text/html", html, std::string("\xFE\xFF\0<\0p", 6), L"<p",
         E::kUtf16Be},
        {"utf-8 mark over a koi8-r header", "text/html; charset=koi8-r", html,
         "\xEF\xBB\xBF\xC3\xA9", L"\u00E9", E::kUtf8},
        {"nothing declared, valid utf-8", "text/html", html, "caf\xC3\xA9", L"caf\u00E9", E::kUtf8},
        {"nothing declared, not utf-8", "text/html", html, "caf\xE9", L"caf\u00E9",
         E::kWindows1252},
        {"META in a comment is not used", "text/html", html, "<!--<meta charset=koi8-r>-->\xC3\xA9",
         L"<!--<meta charset=koi8-r>-->\u00E9", E::kUtf8},
        {"utf-16 header without a mark", "text/html; charset=utf-16", html, std::string("h\0", 2),
         L"h", E::kUtf16Le},
        {"replacement header", "text/html; charset=iso-2022-kr", html, "<p>x</p>", L"\uFFFD",
         E::kReplacement},
        {"x-user-defined header", "text/html; charset=x-user-defined", html, "\x80", L"\uF780",
         E::kXUserDefined},
        {"style sheet ignores META", "text/css", css, "<meta charset=koi8-r>\xC3\xA9",
         L"<meta charset=koi8-r>\u00E9", E::kUtf8},
        {"style sheet @charset", "text/css", css, "@charset \"koi8-r\";\xF0",
         L"@charset \"koi8-r\";\u041F", E::kKoi8R},
        {"style sheet header over @charset", "text/css; charset=windows-1251", css,
         "@charset \"koi8-r\";\xCF", L"@charset \"koi8-r\";\u041F", E::kWindows1251},
        {"style sheet @charset utf-16 reads utf-8", "text/css", css, "@charset \"utf-16\";\xC3\xA9",
         L"@charset \"utf-16\";\u00E9", E::kUtf8},
        {"style sheet @charset in single quotes is not one", "text/css", css,
         "@charset 'koi8-r';\xF0", L"@charset 'koi8-r';\u00F0", E::kWindows1252},
        {"empty", "text/html", html, "", L"", E::kUtf8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Text and encoding are both compared, so a row fails even when the right text comes from
        // a different choice.
        const CPageText page = DecodePage(c.bytes, c.contentType, c.kind);
        EXPECT_EQ(page.text, c.expected);
        EXPECT_EQ(page.encoding, c.encoding);
    }
}

// A META of the head past the prescan's reach, met while the encoding is a guess.
TEST(PageEncodingTest, LateMetaOfTheHeadChangesAGuess) {
    struct Case {
        const char* name;
        std::string contentType;
        std::string head;
        std::string title;
        std::wstring expectedTitle;
        WebEncoding encoding;
    };
    const std::string koi8 = "\xF0\xD2\xC9\xD7\xC5\xD4";
    const std::wstring hello = L"\u041F\u0440\u0438\u0432\u0435\u0442";
    const std::wstring koi8As1252 = L"\u00F0\u00D2\u00C9\u00D7\u00C5\u00D4";
    // 1,100 blanks put every META of the head past the 1,024 bytes the prescan reads, so only the
    // later reading of the head can find it.
    const std::string pad(1100, ' ');
    // A comment of 1,100 x's does the same, and also checks that the later reading passes over a
    // long comment.
    const std::string comment = "<!--" + std::string(1100, 'x') + "-->";
    // Only a guess may change: a header label or a prescan META keeps its encoding. A META in a
    // comment, noscript or template, or after the body begins, leaves the guess as it was. Valid
    // UTF-8 is still overridden by a late windows-1251 META. A late UTF-16 label reads as UTF-8,
    // so the lone 0xE9 becomes U+FFFD.
    const Case cases[] = {
        {"META charset", "text/html", pad + "<meta charset=\"koi8-r\">", koi8, hello, E::kKoi8R},
        {"http-equiv after a long comment", "text/html",
         comment + "<meta http-equiv=Content-Type content=\"text/html; charset=KOI8-R\">", koi8,
         hello, E::kKoi8R},
        {"after a noscript pixel and a blank by reference", "text/html",
         pad + "<noscript><img src=p.gif></noscript>&#32;<meta charset=koi8-r>", koi8, hello,
         E::kKoi8R},
        {"after the head's end tag, before the body", "text/html",
         "</head>" + pad + "<meta charset=koi8-r>", koi8, hello, E::kKoi8R},
        {"first known label wins", "text/html",
         pad + "<meta charset=bogus><meta charset=koi8-r><meta charset=windows-1251>", koi8, hello,
         E::kKoi8R},
        {"label by reference, blanks around it", "text/html",
         pad + "<meta charset=\" koi8&#45;r \">", koi8, hello, E::kKoi8R},
        {"valid utf-8 that says windows-1251", "text/html", pad + "<meta charset=windows-1251>",
         "caf\xC3\xA9", L"caf\u0413\u00A9", E::kWindows1251},
        {"utf-16 reads utf-8", "text/html", pad + "<meta charset=utf-16le>", "caf\xC3\xA9 \xE9",
         L"caf\u00E9 \uFFFD", E::kUtf8},
        {"x-user-defined reads windows-1252", "text/html", pad + "<meta charset=x-user-defined>",
         "\x93q\x94", L"\u201Cq\u201D", E::kWindows1252},
        {"in a comment: the guess stays", "text/html", pad + "<!--<meta charset=koi8-r>-->", koi8,
         koi8As1252, E::kWindows1252},
        {"in a noscript: the guess stays", "text/html",
         pad + "<noscript><meta charset=koi8-r></noscript>", koi8, koi8As1252, E::kWindows1252},
        {"in a template: the guess stays", "text/html",
         pad + "<template><meta charset=koi8-r></template>", koi8, koi8As1252, E::kWindows1252},
        {"after the body began: the guess stays", "text/html",
         "</head><body>" + pad + "<meta charset=koi8-r>", koi8, koi8As1252, E::kWindows1252},
        {"a charset attribute decides alone", "text/html",
         pad + "<meta charset=bogus http-equiv=content-type content=\"text/html; charset=koi8-r\">",
         koi8, koi8As1252, E::kWindows1252},
        {"http-equiv other than Content-Type", "text/html",
         pad + "<meta http-equiv=refresh content=\"text/html; charset=koi8-r\">", koi8, koi8As1252,
         E::kWindows1252},
        {"a header's charset is no guess", "text/html; charset=windows-1251",
         pad + "<meta charset=koi8-r>", koi8, L"\u0440\u0422\u0419\u0427\u0415\u0424",
         E::kWindows1251},
        {"the prescan's META is no guess", "text/html",
         "<meta charset=windows-1251>" + pad + "<meta charset=koi8-r>", koi8,
         L"\u0440\u0422\u0419\u0427\u0415\u0424", E::kWindows1251},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row wraps its head and title in the same page, so only the head's contents decide
        // the outcome.
        const std::string bytes =
            "<html><head>" + c.head + "<title>" + c.title + "</title></head><body></body></html>";
        const CPageText page = DecodePage(bytes, c.contentType, PageKind::kHtml);
        // 7 is the length of <title>; the compared text is whatever lies between the title tags.
        const size_t open = page.text.find(L"<title>") + 7;
        EXPECT_EQ(page.text.substr(open, page.text.find(L"</title>") - open), c.expectedTitle);
        EXPECT_EQ(page.encoding, c.encoding);
    }
    // A style sheet has no head.
    const std::string sheet = std::string(1100, ' ') + "<meta charset=koi8-r>\xF0";
    // With no head, the late META is never read. The lone 0xF0 byte at the end is not valid UTF-8,
    // so the guess is windows-1252.
    EXPECT_EQ(DecodePage(sheet, "text/css", PageKind::kStyleSheet).encoding, E::kWindows1252);
}

}  // namespace
