// The link scans and the metadata reader against the literal scans: pages both
// ordinary and built to stress the shortcuts the scans take must give the same
// results.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "crawler/fetch_slot.h"
#include "platform/text_file.h"
#include "platform/unicode.h"
#include "tests/literal_scans.h"

namespace {

using Links = std::vector<std::wstring>;

// Reads a page from the fixtures folder the build defines and decodes its bytes as UTF-8. A file
// that cannot be read gives the empty page, and its case then compares the scans on empty text.
std::wstring Fixture(const char* name) {
    const auto bytes =
        ReadFileBytes(Utf8ToWide(std::string(QUILLMERE_FIXTURES) + "/pages/" + name));
    return bytes ? Utf8ToWide(*bytes) : std::wstring();
}

// Concatenates count copies of unit, so a count of zero gives the empty string and Times(L"<a", 3)
// gives "<a<a<a". The pages below use it to lay one motif past the longest URL, so that many
// values share one stretch of text.
std::wstring Times(std::wstring_view unit, size_t count) {
    std::wstring text;
    for (size_t i = 0; i < count; ++i)
        text += unit;
    return text;
}

// One page to compare, with the name SCOPED_TRACE prints when a comparison on it fails.
struct Case {
    std::string name;
    std::wstring page;
};

// Ordinary pages, and pages whose values run long, repeat, overlap or shrink
// when resolved: lengths around the longest URL the resolver accepts decide
// whether a value may be skipped unread.
std::vector<Case> Pages() {
    // Each ten-letter piece holds no separator, so the whole run is one path segment that only a
    // following ".." can remove.
    const std::wstring longPath = Times(L"abcdefghij", 209);  // 2,090 characters
    // The "just under" and "just over" cases build on this run. As values they are 2,075
    // characters long, 2,080 with "/" before and "1234" after, and 2,084 with "123456789" after.
    const std::wstring nearLimit = Times(L"x", 2075);
    // The fixture pages come first, then hand-built pages. In a run made with Times, each marker's
    // value covers the copies after it. For example, in Times(L"url(", 700) + L"&)" every "url("
    // reads the rest of the page up to the one ")".
    std::vector<Case> cases = {
        {"shop page", Fixture("shop.html")},
        {"blog page", Fixture("blog.html")},
        {"page of comments, raw text and foreign content", Fixture("text_shapes.html")},
        {"style sheet as a page", Fixture("site.css")},
        {"empty", L""},
        {"overlapping a tags", Times(L"<ahref=", 700) + L"&>"},
        {"overlapping url values", Times(L"url(", 700) + L"&)"},
        {"overlapping style urls", L"<p style=" + Times(L"url(", 700) + L"x)>"},
        {"overlapping link tags", Times(L"<link rel=\"canonical\" href=", 120) + L"/c>"},
        {"repeated markers before one value", Times(L"<a", 600) + L" href=" + longPath + L"/..>"},
        {"long value resolving short", L"<a href=" + longPath + L"/../x.html>x</a>"},
        {"long value with dot segments only", L"<a href=" + Times(L"./", 1100) + L"y.html>y</a>"},
        {"long value of parent steps", L"<a href=" + Times(L"a/../", 500) + L">y</a>"},
        {"long value with slashes before the host",
         L"<a href=//" + Times(L"/", 2100) + L"host.tld/p>h</a>"},
        {"long value with a scheme", L"<a href=http:" + Times(L"/", 2100) + L"host.tld>h</a>"},
        {"long value with references", L"<a href=" + Times(L"&amp;", 500) + L"z>z</a>"},
        {"long value with slash references",
         L"<a href=" + Times(L"q&#47;&#46;&#46;&#47;", 120) + L"z>z</a>"},
        {"long value with line breaks", L"<a href=a" + Times(L"\r", 2100) + L"b>b</a>"},
        {"long value with vertical tabs", L"<a href=a" + Times(L"\v", 2100) + L"b>b</a>"},
        {"value just under the limit",
         L"<a href=" + nearLimit + L">n</a><a href=/" + nearLimit + L"1234>n</a>"},
        {"value just over the limit", L"<a href=" + nearLimit + L"123456789>n</a>"},
        {"long query", L"<a href=?" + longPath + L">q</a><a href=#" + longPath + L">f</a>"},
        {"long mailto",
         L"<a href=mailto:" + longPath + L">m</a><a href=MAILTO:" + nearLimit + L">m</a>"},
        {"long ftp",
         L"<a href=ftp://" + longPath + L">f</a><a href=ftp://" + nearLimit + L">f</a>"},
        {"long css values", L"url(" + longPath + L"/..) url(" + Times(L"../", 800) +
                                L"p.png) url(mailto:" + longPath + L")"},
        {"quoted long values",
         L"<a href=\"" + longPath + L" /..\">a</a><a href='" + nearLimit + L"'>b</a>"},
        {"unclosed quote",
         L"<a href=\"" + longPath + L">a</a><a href='" + Times(L"<a href='", 300) + L"x>"},
        {"values holding quotes", L"<a href=" + Times(L"<a href=a'", 300) + L"x>"},
        {"quoted values wrapped and holding runs of blanks",
         L"<a href=\"new\nline.html\">n</a><a href = ' a  b .html '>b</a>"
         L"<img src=\"i\r\n\t  m.png\"><p style=\"x:url( ' s  \n t.png ' )\">"},
        {"quoted values beside comments and scripts",
         L"<a href=\"a  <!-- c -->  b\">x</a><script src=\"s  \n.js\"></script>"
         L"<a href=\"<script>x</script>  y\">y</a>"},
        {"head style block with wrapped url values",
         L"<html><head>\n  <style>x{y:url(\"h  \n  i.png\")}</style><title>t</title></head>"},
        {"canonical repeated",
         L"<link rel=\"canonical\" href=/a><link href=/b rel=\"canonical\"><link href=/c>"},
        {"img skipped for scripts", L"<img src=" + Times(L"<img src=", 250) + L"x.PHP?a=1>"},
        {"comments and scripts", L"<!--<a href=c.html>--><script>" + Times(L"<a href=s.html>", 50) +
                                     L"</script><a href=k.html>"},
        {"head with overlapping url values", L"<html lang=en><head><style>" + Times(L"url(", 700) +
                                                 L"&)</style><title>t</title></head>"},
        {"head with overlapping meta tags",
         L"<html><head><title>t</title>" + Times(L"<meta name=\"description\" content=\"", 300) +
             L"d\">" + L"</head>"},
        {"head with overlapping charsets", L"<html><head><title>t</title>" +
                                               Times(L"<meta charset=\"", 300) + L"utf-8\">" +
                                               L"</head>"},
        {"head with content types",
         L"<html><head><title>t</title>" +
             Times(L"<meta http-equiv=\"content-type\" content=\"text/html ; charset=", 100) +
             L"x\"></head>"},
        {"head with overlapping link tags", L"<html><head><title>t</title>" +
                                                Times(L"<link rel=\"canonical\" href=", 300) +
                                                L"/c></head>"},
        {"dot run before a query",
         L"<a href=" + longPath + L"/..?x>a</a><a href=" + longPath + L"/..#y>b</a>"},
        {"dot run after a scheme", L"<a href=http:..>a</a><a href=http:.." + longPath +
                                       L">b</a><a href=http:" + longPath + L"/..>c</a>"},
        {"dot runs from references", L"<a href=" + longPath + L"&#47;&#46;&#46;>a</a><a href=" +
                                         longPath + L"&#x2F;.&#46;>b</a>"},
        {"dot run with line breaks",
         L"<a href=" + longPath + L"/.\r.>a</a><a href=" + longPath + L"\\..>b</a>"},
        {"value starting inside a dot run", Times(L"<ahref=.", 400) + L"/" + longPath + L">"},
        {"values around the limit", L"<a href=http:" + Times(L"b", 2088) + L"></a><a href=https:" +
                                        Times(L"b", 2089) + L"></a><a href=" + Times(L"b", 2090) +
                                        L"></a>"},
        {"unquoted after quotes and blanks",
         L"<a href= '\"'" + longPath + L">a</a><p style=\"x:url( ')'" + longPath + L")\">"},
        {"dot runs in the query",
         Times(L"<ahref=", 400) + L"?/..>" + L"<a href=" + longPath + L"/..?/..#/..>"},
        {"values starting in the query", L"<a href=?" + Times(L"<ahref=", 400) + L"x/..?/..>"},
        {"colon before a dot run",
         Times(L"<ahref=", 400) + L":..>" + L"<a href=" + longPath + L":..>"},
        {"scheme written with references", L"<a href=&#104;ttp:.." + longPath +
                                               L">a</a><a href=&#104;ttp:" + longPath +
                                               L"/..>b</a>"},
        {"scheme then dot run",
         L"<a href=http:../" + longPath + L">a</a><a href=HTTP:./" + longPath + L">b</a>"},
        {"values ending in a parent step",
         Times(L"url(", 700) + L"/..)" + Times(L"<ahref=", 400) + L"/..>"},
        {"segments and parent steps in pairs",
         Times(L"url(a/", 500) + Times(L"../", 480) + L"x.png)"},
        {"more parent steps than segments",
         Times(L"<ahref=a/", 300) + Times(L"../", 320) + L"y.html>"},
        {"absolute paths ending in a parent step",
         Times(L"url(/", 600) + L"/../z)" + Times(L"<a href=/", 300) + L"/..>"},
        {"kept segments after the steps", Times(L"url(s/", 400) + L"../../k1/k2/./k3)" +
                                              Times(L"<ahref=", 350) + L"/../a b/c?q=1#f>"},
        {"trailing dot segments",
         Times(L"url(d/", 400) + L"../.)" + Times(L"url(", 600) + L"/./..)"},
        {"empty segments",
         Times(L"url(e//", 400) + L"../..)" + Times(L"<ahref=//", 300) + L"../x>"},
        {"backslashes and references as separators",
         Times(L"<ahref=b\\", 300) + L"..&#47;c&#x5c;..&#47;d>" + Times(L"url(q\\", 400) + L"..)"},
        {"dots written as references", Times(L"<ahref=r/", 300) + L"&#46;&#46;/&#46;/s>"},
        {"line breaks inside steps", Times(L"url(t/", 400) + L".\r./.\r\r.)"},
        {"blacklisted and script values", Times(L"<img src=p/", 300) + L"/private/../x.php?a=1>" +
                                              Times(L"<a href=w/", 300) +
                                              L"../private/../v.aspx?b>"},
        {"colon after the steps", Times(L"url(c/", 400) + Times(L"../", 400) + L"http:x)" +
                                      Times(L"url(", 500) + L"/../m:n)"},
        {"blank at the ends of what is kept",
         Times(L"url(", 500) + L"/../\v)" + Times(L"<ahref=", 300) + L"/../&#32;x>"},
        {"references decoding to blanks and amp",
         Times(L"<ahref=u/", 300) + L"../&amp;#x/../y&#9;z>"},
        {"long kept segment", Times(L"url(", 400) + L"/" + Times(L"k", 2100) + L"/..)" +
                                  Times(L"url(", 400) + L"/../" + Times(L"k", 2100) + L")"},
        {"query after the steps", Times(L"url(", 600) + L"/..?" + Times(L"/..", 10) + L")" +
                                      Times(L"url(", 300) + L"/..#" + Times(L"q", 2000) + L")"},
        {"scheme of the page before the steps",
         Times(L"url(http:", 300) + L"/..)" + Times(L"<ahref=HTTP:a", 250) + L"/../b>"},
        {"scheme of the page before an absolute path",
         Times(L"url(http:/", 300) + L"/..)" + Times(L"<ahref=http:/a", 250) + L"/../b>"},
        {"host of its own",
         Times(L"url(//h/", 300) + L"/..)" + Times(L"<ahref=//h:8080/", 250) + L"../x?q>"},
        {"other web scheme with a host",
         Times(L"url(https://h/", 200) + L"/..)" + Times(L"<ahref=https:h2/", 250) + L"/../y>"},
        {"web scheme with a long host",
         Times(L"url(http:", 400) + L"x/..)" + Times(L"<ahref=https:", 300) + L"/..>"},
        {"schemes left to the gate", Times(L"url(ftp:", 300) + L"/..)" +
                                         Times(L"<ahref=mailto:", 300) + L"/..>" +
                                         Times(L"url(file:", 300) + L"/..)"},
        {"scheme before a dot segment",
         Times(L"<ahref=http:..", 300) + L"/x>" + Times(L"url(http:.", 300) + L"/..)"},
        {"hosts after many separators",
         Times(L"url(///", 300) + L"h/..)" + Times(L"<ahref=\\\\", 200) + L"/h?x>"},
        {"links kept as written", Times(L"url(mailto:", 300) + L"/..)" +
                                      Times(L"<ahref=FTP://", 300) + L"/..>" +
                                      Times(L"<ahref=&#102;tp://", 150) + L"/..>"},
        {"schemes without a path", Times(L"url(javascript:", 200) + L"/..)" +
                                       Times(L"<ahref=tel:", 300) + L"/..>" +
                                       Times(L"url(x-y.z:", 300) + L"a/..)"},
        {"ftp with a host of its own", Times(L"url(ftp:", 300) + L"/..)" +
                                           Times(L"url(ftp:/", 300) + L"/..)" +
                                           Times(L"<ahref=ftp:h/", 250) + L"../x>"},
        {"file links sharing one word",
         Times(L"url(file:", 700) + L"/..)" + Times(L"<ahref=FILE:/", 300) + L"a/../b>" +
             Times(L"url(file://h/", 300) + L"../x?q)" + Times(L"url(file:\\\\", 300) + L"..)"},
        {"other schemes with a path",
         Times(L"url(foo:/", 500) + L"/..)" + Times(L"<ahref=x-y.z://h/", 300) + L"../k>" +
             Times(L"url(foo:/a\\", 400) + L"..)" + Times(L"url(foo://", 300) + L"?q)"},
        {"three slashes after a scheme",
         Times(L"url(file:///", 300) + L"x/..)" + Times(L"url(foo:///", 300) + L"y/..)" +
             Times(L"url(https:///", 300) + L"z/..)" + Times(L"<ahref=///", 300) + L"w/..>"},
        {"schemes with a path and nothing after", Times(L"url(file:", 400) + L"?q)" +
                                                      Times(L"url(foo:/", 400) + L")" +
                                                      Times(L"url(https:", 400) + L"#f)"},
        {"short links starting with a separator", Times(L"url(a/", 400) + L"..//x)" +
                                                      Times(L"<ahref=/a/", 300) + L"..//y>" +
                                                      Times(L"url(file:/a/", 300) + L"..//z)"},
        {"short links starting with a colon or a blank",
         Times(L"url(a/", 400) + L"../:b/c)" + Times(L"<ahref=a/", 300) + L"../&#11;b>" +
             Times(L"url(k/", 300) + L"../m:n/o)"},
        {"values that are dot segments", Times(L"url(../", 600) + L"x)" + Times(L"<ahref=./", 400) +
                                             L"y>" + Times(L"url(..\\", 300) + L")"},
        {"values starting with a query", Times(L"url(?", 600) + L"x)" + Times(L"<ahref=#", 400) +
                                             L"y>" + Times(L"url(http:?", 300) + L")"},
        {"hosts without a name",
         Times(L"url(https:///", 300) + L"?x)" + Times(L"<ahref=//", 300) + L"#y>"},
        {"data values", Times(L"url(data:/", 300) + L"/..)" + Times(L"url(da\rta:/", 300) + L"..)"},
        {"links as written with white space",
         Times(L"url(tel:" + Times(L"\f", 40), 300) + L")" +
             Times(L"<ahref=mailto:a" + Times(L"\v", 30), 200) + L">" +
             Times(L"url(ftp://" + Times(L"\f", 50), 100) + L"x)" +
             Times(L"<ahref=javascript:&amp;" + Times(L"\v", 20), 150) + L"&#1;>"},
        {"quoted values holding >",
         L"<html lang=\"en\" data-x=\"a>b\"><head><title>t</title>"
         L"<meta name=\"description\" content=\"a > b\"><link rel=\"canonical\" "
         L"href=\"/c#x<y>\"></head><body><a href=\"v.html#CMAKE_<LANG>_FLAGS\">v</a>"
         L"<a title='1>0' href=x.html>x</a><img alt=\"<a href=in.html>\" src=i.png>"
         L"<p style=\"background:url(b>g.png)\"><a href=\"open.html>o</a>"},
        {"quoted > in scripts and comments",
         L"<script>s = \"<a href='y>z'>\";</script><!-- <a href=\"c>d\"> -->"
         L"<script src=\"j>s.js\"></script><a href=\"k>l\">" +
             Times(L"<a x=\">\" href=", 300) + L"q>"},
        {"css values sharing one word",
         Times(L"url(a", 500) + L"/" + Times(L"../", 10) + L") url(" + Times(L"x:/", 800) + L")"},
    };
    return cases;
}

// Pages of one motif repeated past the longest URL, so that its values share
// one long word, with dot segments, separators and references in and after it.
std::vector<Case> GeneratedPages() {
    // These markers open a value. Some are written as tags and some as blank-less runs such as
    // "<ahref=", so that repeated copies run into one another.
    const std::vector<std::wstring> markers = {
        L"url(",          L"<ahref=", L"<imgsrc=", L"<iframesrc=", L"<linkrel=\"canonical\"href=",
        L"<pstyle=x:url("};
    // These pieces change how a value resolves: plain segments, dot segments, separators written
    // plainly or as references, query and fragment marks, schemes, line breaks and other blanks,
    // the blacklisted "/private" and a script query.
    const std::vector<std::wstring> pieces = {
        L"a",        L"bb",     L"/",     L"..",     L".",     L"\\",  L"&#47;",  L"&#46;",
        L"&amp;",    L"?",      L"#",     L":",      L"http:", L"//",  L"\r",     L"\v",
        L"/private", L"x.php?", L"&#32;", L"\u00e9", L"/..",   L"/./", L"/../..", L"\\..",
        L"file:",    L"foo:/",  L"FILE://", L"x:",   L"https:", L"ftp:", L"data:", L"mailto:",
        L"&#58;",    L"&#92;",  L"\f",    L"///"};
    // A fixed seed gives the same 300 pages on each run with one standard library, so a failing
    // page can be rebuilt from its case name.
    std::mt19937 random(17);
    const auto pick = [&](const std::vector<std::wstring>& from) {
        // Picks one entry uniformly. The upper bound from.size() - 1 needs a non-empty list, which
        // every list here is.
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
    };
    std::vector<Case> cases;
    for (int n = 0; n < 300; ++n) {
        std::wstring motif = pick(markers);
        // A motif is a marker followed by zero to three pieces.
        for (int k = std::uniform_int_distribution<int>(0, 3)(random); k > 0; --k)
            motif += pick(pieces);
        // The motif is repeated 2100 / size + 1 times, which always passes 2,100 characters, plus
        // n % 7 * 40 more copies (0 to 240). For "url(" on page 3 that is 526 + 120 = 646 copies,
        // or 2,584 characters.
        std::wstring page = Times(motif, 2100 / motif.size() + 1 + n % 7 * 40);
        // Up to twelve pieces follow the run, so they land in the values of its last copies.
        for (int k = std::uniform_int_distribution<int>(0, 12)(random); k > 0; --k)
            page += pick(pieces);
        // Even pages end with n % 50 parent steps. Page 48 gets 48 of them and page 50 gets none,
        // so some values shrink back when resolved and others do not.
        if (n % 2 == 0)
            page += Times(L"/..", n % 50);
        // Every third page closes with ">" and the rest with ")". The same text therefore ends an
        // HTML value on some pages and a url() on others.
        page += n % 3 == 0 ? L">" : L")";
        // Every fifth page is wrapped in a head style block, where the metadata reading still
        // takes url() values.
        if (n % 5 == 0)
            page = L"<html><head><style>" + page + L"</style><title>t</title></head>";
        cases.push_back({"generated page " + std::to_string(n), page});
    }
    return cases;
}

// Pages of quoted values holding white space of every kind, beside the
// comments, scripts and "=", "<" and ">" the scan's clean-up reads around.
std::vector<Case> WhiteSpacePages() {
    // Each marker opens a quoted value, across both quoting styles and the attribute kinds the
    // scans treat, base and script src among them.
    const std::vector<std::wstring> markers = {
        L"<a href=\"",         L"<a href='", L"<img src = \"", L"<link rel=\"canonical\" href=\"",
        L"<p style=\"x:url('", L"url(\"",    L"<base href=\"", L"<script src=\""};
    // These pieces go inside the quoted values: white space of each kind, controls, references
    // that decode to blanks, and markup look-alikes.
    const std::vector<std::wstring> pieces = {
        L" ",          L"  ",        L"     ",   L"\n",   L"\r\n",
        L"\t",         L"\r",        L" \n\t ",  L"a",    L"/",
        L"..",         L"=",         L" = ",     L"<",    L">",
        L"<!-- c -->", L"-->",       L"&#10;",   L"&#9;", L"\x01",
        L"?q=1",       L")",         L"'",       L"\"",   L"<script>s</script>",
        L"</script>",  L"http://h/", L"mailto:", L"\f"};
    // This generator has a seed of its own, so its draws do not depend on the other generators.
    std::mt19937 random(41);
    const auto pick = [&](const std::vector<std::wstring>& from) {
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
    };
    std::vector<Case> cases;
    for (int n = 0; n < 300; ++n) {
        // Every fourth page opens a head style block, which the matching test below closes.
        std::wstring page = n % 4 == 0 ? L"<html><head>\n <style>" : L"";
        // Each page gets one to six values, each made of a marker, zero to eight pieces and a
        // closer.
        for (int v = std::uniform_int_distribution<int>(1, 6)(random); v > 0; --v) {
            page += pick(markers);
            for (int k = std::uniform_int_distribution<int>(0, 8)(random); k > 0; --k)
                page += pick(pieces);
            // On every third page the closer "')\">" ends a single-quoted url() and its style
            // attribute; elsewhere "\">" ends a double-quoted value. A closer need not fit its
            // marker, so some quotes stay open.
            page += n % 3 == 0 ? L"')\">x " : L"\">x ";
        }
        if (n % 4 == 0)
            page += L"</style></head>";
        cases.push_back({"white-space page " + std::to_string(n), page});
    }
    return cases;
}

// Pages of values that run long but shrink when resolved: a run of one motif
// (markers with schemes, hosts, separators, queries), segments that as many
// ".." segments, give or take a few, pop again, and a tail; so that what comes
// before the path decides the link.
std::vector<Case> ShrinkingPages() {
    // The markers are written without blanks, so repeated copies run together.
    const std::vector<std::wstring> markers = {L"url(", L"<ahref=", L"<imgsrc=",
                                               L"<linkrel=\"canonical\"href="};
    // These heads stand before the segments. They include nothing at all, separators, hosts, web
    // and other schemes (in either case or written as a reference), queries, fragments, dot
    // segments and a line break.
    const std::vector<std::wstring> heads = {
        L"",          L"/",          L"//",       L"///",     L"\\",    L"h/",     L"http:",
        L"HTTP://h/", L"https:",     L"https://", L"ftp:",    L"file:", L"file:/", L"file://h/",
        L"file:///",  L"foo:/",      L"foo://",   L"foo:///", L"x:",    L"data:/", L"mailto:",
        L"?",         L"#",          L"a:b/",     L"&#47;",   L".",     L"..",     L"./",
        L"../",       L"&#104;ttp:", L"\r"};
    // These are the segments the parent steps pop. Some hold a backslash, a reference, a vertical
    // tab or a colon, and "//" adds an empty one.
    const std::vector<std::wstring> segments = {L"a/", L"bb\\", L"&#46;x/", L"s/",
                                                L"//", L"\v/",  L"c:/"};
    // The parent steps are written plainly, with a backslash, as references, split by a line
    // break, or after a "./".
    const std::vector<std::wstring> parents = {L"../", L"..\\", L"&#46;&#46;/", L".\r./", L"./../"};
    // The tails come after the steps and add a segment, a query, a fragment, a colon, a host-like
    // "//h", a blank or further dot segments.
    const std::vector<std::wstring> tails = {L"",    L"x",  L"/",   L"?q",  L"#f",  L":y",
                                             L"//h", L"\v", L"/./", L"/..", L"a\\b"};
    std::mt19937 random(29);
    const auto pick = [&](const std::vector<std::wstring>& from) {
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
    };
    // The marker and head are written once, twice, five or sixty times before the segments, chosen
    // by n % 4.
    const size_t runs[] = {1, 2, 5, 60};
    std::vector<Case> cases;
    // Every head with every kind of segment twice, the rest varied.
    for (size_t n = 0; n < heads.size() * segments.size() * 2; ++n) {
        std::wstring page =
            Times(markers[n / 3 % markers.size()] + heads[n % heads.size()], runs[n % 4]);
        const size_t count = 1100;
        page += Times(segments[n / heads.size() % segments.size()], count);
        // The 1,100 segments face 1,097 to 1,103 parent steps, from count + n % 7 - 3. Page 0 gets
        // 1,097 steps and page 3 gets 1,100. The path thus keeps up to three segments or has up to
        // three steps left over.
        page += Times(parents[n % parents.size()], count + n % 7 - 3);
        // Zero to two tails follow the steps.
        for (int k = std::uniform_int_distribution<int>(0, 2)(random); k > 0; --k)
            page += pick(tails);
        page += n % 3 == 0 ? L">" : L")";
        cases.push_back({"shrinking page " + std::to_string(n), page});
    }
    return cases;
}

// The default address of a page; relative values resolve in its "/dir/" folder.
constexpr const wchar_t* kPageUri = L"http://www.example.com/dir/page.html";
// The default address of a style sheet, on https and in a "/css/" folder, so its links resolve
// differently from a page's.
constexpr const wchar_t* kStyleSheetUri = L"https://www.example.com/css/site.css";

// A slot that has fetched the page at the address.
void Fetched(CFetchSlot& slot, const wchar_t* uri, const std::wstring& page) {
    // Sets the two fields the scans read, the address and the text. Any links the slot already
    // holds are left as they are.
    slot.m_uri = uri;
    slot.m_pageText = page;
}

// Runs the slot's HTML scan and the literal HTML scan on one page and expects the same links in
// the same order. The literal scan is given slot.m_uri, the address as the slot stored it.
void ExpectHtmlScanMatches(const std::wstring& page, const wchar_t* uri = kPageUri) {
    CFetchSlot slot;
    Fetched(slot, uri, page);
    slot.ExtractHtmlLinks();
    const LiteralHtmlResult expected = LiteralHtmlLinks(slot.m_uri, page);
    // The canonical link and JSON-LD are read from whole tags as a browser
    // reads them (page_facts_test.cpp), not by the literal patterns.
    EXPECT_EQ(slot.m_links, expected.links);
}

// Makes the same comparison for the style-sheet scan, by default at the style-sheet address.
void ExpectCssScanMatches(const std::wstring& page, const wchar_t* uri = kStyleSheetUri) {
    CFetchSlot slot;
    Fetched(slot, uri, page);
    slot.ExtractCssLinks();
    EXPECT_EQ(slot.m_links, LiteralCssLinks(slot.m_uri, page));
}

// Reads the page's metadata twice, once with the slot's reader and once with the literal reading,
// and compares only the resulting link lists.
void ExpectMetadataMatches(const std::wstring& page, bool newContent,
                           const wchar_t* uri = kPageUri) {
    CFetchSlot slot;
    CFetchSlot literal;
    // Both slots get the same address, text and one already-found link. Each reader therefore
    // starts from an equal, non-empty list and must add to it in the same way.
    for (CFetchSlot* s : {&slot, &literal}) {
        Fetched(*s, uri, page);
        s->m_links = {L"http://www.example.com/dir/known.html"};
    }
    slot.ParsePageMetadata(newContent);
    LiteralMetadata(literal, newContent);
    // Only the head's url() values are still read by literal patterns; the
    // facts themselves are read as a browser reads them (page_facts_test.cpp).
    EXPECT_EQ(slot.m_links, literal.m_links);
}

TEST(LinkScanOracleTest, HtmlScanMatchesLiteralScan) {
    // The blacklist lives in global state and gives the "/private" values of the "blacklisted and
    // script values" case something to drop. The reset at the end lets later tests start from a
    // fresh project.
    g_appState.m_project.m_blacklist = {L"/private"};
    for (const auto& c : Pages()) {
        SCOPED_TRACE(c.name);
        ExpectHtmlScanMatches(c.page);
    }
    g_appState.ResetProject();
}

// Where no ">" lies inside a quoted value, reading quoted values whole
// changes nothing: the scan gives what cutting each tag at its first ">" gave.
TEST(LinkScanOracleTest, PagesWithoutQuotedGtMatchTheFirstGtCut) {
    g_appState.m_project.m_blacklist = {L"/private"};
    size_t compared = 0;
    for (const auto& c : Pages()) {
        // Only pages with no ">" inside a quoted value are compared here.
        if (HasQuotedTagEnd(c.page))
            continue;
        SCOPED_TRACE(c.name);
        ++compared;
        CFetchSlot slot;
        Fetched(slot, kPageUri, c.page);
        slot.ExtractHtmlLinks();
        // The third argument asks the literal scan to cut each tag at its first ">".
        const LiteralHtmlResult firstGt = LiteralHtmlLinks(slot.m_uri, c.page, true);
        EXPECT_EQ(slot.m_links, firstGt.links);
    }
    // Guards against the filter skipping every page, which would let the test pass with nothing
    // compared.
    EXPECT_GT(compared, 0u);
    // And the pages built to hold such values do differ.
    const std::wstring page = L"<a href=\"v.html#CMAKE_<LANG>_FLAGS\">v</a>";
    // Ends the test at once if the page is not seen as holding a quoted ">", since the two
    // expectations below rest on that.
    ASSERT_TRUE(HasQuotedTagEnd(page));
    CFetchSlot slot;
    Fetched(slot, kPageUri, page);
    slot.ExtractHtmlLinks();
    // A browser escapes "<" and ">" in a fragment.
    EXPECT_EQ(slot.m_links, Links{L"http://www.example.com/dir/v.html#CMAKE_%3CLANG%3E_FLAGS"});
    // Cut at the first ">", the tag's quote is never closed: a browser would
    // read no value from it.
    EXPECT_EQ(LiteralHtmlLinks(slot.m_uri, page, true).links, Links{});
    g_appState.ResetProject();
}

TEST(LinkScanOracleTest, CssScanMatchesLiteralScan) {
    // The style-sheet scan runs over the same pages at the style-sheet address, with no blacklist
    // set by this test.
    for (const auto& c : Pages()) {
        SCOPED_TRACE(c.name);
        ExpectCssScanMatches(c.page);
    }
}

TEST(LinkScanOracleTest, MetadataMatchesLiteralReading) {
    // Each page is read twice, once as new content and once as known content, since the reader
    // takes the flag.
    for (const bool newContent : {true, false}) {
        for (const auto& c : Pages()) {
            SCOPED_TRACE(c.name + (newContent ? " (new content)" : " (known content)"));
            ExpectMetadataMatches(c.page, newContent);
        }
    }
}

TEST(LinkScanOracleTest, GeneratedPagesMatchLiteralScans) {
    g_appState.m_project.m_blacklist = {L"/private"};
    // The generated, shrinking and white-space pages each go through all three comparisons, with
    // the metadata read as new content only.
    for (const auto& pages : {GeneratedPages(), ShrinkingPages(), WhiteSpacePages()}) {
        for (const auto& c : pages) {
            SCOPED_TRACE(c.name);
            ExpectHtmlScanMatches(c.page);
            ExpectCssScanMatches(c.page);
            ExpectMetadataMatches(c.page, true);
        }
    }
    g_appState.ResetProject();
}

// Pages read at addresses of every kind: links resolve against web, file and
// other hierarchical addresses, and not at all against an opaque one or a web
// address without a host.
TEST(LinkScanOracleTest, PagesAtEveryKindOfAddressMatchLiteralScans) {
    // These addresses are of web, file, other hierarchical and opaque kinds, some with backslashes
    // or an upper-case scheme, plus "http:" without a host.
    const wchar_t* const uris[] = {
        L"file:///home/user/site/dir/index.html", L"foo:/a/b\\c/page.html",      L"foo://host/dir/",
        L"HTTPS://www.example.com/a\\b/c",        L"mailto:someone@example.com", L"http:",
        L"ftp://files.example.com/pub/"};
    g_appState.m_project.m_blacklist = {L"/private"};
    // For each address, the shrinking pages go through the HTML and style scans, and the ordinary
    // pages through the style scan and the metadata reading. WideToUtf8 lets the address join the
    // trace name.
    for (const wchar_t* uri : uris) {
        for (const auto& c : ShrinkingPages()) {
            SCOPED_TRACE(c.name + " at " + WideToUtf8(uri));
            ExpectHtmlScanMatches(c.page, uri);
            ExpectCssScanMatches(c.page, uri);
        }
        for (const auto& c : Pages()) {
            SCOPED_TRACE(c.name + " at " + WideToUtf8(uri));
            ExpectCssScanMatches(c.page, uri);
            ExpectMetadataMatches(c.page, true, uri);
        }
    }
    g_appState.ResetProject();
}

}  // namespace
