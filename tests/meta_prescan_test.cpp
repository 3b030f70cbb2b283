/*
 * Checks the two entry points of the META prescan against tables of cases. PrescanEncoding takes
 * the start of a page's bytes and gives the encoding that a META element declares, or nothing.
 * EncodingOfMetaContent takes a content attribute's value alone. Each row carries a name that
 * SCOPED_TRACE attaches to any failure, so a failing row names itself and the loop goes on with
 * the rest.
 */
#include "html/meta_prescan.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using E = WebEncoding;

// The rows fix the prescan's rules. A known charset attribute decides at once. A content value
// counts only with an http-equiv of Content-Type. A META whose label is unknown passes the turn to
// the next META. UTF-16 labels read as UTF-8, and x-user-defined reads as windows-1252.
TEST(MetaPrescanTest, FindsTheEncodingAMetaDeclaresAsBrowsersDo) {
    struct Case {
        const char* name;
        std::string page;
        // std::nullopt marks rows where no META within reach yields a known encoding.
        std::optional<WebEncoding> expected;
    };
    // Worked limit: the filler's 1,000 bytes plus the 21 of "<meta charset=koi8-r>" end at byte
    // 1,021, inside the 1,024 the prescan reads. With 1,010 bytes the closing > falls at byte
    // 1,031, so that META is cut. With 1,024 bytes the META starts past the limit.
    const std::string filler(1000, 'x');
    const Case cases[] = {
        {"charset attribute", "<meta charset=\"koi8-r\">", E::kKoi8R},
        {"unquoted, capitals", "<META CHARSET=KOI8-R>", E::kKoi8R},
        {"single-quoted with blanks", "<meta charset=' windows-1251 '>", E::kWindows1251},
        {"slash after meta", "<meta/charset=gb2312>", E::kGbk},
        {"http-equiv before content",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">",
         E::kShiftJis},
        {"content before http-equiv",
         "<meta content='text/html;charset=windows-1251' http-equiv=content-type>",
         E::kWindows1251},
        {"content without http-equiv is not used",
         "<meta content=\"text/html; charset=koi8-r\"><meta charset=gbk>", E::kGbk},
        {"http-equiv of another kind", "<meta http-equiv=refresh content='charset=koi8-r'>",
         std::nullopt},
        {"first of two META elements", "<meta charset=koi8-r><meta charset=gbk>", E::kKoi8R},
        {"unknown label: the next META counts", "<meta charset=nonsense><meta charset=big5>",
         E::kBig5},
        {"repeated attribute: the first counts", "<meta charset=koi8-r charset=gbk>", E::kKoi8R},
        {"charset attribute wins over content",
         "<meta http-equiv=content-type content='charset=gbk' charset=koi8-r>", E::kKoi8R},
        {"unknown charset attribute blocks content",
         "<meta charset=nonsense http-equiv=content-type content='charset=gbk'>", std::nullopt},
        {"utf-16 declared reads as utf-8", "<meta charset=utf-16le>", E::kUtf8},
        {"utf-16be declared reads as utf-8", "<meta charset=UTF-16BE>", E::kUtf8},
        {"x-user-defined reads as windows-1252", "<meta charset=x-user-defined>", E::kWindows1252},
        {"after doctype and tags",
         "<!DOCTYPE html><html lang=en><head><title>T</title><meta charset=euc-jp>", E::kEucJp},
        {"in a comment", "<!-- <meta charset=koi8-r> --><title>x</title>", std::nullopt},
        {"after a comment", "<!-- c --><meta charset=koi8-r>", E::kKoi8R},
        // The comment's own dashes can close it.
        {"after an empty comment", "<!--><meta charset=koi8-r>", E::kKoi8R},
        {"in an unclosed comment", "<!-- <meta charset=koi8-r>", std::nullopt},
        {"after a quoted > in another tag", "<a title='<meta charset=gbk>'><meta charset=koi8-r>",
         E::kKoi8R},
        // A processing instruction ends at its first ">", here inside the META.
        {"in a processing instruction", "<?xml <meta charset=gbk>?><meta charset=koi8-r>",
         E::kKoi8R},
        {"end tag with attributes", "</p class='<meta charset=gbk>'><meta charset=koi8-r>",
         E::kKoi8R},
        // A script is not a comment to the prescan.
        {"in a script", "<script>'<meta charset=koi8-r>'</script>", E::kKoi8R},
        {"meta followed by a letter is another tag", "<metax charset=koi8-r>", std::nullopt},
        {"ends within the first 1,024 bytes", filler + "<meta charset=koi8-r>", E::kKoi8R},
        {"cut by the 1,024th byte", std::string(1010, 'x') + "<meta charset=koi8-r>", std::nullopt},
        {"after 1,024 bytes", std::string(1024, 'x') + "<meta charset=koi8-r>", std::nullopt},
        {"none", "<html><head><title>x</title></head></html>", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // EXPECT_EQ rather than ASSERT_EQ, so one failing row does not stop the rows after it.
        EXPECT_EQ(PrescanEncoding(c.page), c.expected);
    }
}

// Only the charset part of the value counts. The word must be followed by = (blanks allowed around
// it), and a quote must be matched. The label stops at ;, and an empty or unknown label gives
// nothing.
TEST(MetaPrescanTest, ExtractsTheCharsetOfAContentAttribute) {
    struct Case {
        const char* name;
        std::string content;
        std::optional<WebEncoding> expected;
    };
    const Case cases[] = {
        {"usual", "text/html; charset=koi8-r", E::kKoi8R},
        {"blanks around =", "text/html; charset = koi8-r", E::kKoi8R},
        {"double-quoted", "text/html; charset=\"koi8-r\"", E::kKoi8R},
        {"single-quoted", "text/html; charset='koi8-r'; x", E::kKoi8R},
        {"unmatched quote", "text/html; charset=\"koi8-r", std::nullopt},
        {"ends at ;", "text/html; charset=koi8-r;x=1", E::kKoi8R},
        {"a charset word without =, then one with", "text/html; charsetx; charset=gbk", E::kGbk},
        {"nothing after =", "text/html; charset=", std::nullopt},
        {"no charset", "text/html", std::nullopt},
        {"unknown label", "text/html; charset=nonsense", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EncodingOfMetaContent(c.content), c.expected);
    }
}

}  // namespace
