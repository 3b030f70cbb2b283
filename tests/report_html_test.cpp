/*
 * Tests the HTML helpers that turn crawled addresses into report markup. IsSafeLinkTarget decides
 * whether an address may become an href. CrawledLink uses that decision to emit either an escaped
 * anchor or muted plain text. CommandLink wraps given HTML in a link to the command host. Every
 * test is table-driven, and SCOPED_TRACE labels a failing row with its case name.
 */
#include "reports/report_html.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row of the link-target table: a label for the trace, the address, and whether
// IsSafeLinkTarget must accept it.
struct LinkCase {
    const char* name;
    std::wstring url;
    bool safe;
};

// The empty address and the schemes a crawl records (http, https, ftp, mailto) are accepted in any
// letter case. Every spelling that reaches the command host is rejected: upper case, a port, a
// percent-escaped dot, full-width or circled letters, an ideographic full stop, a soft hyphen, a
// tab, backslashes, or the host inside a query. Script and data schemes are rejected too, even
// with blanks, capitals or a tab in the scheme. A host that only resembles the command host is
// still accepted.
TEST(ReportHtmlTest, CommandAndScriptAddressesAreNotLinkTargets) {
    const LinkCase cases[] = {
        {"ordinary page", L"https://www.example.test/a/b.html?x=1&y=2#top", true},
        {"plain http", L"http://example.test/", true},
        {"umlaut host", L"http://m\u00fcller-shop.test/\u00e4rger", true},
        {"Cyrillic host", L"https://\u043f\u0440\u0438\u043c\u0435\u0440.\u0440\u0444/", true},
        {"e-mail", L"mailto:info@example.test", true},
        {"empty: a number without a record", L"", true},
        {"ftp", L"ftp://files.example.test/a.zip", true},
        {"upper-case scheme", L"HTTPS://WWW.EXAMPLE.TEST/", true},
        {"scheme only", L"http:", false},
        {"command host at the very end", L"https://x.test/QUILLMERE.INVALID", false},
        {"escaped address: the slow path", L"https://x.test/a%20b", true},
        // Only the schemes a crawl records are linked; others go to the desktop.
        {"local file", L"file:///etc/passwd", false},
        {"other program's scheme", L"ms-settings:privacy", false},
        {"network share", L"smb://server/share", false},
        {"host that only resembles the command host", L"https://quillmere.example/", true},
        {"command address", L"http://quillmere.invalid/deletewebsite?0", false},
        {"upper case", L"HTTP://QUILLMERE.INVALID/deletewebsite?0", false},
        {"with port", L"http://quillmere.invalid:80/deletewebsite?0", false},
        {"percent-escaped dot", L"http://quillmere%2Einvalid/deletewebsite?0", false},
        {"full-width letters", L"http://\uff51uillmere.invalid/deletewebsite?0", false},
        {"ideographic full stop", L"http://quillmere\u3002invalid/runwebsite?0", false},
        {"soft hyphen inside", L"http://quill\u00admere.invalid/runwebsite?0", false},
        {"tab inside", L"http://quill\tmere.invalid/runwebsite?0", false},
        {"backslashes", L"http:\\\\quillmere.invalid\\deletewebsite?0", false},
        // The dispatcher finds command addresses anywhere in a URL.
        {"command address in the query", L"https://x.test/?next=http://quillmere.invalid/x", false},
        {"circled letter in the host", L"http://\u24e0uillmere.invalid/x", false},
        {"script", L"javascript:alert(1)", false},
        {"script with blanks and capitals", L"  JavaScript:alert(1)", false},
        {"script with a tab in the scheme", L"java\tscript:alert(1)", false},
        {"vbscript", L"vbscript:msgbox(1)", false},
        {"data", L"data:text/html,<script>alert(1)</script>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsSafeLinkTarget(c.url), c.safe);
    }
}

// One row of the escaping table: the crawled address and the exact HTML that CrawledLink must
// return for it.
struct EscapeCase {
    const char* name;
    std::wstring url;
    std::wstring link;
};

// The specials case shows the escaping rules: a double quote becomes &quot;, angle brackets become
// &lt; and &gt;, an ampersand becomes &amp; and an apostrophe becomes &#39;. A blank becomes
// &nbsp; in the visible text but stays a plain blank inside href. Rejected addresses come back
// escaped inside a muted span, with no link.
TEST(ReportHtmlTest, CrawledLinks) {
    const EscapeCase cases[] = {
        {"ordinary", L"https://a.test/p", L"<a href=\"https://a.test/p\">https://a.test/p</a>"},
        {"specials", L"https://a.test/?q=\"<b>\"&n='1' 2",
         L"<a href=\"https://a.test/?q=&quot;&lt;b&gt;&quot;&amp;n=&#39;1&#39; 2\">"
         L"https://a.test/?q=&quot;&lt;b&gt;&quot;&amp;n=&#39;1&#39;&nbsp;2</a>"},
        {"command address shown as text", L"http://quillmere.invalid/deletewebsite?0",
         L"<span class=\"muted\">http://quillmere.invalid/deletewebsite?0</span>"},
        {"script shown as text", L"javascript:alert('x')",
         L"<span class=\"muted\">javascript:alert(&#39;x&#39;)</span>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CrawledLink(c.url), c.link);
    }
}

// CommandLink puts the command word after the command host and inserts its HTML argument
// unescaped, so the img tag survives as markup.
TEST(ReportHtmlTest, CommandLinkWrapsItsHtml) {
    EXPECT_EQ(CommandLink(L"reportjson", L"<img src=\"x.png\"> 2"),
              L"<a href=\"http://quillmere.invalid/reportjson\"><img src=\"x.png\"> 2</a>");
}

}  // namespace
