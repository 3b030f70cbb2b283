/*
 * Checks the link scans against links written out by hand. It covers the HTML scan (called bare
 * through HtmlLinks or through a CFetchSlot), the style-sheet scan, and AddFoundLink, the gate
 * each found value passes through. A slot is prepared by setting m_uri and m_pageText, plus
 * m_abort or m_links where a test needs them, before its scan is called. The results land in
 * m_links in the order found, each link once, with m_canonical and m_hasJsonLd beside them. The
 * blacklist is global project state, which BlacklistScope sets and resets.
 */
#include "html/link_scan.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "crawler/fetch_slot.h"
#include "html/html_scan.h"
#include "html/written_links.h"
#include "platform/url.h"

namespace {

using Links = std::vector<std::wstring>;

// The page address most HTML cases resolve against; relative values land in "/dir/".
constexpr const wchar_t* kPage = L"http://www.example.com/dir/page.html";
// The style-sheet address; relative url() values land in "/css/".
constexpr const wchar_t* kStyleSheet = L"http://www.example.com/css/site.css";

// Gives the current project a blacklist for one test and resets it afterwards.
class BlacklistScope {
public:
    // Moves the entries into the global blacklist, replacing whatever it held.
    explicit BlacklistScope(Links entries) {
        g_appState.m_project.m_blacklist = std::move(entries);
    }
    // Resets the project on every way out of the scope, an ASSERT's early return included.
    ~BlacklistScope() { g_appState.ResetProject(); }
};

// One HTML page, the name its trace prints, and the links its scan must give, in order.
struct HtmlCase {
    const char* name;
    std::wstring page;
    Links expected;
};

// The scan alone, without a slot, under the current project's blacklist.
Links HtmlLinks(const std::wstring& page) {
    // A stop flag that stays false, so the scan always runs to the end.
    const std::atomic<bool> noStop{false};
    Links links;
    // The options pair the stop flag with the current blacklist, and links are appended to a list
    // that starts empty.
    ExtractHtmlLinks(page, kPage, {noStop, g_appState.m_project.m_blacklist}, links);
    return links;
}

// Runs each case under its name, so a failing case is named in the output.
void RunHtmlCases(const std::vector<HtmlCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HtmlLinks(c.page), c.expected);
    }
}

TEST(LinkExtractHtmlTest, AttributeValues) {
    // In these cases "  my page.html  " loses its outer blanks and keeps the inner one as %20. A
    // second href on the same tag is ignored whatever the case of its letters, and a value that
    // repeats is listed once.
    RunHtmlCases({
        {"blanks around equals, upper-case name",
         L"<a HREF = 'x.html'>x</a>",
         {L"http://www.example.com/dir/x.html"}},
        {"unquoted value stops at the first blank",
         L"<a href=a.html title=b>a</a>",
         {L"http://www.example.com/dir/a.html"}},
        {"empty value gives nothing", L"<a href=\"\">e</a><a href=>f</a>", {}},
        {"quoted value trimmed, inner blank kept",
         L"<a href=\"  my page.html  \">m</a>",
         {L"http://www.example.com/dir/my%20page.html"}},
        {"line breaks and tabs inside the tag",
         L"<a\r\n\thref =\n\"n.html\"\n>n</a>",
         {L"http://www.example.com/dir/n.html"}},
        {"tag without closing bracket is skipped", L"<a href=\"late.html\"", {}},
        // Attributes count under their own names only, as a browser reads them.
        {"data-href is not href",
         L"<a data-href=\"wrong.html\" href=\"right.html\">w</a>",
         {L"http://www.example.com/dir/right.html"}},
        {"onclick holding location.href is not href",
         L"<a onclick=\"location.href='js.html'\" href=\"real.html\">o</a>"
         L"<span onclick=\"location.href='only.html'\">s</span>",
         {L"http://www.example.com/dir/real.html"}},
        {"the first of two href attributes counts",
         L"<a href=\"first.html\" HREF=\"second.html\">f</a>",
         {L"http://www.example.com/dir/first.html"}},
        {"a title holding a tag is no tag",
         L"<a title=\"<a href=inner.html>\" href=\"outer.html\">t</a>",
         {L"http://www.example.com/dir/outer.html"}},
        {"same link twice listed once",
         L"<a href=\"x.html\">1</a><a href='x.html'>2</a>",
         {L"http://www.example.com/dir/x.html"}},
    });
}

// The output is grouped by element kind, not by position in the page. The first case lists link,
// then script, then a, then img; the second lists iframe, embed, object, then source. Within one
// kind the page order holds, and area counts with a.
TEST(LinkExtractHtmlTest, ElementKindsInTableOrder) {
    // An img whose value carries a script query such as ".PHP?" is skipped in any case of letters,
    // while an a to the same value is kept. In a style attribute only the first url() counts, and
    // it must come after style= within the same tag.
    RunHtmlCases({
        {"kinds are scanned one after another",
         L"<a href=\"a.html\">a</a><img src=\"i.png\"><script src=\"s.js\"></script>"
         L"<link rel=\"stylesheet\" href=\"l.css\">",
         {L"http://www.example.com/dir/l.css", L"http://www.example.com/dir/s.js",
          L"http://www.example.com/dir/a.html", L"http://www.example.com/dir/i.png"}},
        {"iframe, embed, object and source",
         L"<source src=\"v.mp4\"><object data=\"o.swf\"></object><embed data=\"e.swf\">"
         L"<iframe src=\"f.html\"></iframe>",
         {L"http://www.example.com/dir/f.html", L"http://www.example.com/dir/e.swf",
          L"http://www.example.com/dir/o.swf", L"http://www.example.com/dir/v.mp4"}},
        // Elements count under their own names: area is a link, abbr, article
        // and audio are not a, a linkx is no link element.
        {"area counts as a, in page order",
         L"<a href=\"1.html\"><area href=\"map.html\"><a href=\"2.html\">",
         {L"http://www.example.com/dir/1.html", L"http://www.example.com/dir/map.html",
          L"http://www.example.com/dir/2.html"}},
        {"abbr, article and audio are no a",
         L"<abbr href=\"ab.html\">x</abbr><article href=\"ar.html\"></article>"
         L"<audio href=\"au.html\"></audio><a/href=\"ok.html\">",
         {L"http://www.example.com/dir/ok.html"}},
        {"a name that merely begins like a kind's",
         L"<linkx href=\"l.css\"><imgs src=\"i.png\"><scripts src=\"s.js\"></scripts>",
         {}},
        {"img with a script query skipped, a to it taken",
         L"<img src=\"thumb.PHP?id=1\"><img src=\"t.aspx?x=2\"><a href=\"thumb.PHP?id=1\">t</a>",
         {L"http://www.example.com/dir/thumb.PHP?id=1"}},
        {"style url() on any element, first one only",
         L"<div style=\"background:url('bg.png'); border-image:url('b2.png')\">d</div>",
         {L"http://www.example.com/dir/bg.png"}},
        {"style url() unquoted with blanks",
         L"<td style = \"background: url( img/x.png )\">",
         {L"http://www.example.com/dir/img/x.png"}},
        {"style without url() gives nothing", L"<p style=\"color:red\">p</p>", {}},
        {"url() after the tag's first > not taken",
         L"<div style=\"color:red\">url(b.png)</div>",
         {}},
        {"url() in a later attribute of the tag taken",
         L"<div style=\"color:red\" data-bg=\"url(c.png)\">d</div>",
         {L"http://www.example.com/dir/c.png"}},
        {"url() before style= not taken", L"<div data-bg=\"url(a.png)\" style=\"color:red\">", {}},
    });
}

// Comments and script blocks hide the tags inside them, with one exception: the scan still takes a
// link element inside a script. A base, style or img inside a script does not count. The output
// order again follows kinds, with j.js first as a script, then the two a links, then the img.
TEST(LinkExtractHtmlTest, CommentsAndScripts) {
    // The comment forms browsers accept count too. "--!>" ends a comment, "<!-->" and "<!--->" are
    // whole comments, and a comment or script without its end hides the rest of the page.
    RunHtmlCases({
        {"link inside a comment not taken",
         L"<!-- <a href=\"c.html\"> --><a href=\"d.html\">d</a>",
         {L"http://www.example.com/dir/d.html"}},
        {"a element inside a script block not taken",
         L"<script>document.write('<a href=\"s.html\">');</script><a href=\"t.html\">t</a>",
         {L"http://www.example.com/dir/t.html"}},
        {"script inside a comment not taken",
         L"<!-- <script src=\"old.js\"></script> --><script src=\"new.js\"></script>",
         {L"http://www.example.com/dir/new.js"}},
        {"link element inside a script block still counts",
         L"<script>var x = '<link href=\"in.css\">';</script>",
         {L"http://www.example.com/dir/in.css"}},
        {"base, style and image inside scripts between links not taken",
         L"<a href=a.html><script>'<base href=\"/b/\"><p style=\"x:url(s.png)\">'</script>"
         L"<img src=i.png><script src=\"j.js\">'<img src=\"in.png\">'</script>  <a\nhref=c.html>",
         {L"http://www.example.com/dir/j.js", L"http://www.example.com/dir/a.html",
          L"http://www.example.com/dir/c.html", L"http://www.example.com/dir/i.png"}},
        // A browser reads a comment without its end to the end of the page.
        {"unclosed comment runs to the end",
         L"<a href=\"a.html\">a</a><!-- open <a href=\"b.html\">b</a>",
         {L"http://www.example.com/dir/a.html"}},
        {"comment closed by --!>",
         L"<!-- <a href=\"c.html\"> --!><a href=\"after.html\">",
         {L"http://www.example.com/dir/after.html"}},
        {"<!--> and <!---> are whole comments",
         L"<!--><a href=\"e1.html\"><!---><a href=\"e2.html\">-->",
         {L"http://www.example.com/dir/e1.html", L"http://www.example.com/dir/e2.html"}},
        {"a script inside a textarea is no script",
         L"<textarea><script></textarea><a href=\"after.html\"><script></script>",
         {L"http://www.example.com/dir/after.html"}},
        // Inside "<!--", a "<script" makes the next "</script>" end nothing.
        {"script written by a script in an old comment",
         L"<script><!-- document.write('<script>x()</script><a href=\"in.html\">'); --></script>"
         L"<a href=\"after.html\">",
         {L"http://www.example.com/dir/after.html"}},
        {"script without its end tag runs to the end",
         L"<a href=\"a.html\"><script>x = 1;<a href=\"in.html\">",
         {L"http://www.example.com/dir/a.html"}},
    });
}

// What a browser reads as text holds no links: the contents of raw-text and
// escapable elements, everything after plaintext, and comments by another name.
TEST(LinkExtractHtmlTest, TextThatIsNoMarkup) {
    // Most cases must give only "after.html", so any link taken from the text-only part shows up
    // as a failure.
    const Links after = {L"http://www.example.com/dir/after.html"};
    const std::vector<HtmlCase> cases = {
        {"textarea", L"<textarea><a href=\"in.html\"></textarea><a href=\"after.html\">", after},
        {"title", L"<title><a href=\"in.html\"></title><a href=\"after.html\">", after},
        {"style", L"<style><a href=\"in.html\"></style><a href=\"after.html\">", after},
        {"xmp", L"<xmp><a href=\"in.html\"></xmp><a href=\"after.html\">", after},
        {"iframe contents", L"<iframe><a href=\"in.html\"></iframe><a href=\"after.html\">",
         after},
        {"noembed", L"<noembed><a href=\"in.html\"></noembed><a href=\"after.html\">", after},
        {"noframes", L"<noframes><a href=\"in.html\"></noframes><a href=\"after.html\">", after},
        // Its links are those a reader without scripts follows.
        {"noscript holds markup",
         L"<noscript><img src=\"in.png\"></noscript><a href=\"after.html\">",
         {L"http://www.example.com/dir/after.html", L"http://www.example.com/dir/in.png"}},
        {"end tag in capitals with a blank",
         L"<TEXTAREA><img src=\"in.png\"></TEXTAREA ><a href=\"after.html\">", after},
        {"a look-alike end tag ends nothing",
         L"<textarea></textareax><a href=\"in.html\"></textarea><a href=\"after.html\">", after},
        {"everything after plaintext",
         L"<a href=\"after.html\"><plaintext><a href=\"in.html\"></plaintext><a href=\"p.html\">",
         after},
        {"textarea without its end tag", L"<a href=\"after.html\"><textarea><a href=\"in.html\">",
         after},
        {"CDATA in HTML: a comment to the first >",
         L"<![CDATA[<a href=\"in.html\">]]><a href=\"after.html\">", after},
        {"processing instruction: a comment to the first >",
         L"<?php echo '<img src=\"in.png\">' ?><a href=\"after.html\">", after},
        {"end tag opener before a non-letter: a comment to the first >",
         L"</ <a href=\"in.html\"><a href=\"after.html\">", after},
        {"CDATA section inside svg is text",
         L"<svg><![CDATA[<a href=\"in.html\">]]></svg><a href=\"after.html\">", after},
        {"svg style holds elements",
         L"<svg><style><a href=\"after.html\"></style></svg>", after},
        // foreignObject and the MathML text elements hold HTML again.
        {"textarea in an svg foreignObject",
         L"<svg><foreignObject><textarea><a href=\"in.html\"></textarea></foreignObject></svg>"
         L"<a href=\"after.html\">",
         after},
        {"textarea in a MathML mtext",
         L"<math><mtext><textarea><a href=\"in.html\"></textarea></mtext></math>"
         L"<a href=\"after.html\">",
         after},
        // Those of svg are no such elements in math, and the other way round.
        {"mtext of svg and title of math hold no HTML",
         L"<svg><mtext><textarea><a href=\"after.html\"></textarea></mtext></svg>"
         L"<math><title><noframes><a href=\"after.html\"></noframes></title></math>",
         after},
        {"a div ends svg content: its textarea holds text",
         L"<svg><div><textarea><a href=\"in.html\"></textarea><a href=\"after.html\">", after},
        {"base in a textarea is none",
         L"<textarea><base href=\"/t/\"></textarea><a href=\"after.html\">", after},
        {"link element in a title not taken",
         L"<title><link href=\"in.css\"><script src=\"in.js\"></script></title>"
         L"<a href=\"after.html\">",
         after},
        {"tags around a comment do not join",
         L"<<!-- x -->a href=\"in.html\"><a href=\"after.html\">", after},
    };
    RunHtmlCases(cases);
}

TEST(LinkExtractHtmlTest, FoundLinkRules) {
    // A value keeps its scheme in lower case whether it is resolved, as tel: is, or kept as
    // written, as mailto: is. A mailto: with nothing after it gives no link, and neither does any
    // data: value.
    RunHtmlCases({
        {"mailto prefix lower-cased", L"<a href=\"MAILTO:someone\">m</a>", {L"mailto:someone"}},
        {"mailto alone dropped", L"<a href=\"mailto:\">m</a>", {}},
        {"data: source dropped", L"<img src=\"DATA:image/png;base64,AAAA\">", {}},
        {"absolute link canonicalised",
         L"<a href=\"http://other.example.org/x/../y.html\">o</a>",
         {L"http://other.example.org/y.html"}},
        {"parent folder resolved",
         L"<a href=\"../up.html\">u</a>",
         {L"http://www.example.com/up.html"}},
        {"fragment kept", L"<a href=\"#top\">t</a>", {L"http://www.example.com/dir/page.html#top"}},
        // The merge, not the scan, drops the schemes a crawl does not follow.
        {"javascript: kept as resolved",
         L"<a href=\"javascript:void(0)\">j</a>",
         {L"javascript:void(0)"}},
        {"tel: kept as resolved, scheme lower-cased, blanks escaped",
         L"<a href=\"TEL:+49 30 1234\">t</a>",
         {L"tel:+49%2030%201234"}},
    });
}

TEST(LinkExtractHtmlTest, CharacterReferencesDecodedInAttributes) {
    // Attribute values are decoded before they resolve and before the script-image test:
    // "t.php&#63;id=1" becomes "t.php?id=1", which that test then skips. A name the decoder does
    // not know, like "&nosuch;", stays as written, and a url() inside a style attribute keeps
    // "&amp;" undecoded.
    RunHtmlCases({
        {"&amp; in a query",
         L"<a href=\"a.php?x=1&amp;y=2\">a</a>",
         {L"http://www.example.com/dir/a.php?x=1&y=2"}},
        {"decimal reference no longer drops the link",
         L"<a href=\"sub&#47;b.html\">b</a>",
         {L"http://www.example.com/dir/sub/b.html"}},
        {"hex reference",
         L"<script src=\"js&#x2F;app.js\"></script>",
         {L"http://www.example.com/dir/js/app.js"}},
        {"decoded before the script-image test", L"<img src=\"t.php&#63;id=1\">", {}},
        // Browsers decode a numeric reference without its ';' as well.
        {"reference without ';' decoded",
         L"<a href=\"sub&#47b.html\">b</a>",
         {L"http://www.example.com/dir/sub/b.html"}},
        {"unknown name stays as written",
         L"<a href=\"a.html?c=&nosuch;\">c</a>",
         {L"http://www.example.com/dir/a.html?c=&nosuch;"}},
        {"url() of a style attribute taken as written",
         L"<div style=\"background:url(bg.php?a=1&amp;b=2)\">d</div>",
         {L"http://www.example.com/dir/bg.php?a=1&amp;b=2"}},
    });
}

TEST(LinkExtractHtmlTest, JsonLdAndCanonical) {
    // With the leading "/", as long as a URL may be.
    const std::wstring longest(kMaxUrlLength - 1, L'c');
    // Each case gives a page with the JSON-LD flag, the canonical and the links its scan must
    // leave on the slot.
    struct Case {
        const char* name;
        std::wstring page;
        bool jsonLd;
        std::wstring canonical;
        Links links;
    };
    // The canonical is stored as written, after trimming its ends, dropping line breaks and
    // decoding references, while its link is resolved. Only whole tags count, so a canonical
    // inside a title attribute, a script or a comment gives nothing. When the last canonical is
    // too long, m_canonical ends empty instead of keeping an earlier one, though the earlier link
    // stays in the list.
    const Case cases[] = {
        {"JSON-LD script", L"<script type=\"application/ld+json\">{}</script>", true, L"", {}},
        {"JSON-LD written in capitals with blanks",
         L"<SCRIPT TYPE = \"Application/LD+JSON\" >{}</SCRIPT>",
         true,
         L"",
         {}},
        {"JSON-LD tag with other attributes, single quotes",
         L"<script id=ld type='application/ld+json' nonce=x>{}</script>",
         true,
         L"",
         {}},
        {"JSON-LD written inside another script is no script",
         L"<script>var s = '<script type=\"application/ld+json\">';</script>",
         false,
         L"",
         {}},
        {"JSON-LD written inside another tag is no script",
         L"<scriptx data='<script type=\"application/ld+json\">'>{}</scriptx>",
         false,
         L"",
         {}},
        {"JSON-LD inside a comment",
         L"<!-- <script type=\"application/ld+json\">{}</script> -->",
         false,
         L"",
         {}},
        {"stylesheet link is no canonical",
         L"<link rel='stylesheet' href='s.css'>",
         false,
         L"",
         {L"http://www.example.com/dir/s.css"}},
        {"canonical kept as written, link resolved",
         L"<link rel=\"canonical\" href=\"/c\">",
         false,
         L"/c",
         {L"http://www.example.com/c"}},
        {"canonical in single quotes",
         L"<link rel='canonical' href='/c'>",
         false,
         L"/c",
         {L"http://www.example.com/c"}},
        {"last canonical wins",
         L"<link rel=\"canonical\" href=\"/one\"><link href=\"/two\" REL=\"Canonical\">",
         false,
         L"/two",
         {L"http://www.example.com/one", L"http://www.example.com/two"}},
        // Both the link and the canonical link are read from whole tags.
        {"canonical written inside another link tag is no link",
         L"<link rel=\"stylesheet\" title=\"<link rel='canonical' href='/c'>\" href=\"s.css\">",
         false,
         L"",
         {L"http://www.example.com/dir/s.css"}},
        {"canonical with a line feed and two blanks inside",
         L"<link rel=\"canonical\" href=\"/c/new\nline  x\">",
         false,
         L"/c/newline  x",
         {L"http://www.example.com/c/newline%20%20x"}},
        {"canonical decoded like its link",
         L"<link rel=\"canonical\" href=\"/c?a=1&amp;b=2\">",
         false,
         L"/c?a=1&b=2",
         {L"http://www.example.com/c?a=1&b=2"}},
        // Its length is the address's: ends trimmed, line breaks dropped. Its
        // link, with the host before it, is too long to be found.
        {"canonical as long as a URL may be, blanks around it",
         L"<link rel=\"canonical\" href=\"  /" + longest + L"\n\">",
         false,
         L"/" + longest,
         {}},
        {"canonical as long as a URL may be, a line break inside",
         L"<link rel=\"canonical\" href=\"/\n" + longest + L"\">",
         false,
         L"/" + longest,
         {}},
        {"canonical one character too long is none",
         L"<link rel=\"canonical\" href=\"/x" + longest + L"\">",
         false,
         L"",
         {}},
        {"canonical of a long run of blanks is none",
         L"<link rel=\"canonical\" href=\"/c" + std::wstring(5000, L' ') + L"x\">",
         false,
         L"",
         {}},
        {"a long last canonical leaves none",
         L"<link rel=canonical href=/one><link rel=\"canonical\" href=\"/x" + longest + L"\">",
         false,
         L"",
         {L"http://www.example.com/one"}},
    };
    // Each case runs through a fresh slot, and the flag, the canonical and the links are checked
    // together.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CFetchSlot slot;
        slot.m_uri = kPage;
        slot.m_pageText = c.page;
        slot.ExtractHtmlLinks();
        EXPECT_EQ(slot.m_hasJsonLd, c.jsonLd);
        EXPECT_EQ(slot.m_canonical, c.canonical);
        EXPECT_EQ(slot.m_links, c.links);
    }
}

TEST(LinkExtractHtmlTest, KeepsLinksAlreadyFound) {
    // The scan adds to m_links rather than replacing it. x.html, already present, is not added
    // again, so y.html follows it.
    CFetchSlot slot;
    slot.m_uri = kPage;
    slot.m_links = {L"http://www.example.com/dir/x.html"};
    slot.m_pageText = L"<a href=\"y.html\">y</a><a href=\"x.html\">x</a>";
    slot.ExtractHtmlLinks();
    EXPECT_EQ(slot.m_links,
              (Links{L"http://www.example.com/dir/x.html", L"http://www.example.com/dir/y.html"}));
}

TEST(LinkExtractHtmlTest, AbortStopsTheScan) {
    CFetchSlot slot;
    slot.m_uri = kPage;
    slot.m_pageText =
        L"<script type=\"application/ld+json\">{}</script><link rel=\"canonical\" href=\"/c\">"
        L"<a href=\"a.html\">a</a>";
    // With m_abort set before the call, no element scan runs, so the links and the canonical stay
    // empty.
    slot.m_abort = true;
    slot.ExtractHtmlLinks();
    EXPECT_TRUE(slot.m_links.empty());
    EXPECT_TRUE(slot.m_canonical.empty());
    // The JSON-LD test comes before the element scans.
    EXPECT_TRUE(slot.m_hasJsonLd);
}

// A value is the address a browser takes from it: the scan's blank clean-up
// must not reach it.
TEST(LinkExtractHtmlTest, ValuesReadAsBrowsersTakeAddresses) {
    // Inside a value, line feeds, carriage returns and tabs are removed, while blanks stay and are
    // escaped as %20 one for one. The ends lose blanks, line feeds and controls such as \x01. A
    // line feed written as "&#10;" is removed as well, because the value is decoded first. The
    // base href follows the same rules before the links resolve against it.
    RunHtmlCases({
        {"line feed inside dropped",
         L"<a href=\"new\nline.html\">n</a>",
         {L"http://www.example.com/dir/newline.html"}},
        {"CR LF, lone CR and tab inside dropped",
         L"<a href=\"a\r\nb\rc\td.html\">n</a>",
         {L"http://www.example.com/dir/abcd.html"}},
        {"two blanks stay two",
         L"<a href=\"a  b.html\">n</a>",
         {L"http://www.example.com/dir/a%20%20b.html"}},
        {"five blanks, which the clean-up shortens, stay five",
         L"<a href=\"c     d.html\">n</a>",
         {L"http://www.example.com/dir/c%20%20%20%20%20d.html"}},
        {"blanks around = inside the value stay",
         L"<a href=\"q?x = 1\">n</a>",
         {L"http://www.example.com/dir/q?x%20=%201"}},
        {"ends trimmed of blanks, line feeds and controls",
         L"<a href=\"\n  \t e.html \x01\n \">n</a>",
         {L"http://www.example.com/dir/e.html"}},
        {"single-quoted",
         L"<img src='i\n  m g.png'>",
         {L"http://www.example.com/dir/i%20%20m%20g.png"}},
        {"decoded line feed dropped too",
         L"<a href=\"r&#10;s.html\">n</a>",
         {L"http://www.example.com/dir/rs.html"}},
        {"every attribute kind",
         L"<link href=\"l\n.css\"><script src=\"s  .js\"></script><iframe "
         L"src=\"f\t.html\"></iframe>"
         L"<embed data=\"e\r\n.swf\"><object data=\"o  .swf\"><source src=\"v  .mp4\">",
         {L"http://www.example.com/dir/l.css", L"http://www.example.com/dir/s%20%20.js",
          L"http://www.example.com/dir/f.html", L"http://www.example.com/dir/e.swf",
          L"http://www.example.com/dir/o%20%20.swf", L"http://www.example.com/dir/v%20%20.mp4"}},
        {"style attribute url() quoted",
         L"<p style=\"background:url('a\tb  c.png')\">",
         {L"http://www.example.com/dir/ab%20%20c.png"}},
        {"base href with a line feed",
         L"<base href=\"http://other.example/x\n/\"><a href=\"p  q\">n</a>",
         {L"http://other.example/x/p%20%20q"}},
        // Inside a quoted value "<!--" opens no comment.
        {"a comment marker inside a value is part of it",
         L"<a href=\"a  <!-- c -->  b\">n</a>",
         {L"http://www.example.com/dir/a%20%20%3C!--%20c%20--%3E%20%20b"}},
        // An unquoted value ends at its first white space, as before.
        {"unquoted value",
         L"<a href=u.html\nclass=x>n</a>",
         {L"http://www.example.com/dir/u.html"}},
    });
}

// A value longer than any URL yields no link unless resolving shortens it.
TEST(LinkExtractHtmlTest, LongValues) {
    // 3,000 "a" in a row, longer than any URL.
    const std::wstring word(3000, L'a');
    // "mailto:" plus 2,076 characters makes 2,083 characters and is kept; with all 3,000 it is
    // dropped. In the quoted case the expected link is GateFoundLink's result on the value with
    // its four line feeds removed. There "/../" pops the 2,200-character first segment, leaving
    // the 900-character name plus ".html" in the page's folder.
    RunHtmlCases({
        {"one long word gives nothing", L"<a href=" + word + L">", {}},
        // Kept unresolved, but no longer than any resolved link may be, so that
        // many such links sharing one stretch cannot fill memory.
        {"a mailto: link longer than a URL gives nothing", L"<a href=mailto:" + word + L">", {}},
        {"a mailto: link of the longest URL's length is kept",
         L"<a href=mailto:" + word.substr(0, 2076) + L">",
         {L"mailto:" + word.substr(0, 2076)}},
        {"an ftp:// link longer than a URL gives nothing", L"<a href=ftp://" + word + L">", {}},
        {"a long path that .. shortens is kept",
         L"<a href=" + word + L"/../x.html>",
         {L"http://www.example.com/dir/x.html"}},
        {"a long path whose references decode to ..",
         L"<a href=" + word + L"&#47;..&#47;y.html>",
         {L"http://www.example.com/dir/y.html"}},
        {"slashes before a host vanish",
         L"<a href=" + std::wstring(3000, L'/') + L"host>",
         {L"http://host/"}},
        {"a long quoted value with line feeds is the gate's result on the browser's value",
         L"<a href=\"" + word.substr(0, 1100) + L"\n\n" + word.substr(0, 1100) + L"/../\n" +
             word.substr(0, 900) + L"\n.html\">",
         {GateFoundLink(
             kPage,
             word.substr(0, 1100) + word.substr(0, 1100) + L"/../" + word.substr(0, 900) + L".html",
             {})}},
        {"a long style url() that .. shortens is kept",
         L"<p style=\"background:url(" + word + L"/../z.png)\">",
         {L"http://www.example.com/dir/z.png"}},
    });
}

// Markers inside one long tag are its attributes, not tags: a browser reads one
// a element whose first href is "<a" (requested as "%3Ca"), and the scan reads the tag once.
TEST(LinkExtractHtmlTest, MarkersInsideOneLongTag) {
    // Repeats "<a href=" 2,000 times. The first href's unquoted value ends at the blank after
    // "<a", which gives "%3Ca", and each later "href=" repeats that attribute and is ignored.
    std::wstring page;
    for (int i = 0; i < 2000; ++i)
        page += L"<a href=";
    EXPECT_EQ(HtmlLinks(page + L">"), Links{L"http://www.example.com/dir/%3Ca"});
    page.clear();
    // Without the blank the tag name runs on through every copy, so the page holds no a element
    // and gives no link.
    for (int i = 0; i < 2000; ++i)
        page += L"<ahref=";
    EXPECT_EQ(HtmlLinks(page + L">"), Links{}) << "an element named ahref=<ahref=...";
}

TEST(LinkExtractHtmlTest, BaseElement) {
    // The first base with an href is used for every link, even links placed before it; a base
    // without href is passed over. A fragment-only value resolves against the base rather than the
    // page, which gives ".../docs/#top". A base inside a comment or script, or a basefont, changes
    // nothing.
    RunHtmlCases({
        {"relative links resolve against the base",
         L"<head><base href=\"/docs/\"></head><a href=\"a.html\">a</a><a href=\"/b.html\">b</a>"
         L"<img src=\"../i.png\"><p style=\"background:url(bg.png)\">",
         {L"http://www.example.com/docs/a.html", L"http://www.example.com/b.html",
          L"http://www.example.com/i.png", L"http://www.example.com/docs/bg.png"}},
        {"the first base with an href counts, even after the links",
         L"<a href=\"a.html\">a</a><base target=\"_top\"><base href=\"x/\"><base href=\"/y/\">",
         {L"http://www.example.com/dir/x/a.html"}},
        {"link and script elements use it too",
         L"<link rel=\"stylesheet\" href=\"s.css\"><script src=\"j.js\"></script>"
         L"<base href=\"http://cdn.example.org/v2/\">",
         {L"http://cdn.example.org/v2/s.css", L"http://cdn.example.org/v2/j.js"}},
        {"a fragment resolves against the base",
         L"<base href=\"/docs/\"><a href=\"#top\">t</a>",
         {L"http://www.example.com/docs/#top"}},
        {"base in a comment or a script is none",
         L"<!-- <base href=\"/c/\"> --><script>var b = '<base href=\"/s/\">';</script>"
         L"<a href=\"a.html\">a</a>",
         {L"http://www.example.com/dir/a.html"}},
        {"basefont is no base",
         L"<basefont href=\"/f/\"><a href=\"a.html\">",
         {L"http://www.example.com/dir/a.html"}},
    });
}

TEST(LinkExtractHtmlTest, Blacklist) {
    struct Case {
        const char* name;
        Links blacklist;
        std::wstring page;
        Links expected;
    };
    const Case cases[] = {
        {"entry drops relative and absolute links",
         {L"/private"},
         L"<a href=\"/private/a\">a</a><a href=\"http://www.example.com/private/b\">b</a>"
         L"<a href=\"/public/c\">c</a>",
         {L"http://www.example.com/public/c"}},
        {"entries are case-sensitive",
         {L"PRIVATE"},
         L"<a href=\"/private/a\">a</a>",
         {L"http://www.example.com/private/a"}},
        {"tested on the link as found, not as resolved",
         {L"www.example.com"},
         L"<a href=\"/x\">x</a>",
         {L"http://www.example.com/x"}},
        {"empty entry drops every link", {L"/nothing", L""}, L"<a href=\"/x\">x</a>", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets its own blacklist, and the scope resets the project at the end of each
        // pass through the loop.
        BlacklistScope scope(c.blacklist);
        EXPECT_EQ(HtmlLinks(c.page), c.expected);
    }
}

// One style sheet, the name its trace prints, and the links its scan must give, in order.
struct CssCase {
    const char* name;
    std::wstring sheet;
    Links expected;
};

TEST(LinkExtractCssTest, UrlValues) {
    const CssCase cases[] = {
        {"quoted with blanks, resolved against the sheet",
         L"body{background:url( 'img/a.png' )}",
         {L"http://www.example.com/css/img/a.png"}},
        {"double-quoted, unquoted and upper-case URL(",
         L"a{b:url(\"b.png\")} c{d:url(c.png)} e{f:URL(d.png)}",
         {L"http://www.example.com/css/b.png", L"http://www.example.com/css/c.png",
          L"http://www.example.com/css/d.png"}},
        {"mixed case at the very start; no other letter stands for u",
         L"uRl(h.png) (url(i.png) \u00dcRL(j.png)",
         {L"http://www.example.com/css/h.png", L"http://www.example.com/css/i.png"}},
        {"line breaks inside", L"x{y:url(\n\t e.png\n)}", {L"http://www.example.com/css/e.png"}},
        {"quoted value keeps its blanks, loses tabs and line feeds",
         L"x{y:url('a\tb  c\n.png')}",
         {L"http://www.example.com/css/ab%20%20c.png"}},
        {"comments are not removed",
         L"/* url(old.png) */",
         {L"http://www.example.com/css/old.png"}},
        {"no closing parenthesis", L"x{y:url(f.png", {}},
        {"a long value that .. shortens",
         L"x{y:url(" + std::wstring(3000, L'b') + L"/../c.png)}",
         {L"http://www.example.com/css/c.png"}},
        {"data: value dropped", L"x{y:url(data:image/png;base64,AAAA)}", {}},
        {"references not decoded",
         L"x{y:url(a.png?x=1&amp;y=2)} z{w:url(b&#47;c.png)}",
         {L"http://www.example.com/css/a.png?x=1&amp;y=2"}},
        {"same value twice listed once",
         L"a{b:url(g.png)} c{d:url('g.png')}",
         {L"http://www.example.com/css/g.png"}},
    };
    // Each sheet runs through a fresh slot at the style-sheet address.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CFetchSlot slot;
        slot.m_uri = kStyleSheet;
        slot.m_pageText = c.sheet;
        slot.ExtractCssLinks();
        EXPECT_EQ(slot.m_links, c.expected);
    }
}

TEST(LinkExtractCssTest, ManyUrlsSharingOneStretch) {
    struct Case {
        const char* name;
        std::wstring closing;
        size_t expected;
    };
    // With one ")" at the end each url( reads the rest up to it; the sheet's
    // folder takes 27 characters, so at most 514 times "url(" fit into a URL.
    const Case cases[] = {
        {"no closing parenthesis", L"", 0},
        {"one closing parenthesis at the end", L")", 514},
    };
    // Each value is four characters longer than the one read from the "url(" after it. Only the
    // values of the last markers therefore stay within the limit, and without a ")" no value has
    // an end at all.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CFetchSlot slot;
        slot.m_uri = kStyleSheet;
        // 5,000 "url(" make a sheet of 20,000 characters.
        for (int i = 0; i < 5000; ++i)
            slot.m_pageText += L"url(";
        slot.m_pageText += c.closing;
        slot.ExtractCssLinks();
        EXPECT_EQ(slot.m_links.size(), c.expected);
    }
}

TEST(LinkExtractCssTest, AbortStopsTheScan) {
    CFetchSlot slot;
    slot.m_uri = kStyleSheet;
    slot.m_pageText = L"a{b:url(a.png)}";
    // With m_abort set before the call, the sheet gives no link.
    slot.m_abort = true;
    slot.ExtractCssLinks();
    EXPECT_TRUE(slot.m_links.empty());
}

// One raw value handed to the gate, and the links the slot must hold afterwards.
struct GateCase {
    const char* name;
    std::wstring link;
    Links expected;
};

TEST(LinkExtractGateTest, AddFoundLink) {
    const GateCase cases[] = {
        {"trimmed and resolved", L"  /x  ", {L"http://www.example.com/x"}},
        {"blank link dropped", L"   ", {}},
        {"data: dropped in any case", L"Data:text/plain,x", {}},
        {"mailto lower-cased", L"MailTo:a@example.com", {L"mailto:a@example.com"}},
        {"ftp lower-cased", L"FTP://files.example.com/f.zip", {L"ftp://files.example.com/f.zip"}},
        {"ftp alone dropped", L"ftp://", {}},
        // Kept unresolved, they drop line breaks as every resolved URL does.
        {"line breaks dropped from mailto",
         L"mailto:in\r\nfo@exam\rple.com",
         {L"mailto:info@example.com"}},
        {"line breaks dropped from ftp",
         L"ftp://files.example.com/f\n.zip",
         {L"ftp://files.example.com/f.zip"}},
        {"absolute link canonicalised",
         L"https://www.example.com/a/./b c.html",
         {L"https://www.example.com/a/b%20c.html"}},
        {"relative with query and fragment",
         L"b.html?q=1#s",
         {L"http://www.example.com/dir/b.html?q=1#s"}},
        // A redirect's Location is taken as sent: no character reference is decoded.
        {"Location with &amp; kept",
         L"/next?a=1&amp;b=2",
         {L"http://www.example.com/next?a=1&amp;b=2"}},
        {"Location with &#47; dropped", L"/a&#47;b", {}},
        // Browsers refuse a host whose bracket never closes.
        {"http host with an unclosed bracket dropped", L"http://[::", {}},
        {"ftp host with an unclosed bracket dropped", L"ftp://[::", {}},
        {"form feed escaped", L"/a\fb?c\fd", {L"http://www.example.com/a%0Cb?c%0Cd"}},
        // A Location is read as UTF-8 whatever the page's encoding.
        {"Location query in UTF-8 on a windows-1251 page",
         L"/\u0451?\u0451",
         {L"http://www.example.com/\u0451?\u0451"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CFetchSlot slot;
        slot.m_uri = kPage;
        // The page is marked windows-1251, so the last case shows that the gate still writes the
        // query as characters rather than in the page's encoding.
        slot.m_pageEncoding = WebEncoding::kWindows1251;
        slot.AddFoundLink(c.link);
        EXPECT_EQ(slot.m_links, c.expected);
    }
}

TEST(LinkExtractGateTest, AddFoundLinkKeepsEachLinkOnce) {
    // Links are compared after they resolve. "a.html" and its absolute form are one link, while
    // "A.html" differs in case and is kept.
    CFetchSlot slot;
    slot.m_uri = kPage;
    slot.AddFoundLink(L"a.html");
    slot.AddFoundLink(L"http://www.example.com/dir/a.html");
    slot.AddFoundLink(L"A.html");
    EXPECT_EQ(slot.m_links,
              (Links{L"http://www.example.com/dir/a.html", L"http://www.example.com/dir/A.html"}));
}

TEST(LinkExtractGateTest, AddFoundLinkHonoursBlacklist) {
    // "/logout?x=1" contains the entry and is dropped; "/login" does not contain it and is kept.
    BlacklistScope scope({L"/logout"});
    CFetchSlot slot;
    slot.m_uri = kPage;
    slot.AddFoundLink(L"/logout?x=1");
    slot.AddFoundLink(L"/login");
    EXPECT_EQ(slot.m_links, (Links{L"http://www.example.com/login"}));
}

}  // namespace

// On a page read in a legacy encoding a link's own query is written in it; a
// style attribute's and the base element's are UTF-8, as Chromium reads them. A copy of the page at
// another address gets the same links from its values as written.
TEST(LinkExtractHtmlTest, QueriesOfALegacyPage) {
    // A stop flag that stays false, so each scan below reads the whole page.
    const std::atomic<bool> noStop{false};
    const std::wstring page =
        L"<html><head><base href=\"b/?\u0451\"><style>.a{background:url(h.png?\u0436)}</style>"
        L"</head><body><a href=\"a.html?\u0451\">1</a><a href=\"#top\">2</a>"
        L"<div style=\"background:url(s.png?\u0451)\">3</div><img src=\"i.png?\u0451\"></body>"
        L"</html>";
    // Receives the values the scan reads, as written, so they can be replayed against the base
    // later in the test.
    CWrittenLinks written;
    // The options name the page's legacy encoding and attach the record.
    const CLinkScanOptions options{noStop, g_appState.m_project.m_blacklist, &written,
                                   WebEncoding::kWindows1251};
    Links links;
    // The returned facts carry linkBase, the page address resolved with the base href.
    const CHtmlLinkFacts facts = ExtractHtmlLinks(page, kPage, options, links);
    EXPECT_EQ(facts.linkBase, L"http://www.example.com/dir/b/?\u0451");
    // The a and img queries are escaped in windows-1251 as %B8. The style attribute's query, and
    // the "#top" link that takes the base's query, keep the character. The order runs a, img, then
    // the style url().
    const Links expected = {
        L"http://www.example.com/dir/b/a.html?%B8", L"http://www.example.com/dir/b/?\u0451#top",
        L"http://www.example.com/dir/b/i.png?%B8", L"http://www.example.com/dir/b/s.png?\u0451"};
    EXPECT_EQ(links, expected);
    Links head;
    // The head's style block is read on its own, against linkBase and with no record. Its query is
    // escaped in the page's encoding as %E6, unlike a style attribute's query.
    ExtractHeadUrls(page, facts.linkBase,
                    {noStop, g_appState.m_project.m_blacklist, nullptr, WebEncoding::kWindows1251},
                    head);
    EXPECT_EQ(head, Links{L"http://www.example.com/dir/b/h.png?%E6"});

    Links copied;
    // Replayed with options that name neither a record nor an encoding, the recorded values still
    // give the same four links, escaped queries included.
    AddWrittenLinks(written, facts.linkBase, {noStop, g_appState.m_project.m_blacklist}, copied);
    EXPECT_EQ(copied, expected);
}
