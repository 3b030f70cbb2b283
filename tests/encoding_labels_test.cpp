/*
 * Checks that EncodingOfLabel turns a label text into a WebEncoding, or into none for an unknown
 * label, and that EncodingName gives a name that maps back to its own encoding. Both tests are
 * tables of cases run in one loop, each under its own trace name.
 */
#include "html/encoding_labels.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// By the cases, ASCII letter case is ignored, and space, tab, newline, form feed and carriage
// return are trimmed from both ends. Several labels fold into one encoding, so "latin1" gives
// kWindows1252 and "GB2312" gives kGbk. A near match, an empty label or a 200-character label
// gives nullopt.
TEST(EncodingLabelsTest, LabelsMapAsBrowsersMapThem) {
    using E = WebEncoding;
    struct Case {
        const char* name;
        std::string label;
        // nullopt requires the label to be unknown. EXPECT_EQ on two optionals checks both
        // presence and value.
        std::optional<WebEncoding> expected;
    };
    const Case cases[] = {
        {"utf-8", "utf-8", E::kUtf8},
        {"utf8, any case", "UTF8", E::kUtf8},
        {"old utf-8 alias", "unicode-1-1-utf-8", E::kUtf8},
        {"white space trimmed", " \t\n\f\rkoi8-r\r\n", E::kKoi8R},
        {"koi8-ru reads as koi8-u", "koi8-ru", E::kKoi8U},
        // Latin-1 and ASCII read as windows-1252 in every browser.
        {"iso-8859-1", "ISO-8859-1", E::kWindows1252},
        {"latin1", "latin1", E::kWindows1252},
        {"us-ascii", "us-ascii", E::kWindows1252},
        {"ascii", "ascii", E::kWindows1252},
        {"ansi_x3.4-1968", "ANSI_X3.4-1968", E::kWindows1252},
        {"iso-8859-9 is windows-1254", "iso-8859-9", E::kWindows1254},
        {"tis-620 is windows-874", "TIS-620", E::kWindows874},
        {"iso-8859-11 is windows-874", "iso-8859-11", E::kWindows874},
        {"iso-8859-8-i apart from iso-8859-8", "iso-8859-8-i", E::kIso8859_8I},
        {"visual hebrew", "visual", E::kIso8859_8},
        {"iso-8859-16", "iso-8859-16", E::kIso8859_16},
        {"cp1251", "cp1251", E::kWindows1251},
        {"x-mac-ukrainian", "x-mac-ukrainian", E::kXMacCyrillic},
        {"gb2312 is gbk", "GB2312", E::kGbk},
        {"gb18030", "gb18030", E::kGb18030},
        {"big5-hkscs is big5", "big5-hkscs", E::kBig5},
        {"sjis", "sjis", E::kShiftJis},
        {"windows-31j", "Windows-31J", E::kShiftJis},
        {"ks_c_5601-1987 is euc-kr", "ks_c_5601-1987", E::kEucKr},
        {"iso-2022-jp", "iso-2022-jp", E::kIso2022Jp},
        {"euc-jp", "x-euc-jp", E::kEucJp},
        {"iso-2022-kr is replacement", "iso-2022-kr", E::kReplacement},
        {"hz-gb-2312 is replacement", "hz-gb-2312", E::kReplacement},
        {"utf-16 is little-endian", "utf-16", E::kUtf16Le},
        {"unicodefffe is big-endian", "unicodeFFFE", E::kUtf16Be},
        {"x-user-defined", "x-user-defined", E::kXUserDefined},
        {"unknown", "x-no-such", std::nullopt},
        {"empty", "", std::nullopt},
        {"only white space", "  ", std::nullopt},
        // Only ASCII white space is trimmed; a no-break space leaves a label unknown.
        {"no-break space", "\xC2\xA0utf-8", std::nullopt},
        {"vertical tab is not trimmed", "\vutf-8", std::nullopt},
        {"near a label", "utf-8x", std::nullopt},
        {"longer than any label", std::string(200, 'a'), std::nullopt},
        {"quotes are not stripped here", "\"utf-8\"", std::nullopt},
    };
    // SCOPED_TRACE adds the case name to any failure, since every case shares this one test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EncodingOfLabel(c.label), c.expected);
    }
}

// Each name keeps its exact spelling, for example "Shift_JIS" with capitals and an underscore. It
// is then read back as a label, so a name that the label lookup does not know fails here.
TEST(EncodingLabelsTest, EveryEncodingHasItsName) {
    struct Case {
        WebEncoding encoding;
        const char* expected;
    };
    const Case cases[] = {
        {WebEncoding::kUtf8, "UTF-8"},
        {WebEncoding::kWindows1252, "windows-1252"},
        {WebEncoding::kShiftJis, "Shift_JIS"},
        {WebEncoding::kXUserDefined, "x-user-defined"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(EncodingName(c.encoding), c.expected);
        // A name is a label of its own encoding.
        EXPECT_EQ(EncodingOfLabel(EncodingName(c.encoding)), c.encoding);
    }
}

}  // namespace
