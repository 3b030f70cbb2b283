#include "platform/url.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/text_functions.h"
#include "platform/unicode.h"

namespace {

// A failure shown as a text that no URL can be, so one comparison covers both outcomes.
constexpr const wchar_t* kNone = L"<none>";

std::wstring Shown(const std::optional<std::wstring>& url) {
    return url.value_or(kNone);
}

struct CombineCase {
    const char* name;
    const wchar_t* base;
    const wchar_t* link;
    const wchar_t* expected;
};

// Base of the reference-resolution examples of RFC 3986, section 5.4.
constexpr const wchar_t* kRfcBase = L"http://a/b/c/d;p?q";

const CombineCase kCombineCases[] = {
    {"ParentFolderPage", L"http://www.example.com/folder/page.html", L"../b.html",
     L"http://www.example.com/b.html"},
    {"AbsoluteLinkCanonicalised", L"http://www.example.com/folder/page.html",
     L"http://other.example.org/x/./y/../z.html", L"http://other.example.org/x/z.html"},
    {"SiblingPage", L"http://www.example.com/folder/page.html", L"b.html",
     L"http://www.example.com/folder/b.html"},
    {"DotSlashPage", kRfcBase, L"./g", L"http://a/b/c/g"},
    {"SubFolder", kRfcBase, L"g/", L"http://a/b/c/g/"},
    {"SingleDot", kRfcBase, L".", L"http://a/b/c/"},
    {"DotSlash", kRfcBase, L"./", L"http://a/b/c/"},
    {"DoubleDot", kRfcBase, L"..", L"http://a/b/"},
    {"ParentThenPage", kRfcBase, L"../g", L"http://a/b/g"},
    {"TwoParents", kRfcBase, L"../..", L"http://a/"},
    {"TwoParentsThenPage", kRfcBase, L"../../g", L"http://a/g"},
    {"ParentsBeyondRootDropped", kRfcBase, L"../../../../g", L"http://a/g"},
    {"RootThenParentDropped", kRfcBase, L"/../g", L"http://a/g"},
    {"RootThenDot", kRfcBase, L"/./g", L"http://a/g"},
    {"DotThenParent", kRfcBase, L"./../g", L"http://a/b/g"},
    {"TrailingDotKeepsSlash", kRfcBase, L"./g/.", L"http://a/b/c/g/"},
    {"TrailingParentKeepsSlash", kRfcBase, L"g/h/..", L"http://a/b/c/g/"},
    {"DotInside", kRfcBase, L"g/./h", L"http://a/b/c/g/h"},
    {"ParentInside", kRfcBase, L"g/../h", L"http://a/b/c/h"},
    {"ParamsThenParent", kRfcBase, L"g;x=1/../y", L"http://a/b/c/y"},
    {"DotsInNamesAreNotSegments", kRfcBase, L"..g/g./.g/g..", L"http://a/b/c/..g/g./.g/g.."},
    {"DotSegmentsInBasePath", L"http://a/x/../y/./page.html", L"z.html", L"http://a/y/z.html"},
    {"EmptySegmentKept", L"http://a/b/", L"c//d/../e", L"http://a/b/c//e"},
    {"RootRelative", kRfcBase, L"/g", L"http://a/g"},
    {"ProtocolRelative", L"https://www.example.com/a/b.html", L"//cdn.example.net/lib.js",
     L"https://cdn.example.net/lib.js"},
    {"ProtocolRelativeHostOnly", kRfcBase, L"//g", L"http://g/"},
    {"QueryOnlyKeepsPath", kRfcBase, L"?y", L"http://a/b/c/d;p?y"},
    {"QueryOnlyDropsBaseFragment", L"http://a/b.html?q#f", L"?y", L"http://a/b.html?y"},
    {"PageWithQuery", kRfcBase, L"g?y", L"http://a/b/c/g?y"},
    {"DotSegmentsInQueryKept", kRfcBase, L"g?y/../x", L"http://a/b/c/g?y/../x"},
    {"FragmentOnlyKeepsQuery", kRfcBase, L"#s", L"http://a/b/c/d;p?q#s"},
    {"PageWithFragment", kRfcBase, L"g#s", L"http://a/b/c/g#s"},
    {"DotSegmentsInFragmentKept", kRfcBase, L"g#s/../x", L"http://a/b/c/g#s/../x"},
    {"QueryAndFragment", kRfcBase, L"g?y#s", L"http://a/b/c/g?y#s"},
    {"EmptyLinkIsBaseWithoutFragment", L"http://a/b/c.html?q#f", L"", L"http://a/b/c.html?q"},
    {"BaseWithoutPath", L"http://a", L"g", L"http://a/g"},
    {"PortKept", L"http://a:8080/b/c.html", L"../d.html", L"http://a:8080/d.html"},
    {"DefaultPortOfBaseDropped", L"http://a:80/b/", L"c", L"http://a/b/c"},
    {"HttpsDefaultPortOfBaseDropped", L"https://a:443/b/", L"c?Q=X#F", L"https://a/b/c?Q=X#F"},
    {"HostOfBaseLoweredPathCaseKept", L"http://WWW.Example.COM/Folder/", L"Page.HTML",
     L"http://www.example.com/Folder/Page.HTML"},
    {"RootRelativeAgainstBaseInCapitals", L"HTTP://LocalHost:80/Dir/Page.html", L"/Other.html",
     L"http://localhost/Other.html"},
    {"QueryOnlyAgainstBaseWithPort", L"http://A:8080/P.html", L"?Q=1", L"http://a:8080/P.html?Q=1"},
    {"AbsoluteLinkInCapitalsWithDefaultPort", L"https://a/", L"HTTP://LocalHost:80/P.html?Q=1#Top",
     L"http://localhost/P.html?Q=1#Top"},
    {"ProtocolRelativeInCapitalsWithDefaultPort", L"https://a/", L"//CDN.Example.NET:443/Lib.js",
     L"https://cdn.example.net/Lib.js"},
    // 80 is the default of http only: on https it is a port like any other.
    {"DefaultPortOfTheOtherSchemeKept", L"http://a/", L"https://B:80/x", L"https://b:80/x"},
    {"UserInfoOfLinkKeepsCase", L"http://a/", L"http://Ann:Pw@Example.COM:80/",
     L"http://Ann:Pw@example.com/"},
    {"PercentEscapesKept", L"http://a/b%7e/", L"c%2Fd%C3%A9.html",
     L"http://a/b%7e/c%2Fd%C3%A9.html"},
    {"BlankInPath", L"http://a/my folder/", L"my page.html",
     L"http://a/my%20folder/my%20page.html"},
    {"BlankInQueryAndFragment", L"http://a/b/", L"c?x=1 2#p q", L"http://a/b/c?x=1%202#p%20q"},
    {"InputsTrimmed", L"  http://a/b/c.html\r\n", L" \td.html  ", L"http://a/b/d.html"},
    // Browsers drop tabs and line breaks inside a URL, as when a link wraps in the source.
    {"LineBreakInsideRemoved", L"http://a/b/", L"c/\r\nd.html", L"http://a/b/c/d.html"},
    {"UppercaseSchemeLowered", L"http://a/b/", L"HTTPS://Host/X", L"https://host/X"},
    {"UppercaseBaseScheme", L"HTTP://a/b/c", L"d", L"http://a/b/d"},
    {"BackslashesInLink", L"http://a/b/c.html", L"..\\img\\x.png", L"http://a/img/x.png"},
    {"BackslashesInBase", L"http://a/b\\c\\d.html", L"e.html", L"http://a/b/c/e.html"},
    {"BackslashProtocolRelative", L"http://a/b/", L"\\\\host\\x", L"http://host/x"},
    {"BackslashInQueryKept", L"http://a/b/", L"c?d=\\e", L"http://a/b/c?d=\\e"},
    // Browsers read a scheme that matches the page's own as a relative link.
    {"SameSchemeWithoutSlashesIsRelative", kRfcBase, L"http:g", L"http://a/b/c/g"},
    {"OtherWebSchemeWithoutSlashesIsHost", L"http://a/b/", L"https:host/x", L"https://host/x"},
    {"FtpLinkAbsolute", L"http://a/b/", L"ftp://files.example.com/pub/../x.zip",
     L"ftp://files.example.com/x.zip"},
    {"FileBase", L"file:///home/user/site/index.html", L"../img/a.png",
     L"file:///home/user/img/a.png"},
    {"MailtoStandsAlone", L"http://a/b/", L"mailto:someone@example.com",
     L"mailto:someone@example.com"},
    {"MailtoKeepsItsTextAndEscapesBlanks", L"http://a/b/",
     L" MailTo:Some One@Example.com?subject=a/../b ",
     L"mailto:Some%20One@Example.com?subject=a/../b"},
    {"JavascriptStandsAlone", L"http://a/b/", L"javascript:void(0)", L"javascript:void(0)"},
    {"JavascriptSplitByLineBreak", L"http://a/b/", L"java\nscript:go('../x')",
     L"javascript:go('../x')"},
    {"TelWithBlank", L"http://a/b/", L"tel:+1 555 0100", L"tel:+1%20555%200100"},
    {"OpaqueBaseCannotResolve", L"mailto:someone@example.com", L"page.html", kNone},
    {"OpaqueBaseCannotResolveFragment", L"javascript:void(0)", L"#top", kNone},
    {"RelativeBaseFails", L"www.example.com/a/", L"b.html", kNone},
    {"EmptyBaseFails", L"", L"b.html", kNone},
    {"EmptyBaseAbsoluteLink", L"", L"http://a/b/../c", L"http://a/c"},
    {"BaseWithoutHostFails", L"http://", L"b.html", kNone},
    {"ProtocolRelativeWithoutHostFails", L"http://a/b/", L"//", kNone},
    {"BaseWithPortWithoutHostFails", L"http://:8080/b/", L"c", kNone},
    // Browsers escape what an address cannot hold raw in each of its parts.
    {"ControlsEscapedInEveryPart", L"http://a/b/", L"ff\fx.html?q\fr#f\fg",
     L"http://a/b/ff%0Cx.html?q%0Cr#f%0Cg"},
    {"UnclosedIpv6LiteralOfLinkFails", L"http://a/b/", L"//[::1/x", kNone},
};

TEST(UrlCombineTest, ResolvesLinksAsBrowsersDo) {
    for (const auto& c : kCombineCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Shown(UrlCombine(c.base, c.link)), c.expected);
    }
}

TEST(UrlCombineTest, ResultsAreAlreadyCanonical) {
    // The shared link helper canonicalises every combined URL again; that must change nothing.
    for (const auto& c : kCombineCases) {
        SCOPED_TRACE(c.name);
        const auto combined = UrlCombine(c.base, c.link);
        if (!combined)
            continue;
        EXPECT_EQ(Shown(UrlCanonicalize(*combined)), *combined);
    }
}

// The link helper the crawl uses gives the combined URL itself (canonical
// already), or nothing; inputs with blanks, tabs and line breaks around or
// inside come out the same.
TEST(UrlCombineTest, LinkHelperGivesTheCombinedUrl) {
    for (const auto& c : kCombineCases) {
        SCOPED_TRACE(c.name);
        const std::wstring expected = c.expected == std::wstring(kNone) ? L"" : c.expected;
        EXPECT_EQ(CombineUrl(c.base, c.link), expected);
    }
    const CombineCase more[] = {
        {"SurroundingLineBreaksAndTabs", L"\r\n\thttp://a/b/c.html\f", L"\v ../d.html\r\n",
         L"http://a/d.html"},
        {"FormFeedInsideEscaped", L"http://a/b/", L"c\fd", L"http://a/b/c%0Cd"},
        {"BlanksAroundAndInside", L"http://a/b/", L"  x y/./z  ", L"http://a/b/x%20y/z"},
    };
    for (const auto& c : more) {
        SCOPED_TRACE(c.name);
        const std::wstring combined = CombineUrl(c.base, c.link);
        EXPECT_EQ(combined, c.expected);
        EXPECT_EQ(CanonicalizeUrl(combined), combined);
    }
}

struct CanonicalizeCase {
    const char* name;
    const wchar_t* input;
    const wchar_t* expected;
};

const CanonicalizeCase kCanonicalizeCases[] = {
    {"BlankInPath", L"http://www.example.com/my folder/a b.html",
     L"http://www.example.com/my%20folder/a%20b.html"},
    {"AlreadyCanonical", L"https://www.example.com/a/b.html?x=1#top",
     L"https://www.example.com/a/b.html?x=1#top"},
    {"HostGainsSlash", L"http://www.example.com", L"http://www.example.com/"},
    {"HostWithQueryGainsSlash", L"http://www.example.com?x=1", L"http://www.example.com/?x=1"},
    {"DotSegments", L"http://a/b/./c/../d/e/../../f", L"http://a/b/f"},
    {"TrailingParent", L"http://a/b/c/..", L"http://a/b/"},
    {"TrailingDot", L"http://a/b/c/.", L"http://a/b/c/"},
    {"ParentAboveRootDropped", L"http://a/../b", L"http://a/b"},
    {"DotSegmentsInQueryKept", L"http://a/b?x=../c/./d", L"http://a/b?x=../c/./d"},
    {"DotSegmentsInFragmentKept", L"http://a/b#../c", L"http://a/b#../c"},
    {"SchemeAndHostLowered", L"HTTPS://WWW.Example.COM/A", L"https://www.example.com/A"},
    // Its escapes are no letters of the host: their digits stay as written.
    {"HostEscapesKeepTheirDigits", L"http://QUI%CB%A1%cb%a1mere.Invalid/",
     L"http://qui%CB%A1%cb%a1mere.invalid/"},
    {"PathQueryFragmentCaseKept", L"HTTP://LocalHost:8080/Dir/P.HTML?Q=A#Frag",
     L"http://localhost:8080/Dir/P.HTML?Q=A#Frag"},
    {"HttpDefaultPortDropped", L"http://a:80/b", L"http://a/b"},
    {"HttpsDefaultPortDropped", L"https://a:443/b", L"https://a/b"},
    {"FtpDefaultPortDropped", L"ftp://a:21/b", L"ftp://a/b"},
    {"DefaultPortWithoutPath", L"http://A:80", L"http://a/"},
    {"DefaultPortBeforeQuery", L"http://a:80?x=1", L"http://a/?x=1"},
    {"DefaultPortBeforeBackslash", L"http://a:80\\b", L"http://a/b"},
    {"EmptyPortDropped", L"http://a:/b", L"http://a/b"},
    {"OtherPortsKept", L"http://a:8080/b", L"http://a:8080/b"},
    {"DefaultPortOfTheOtherSchemeKept", L"https://a:80/b", L"https://a:80/b"},
    // A port is a number, as browsers read it: leading zeros go.
    {"DefaultPortWithLeadingZeros", L"http://a:0080/", L"http://a/"},
    {"PortWithLeadingZeros", L"http://a:08080/", L"http://a:8080/"},
    {"PortThatIsNoNumberKept", L"http://a:8o/", L"http://a:8o/"},
    {"UserInfoKept", L"ftp://User:Pw@A:2121/b", L"ftp://User:Pw@a:2121/b"},
    {"UserInfoBeforeDefaultPort", L"http://Ann:Pw@Host:80/", L"http://Ann:Pw@host/"},
    {"IPv6LiteralWithDefaultPort", L"http://[FE80::1]:80/", L"http://[fe80::1]/"},
    // The last colon is inside the brackets: no port to drop.
    {"IPv6LiteralWithoutPort", L"http://[::80]/", L"http://[::80]/"},
    // Other letters are the host mapping's task, which works on hosts apart from this form.
    {"NonAsciiHostLettersKept", L"http://CAF\u00c9.Example/", L"http://caf\u00c9.example/"},
    {"FileHostLowered", L"file://Server/Share/X.txt", L"file://server/Share/X.txt"},
    // Browsers read neither host nor port of other schemes.
    {"OtherSchemeHostAndPortKept", L"svn://Host:80/a", L"svn://Host:80/a"},
    // Escapes are neither decoded nor normalised: %2E%2E is not a dot segment, %7e stays lower.
    {"PercentEscapesKept", L"http://a/%7euser/%2E%2E/x%20y%2f",
     L"http://a/%7euser/%2E%2E/x%20y%2f"},
    {"NonAsciiKept", L"http://a/caf\u00e9/\u65e5\u672c", L"http://a/caf\u00e9/\u65e5\u672c"},
    {"BlanksEverywhere", L"http://a/b c?d e#f g", L"http://a/b%20c?d%20e#f%20g"},
    {"Trimmed", L" \t http://a/b \r\n", L"http://a/b"},
    {"TabInsideRemoved", L"http://a/b\t/c", L"http://a/b/c"},
    {"Backslashes", L"http://a\\b\\..\\c", L"http://a/c"},
    {"ExtraSlashesBeforeHost", L"http:///a/b", L"http://a/b"},
    // A file address has no port, so a colon after its host refuses it.
    {"FileHostWithColonFails", L"file://h:\x01:/", kNone},
    {"FileHostOfColonsFails", L"file://::", kNone},
    {"FileHostWithPortFails", L"file://h:80/x", kNone},
    {"FileIpv6HostKept", L"file://[::1]/x", L"file://[::1]/x"},
    {"FileWithoutHost", L"file:///tmp/x/../y.txt", L"file:///tmp/y.txt"},
    {"FileWithOneSlash", L"file:/tmp/y.txt", L"file:///tmp/y.txt"},
    {"OtherHierarchicalScheme", L"svn://host/a/../b", L"svn://host/b"},
    {"OtherSchemeEmptyPathKept", L"svn://host", L"svn://host"},
    // "//x" after the colon would read as a host, so the path keeps a "/." in front.
    {"OtherSchemePathLikeHost", L"foo:/.//x", L"foo:/.//x"},
    {"Mailto", L"mailto:a@example.com", L"mailto:a@example.com"},
    {"MailtoUppercase", L"MAILTO:A@Example.com", L"mailto:A@Example.com"},
    {"OpaqueDotsKept", L"urn:a/../b", L"urn:a/../b"},
    {"NoSchemeFails", L"www.example.com/a", kNone},
    {"EmptyFails", L"", kNone},
    {"BlankOnlyFails", L"   ", kNone},
    {"NoHostFails", L"https://", kNone},
    {"PortWithoutHostFails", L"http://:80/", kNone},
    // Without the default port it would read as an empty host with a port "80x".
    {"ColonInHostFails", L"http://:80x:80/", kNone},
    {"Ipv6HostKept", L"http://[::1]:80/", L"http://[::1]/"},
    {"UserInfoWithoutHostFails", L"http://Ann@/", kNone},
    // A bracket opened and never closed leaves no host: it would lose a colon
    // at every reading.
    {"UnclosedIpv6LiteralFails", L"http://[::", kNone},
    {"UnclosedIpv6LiteralOfFtpFails", L"ftp://[::", kNone},
    {"TextAfterIpv6LiteralFails", L"http://[::1]x/", kNone},
    {"BracketInNameFails", L"http://a]b/", kNone},
    {"EmptyIpv6LiteralFails", L"http://[]/", kNone},
    {"Ipv6LiteralWithPortKept", L"http://[::1]:8080/", L"http://[::1]:8080/"},
    {"ControlsAndDeleteInPath", L"http://a/f\fx\x01\x7F.html", L"http://a/f%0Cx%01%7F.html"},
    // What browsers escape in a path; "'" and the brackets stay.
    {"PathSetEscaped", L"http://a/p\"<>`{}'|^[]q", L"http://a/p%22%3C%3E%60%7B%7D'%7C%5E[]q"},
    {"SpecialQuerySetEscaped", L"http://a/s?x=\"<>`{}'|^[]\x7F",
     L"http://a/s?x=%22%3C%3E`{}%27|^[]%7F"},
    {"OtherSchemeQueryKeepsApostrophe", L"svn://h/p?a'b\"", L"svn://h/p?a'b%22"},
    {"FragmentSetEscaped", L"http://a/b#f\fg\"<>`{}'#", L"http://a/b#f%0Cg%22%3C%3E%60{}'#"},
    // The first colon parts user from password; a later one, or an "@" before
    // the last, is escaped.
    {"UserInfoSetEscaped", L"http://us\"er:pa:ss@h/", L"http://us%22er:pa%3Ass@h/"},
    {"UserInfoWithTwoAts", L"http://a@b@h/", L"http://a%40b@h/"},
    {"OpaqueControlsEscaped", L"javascript:a\fb\x7F", L"javascript:a%0Cb%7F"},
    {"EscapesNotEscapedAgain", L"http://a/f%0Cx?%22#%3C", L"http://a/f%0Cx?%22#%3C"},
};

TEST(UrlCanonicalizeTest, CanonicalForms) {
    for (const auto& c : kCanonicalizeCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Shown(UrlCanonicalize(c.input)), c.expected);
    }
}

// Stored addresses are compared as text: a canonical form reads back as itself.
TEST(UrlCanonicalizeTest, CanonicalFormsReadBackUnchanged) {
    for (const auto& c : kCanonicalizeCases) {
        SCOPED_TRACE(c.name);
        const auto canonical = UrlCanonicalize(c.input);
        if (canonical)
            EXPECT_EQ(Shown(UrlCanonicalize(*canonical)), *canonical);
        EXPECT_EQ(CanonicalizeUrl(CanonicalizeUrl(c.input)), CanonicalizeUrl(c.input));
    }
}

TEST(UrlHostTest, SchemeAndHostAsBrowsersWriteThem) {
    struct Case {
        const char* name;
        std::wstring url;
        std::wstring expected;
    };
    const Case cases[] = {
        {"scheme and host", L"HTTP://Example.COM/Docs/Index.html",
         L"http://example.com/Docs/Index.html"},
        {"port kept", L"HTTPS://Example.com:8443?Q=A", L"https://example.com:8443?Q=A"},
        {"user info as written", L"http://Ann:Pw@Example.com/", L"http://Ann:Pw@example.com/"},
        {"no path", L"http://Example.com", L"http://example.com"},
        {"fragment after the host", L"http://Example.com#Top", L"http://example.com#Top"},
        {"already lower case", L"http://example.com/A", L"http://example.com/A"},
        {"http default port", L"HTTP://Example.tld:80/Shop/", L"http://example.tld/Shop/"},
        {"https default port", L"https://Example.tld:443", L"https://example.tld"},
        {"empty port", L"http://Example.tld:/", L"http://example.tld/"},
        {"default port of the other scheme", L"https://a:80/", L"https://a:80/"},
        {"user info before a default port", L"http://Ann@A:80/B", L"http://Ann@a/B"},
        // Without "://" there is no scheme to know a default port by.
        {"no scheme", L"www.Example.com:80/A", L"www.example.com:80/A"},
        {"user info without scheme", L"Ann:Pw@Example.com/A", L"Ann:Pw@example.com/A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WithCanonicalSchemeAndHost(c.url), c.expected);
    }
}

// The crawl's start record is written by the host form and the site's links by
// the canonical form: for an address with a canonical path the two agree.
TEST(UrlHostTest, HostFormAgreesWithTheCanonicalForm) {
    const wchar_t* const addresses[] = {
        L"HTTP://Example.tld:80/",
        L"https://WWW.Example.tld:443/Shop/?Q=1",
        L"http://LocalHost:8080/P.html#Top",
        L"http://Ann:Pw@Example.tld:80/",
        L"http://a:/",
        L"ftp://Files.Example.tld:21/Pub/",
        L"https://[FE80::1]:443/",
    };
    for (const wchar_t* address : addresses) {
        SCOPED_TRACE(WideToUtf8(address));
        EXPECT_EQ(WithCanonicalSchemeAndHost(address), Shown(UrlCanonicalize(address)));
    }
}

TEST(UrlHostTest, HostSpanOfAnAddressWithoutScheme) {
    const CHostSpan span = FindHostSpan(L"www.Example.com/a/b");
    EXPECT_EQ(span.begin, 0u);
    EXPECT_EQ(span.end, 15u);
}

struct LengthCase {
    const char* name;
    std::wstring url;
    bool fits;
};

std::wstring UrlOfLength(size_t length, std::wstring_view tail = {}) {
    std::wstring url = L"http://a/";
    url.append(length - url.size() - tail.size(), L'x');
    url += tail;
    return url;
}

TEST(UrlLengthTest, LongestResultIsKMaxUrlLength) {
    const LengthCase cases[] = {
        {"AtLimit", UrlOfLength(kMaxUrlLength), true},
        {"OneOver", UrlOfLength(kMaxUrlLength + 1), false},
        // Counted in UTF-16 code units: a character outside the BMP takes two.
        {"SurrogatePairOver", UrlOfLength(kMaxUrlLength, L"\U0001F600"), false},
        {"SurrogatePairAtLimit", UrlOfLength(kMaxUrlLength - 1, L"\U0001F600"), true},
        // The input fits, but escaping its blank takes it over.
        {"EscapingTakesItOver", UrlOfLength(kMaxUrlLength - 1, L" y"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto canonical = UrlCanonicalize(c.url);
        EXPECT_EQ(canonical.has_value(), c.fits);
        const auto combined = UrlCombine(L"http://a/", c.url.substr(9));
        EXPECT_EQ(combined.has_value(), c.fits);
    }
}

TEST(UrlLengthTest, DotSegmentsCanBringALongInputUnderTheLimit) {
    const std::wstring url = L"http://a/" + std::wstring(kMaxUrlLength, L'x') + L"/../b";
    EXPECT_EQ(Shown(UrlCanonicalize(url)), L"http://a/b");
}

}  // namespace
