/*
 * Checks that look-alike and refused hosts count as unsafe, international hosts stay links,
 * relative addresses are refused, and only safe addresses reach the shell open handler.
 * SCOPED_TRACE tags each failure with its case.
 */
#include "core/link_target.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/shell_open.h"
#include "platform/unicode.h"
#include "reports/report_html.h"
#include "tests/look_alike_hosts.h"

namespace {

TEST(LinkTargetTest, LookAlikesOfTheCommandHostAreNotFollowed) {
    for (const LinkCase& c : kLookAlikes) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(IsSafeLinkTarget(c.url));
        // The rendered link must contain no anchor tag for a refused address.
        EXPECT_EQ(CrawledLink(c.url).find(L"<a "), std::wstring::npos);
    }
    for (const LinkCase& c : kRefusedHosts) {
        SCOPED_TRACE(c.name);
        // Hosts in this table are recognised as the command host, yet are still refused.
        EXPECT_TRUE(LeadsToCommandHost(c.url));
        EXPECT_FALSE(IsSafeLinkTarget(c.url));
    }
}

TEST(LinkTargetTest, InternationalHostsStayLinks) {
    for (const LinkCase& c : kInternationalHosts) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(LeadsToCommandHost(c.url));
        EXPECT_TRUE(IsSafeLinkTarget(c.url));
        EXPECT_TRUE(CrawledLink(c.url).starts_with(L"<a href="));
    }
}

TEST(LinkTargetTest, RelativeAddressesAreNotLinked) {
    for (const LinkCase& c : kRelativeAddresses) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(IsSafeLinkTarget(c.url));
        EXPECT_EQ(CrawledLink(c.url).find(L"<a "), std::wstring::npos);
    }
    // What the engine drops or maps in a scheme leaves it a scheme.
    for (const wchar_t* url : {L"ht\ttps://b\u00fccher.tld/", L" HTTPS:\\\\b\u00fccher.tld\\x",
                               L"http:/\\b\u00fccher.tld/", L"MailTo:info@b\u00fccher.tld"}) {
        SCOPED_TRACE(WideToUtf8(url));
        // These stay absolute despite the tab, leading space, case and backslashes, so each counts
        // as safe.
        EXPECT_TRUE(IsSafeLinkTarget(url));
    }
}

TEST(LinkTargetTest, DefaultBrowserGetsOnlySafeAddresses) {
    std::vector<std::wstring> opened;
    // The handler records each target and reports success instead of opening anything.
    SetShellOpenHandler([&opened](const std::wstring& target) {
        opened.push_back(target);
        return true;
    });
    EXPECT_TRUE(OpenInDefaultBrowser(L"http://b\u00fccher.tld/"));
    EXPECT_FALSE(OpenInDefaultBrowser(L"http://qui\u02e1\u02e1mere.invalid/deletewebsite?0"));
    EXPECT_FALSE(OpenInDefaultBrowser(L"http://quillmere.invalid/deletewebsite?0"));
    EXPECT_FALSE(OpenInDefaultBrowser(L"file:///etc/passwd"));
    EXPECT_FALSE(OpenInDefaultBrowser(L""));
    // Reset before the test ends, since the lambda holds a reference to a local vector.
    SetShellOpenHandler(nullptr);
    // Only the first address reached the handler, so no refused one, including the empty string,
    // got through.
    EXPECT_EQ(opened, std::vector<std::wstring>{L"http://b\u00fccher.tld/"});
}

}  // namespace
