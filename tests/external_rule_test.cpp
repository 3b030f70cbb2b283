/*
 * Checks CAppState::IsExternalUrl against a project's URI, protocol-switching flag, include list
 * and exclude list. A URL is internal when it starts with the URI. Scheme and host are compared
 * without case, while path and user info are compared with case. A default port in the URI (80 for
 * http, 443 for https, or an empty one) is dropped before comparing. An exclude substring,
 * compared with case, makes a URL external even if an include also matches. An include substring
 * found anywhere makes it internal.
 */
#include <gtest/gtest.h>

#include "core/app_state.h"

namespace {

// One row per case: the four project settings, the URL to test and whether it must count as
// external.
struct RuleCase {
    const char* name;
    std::wstring uri;
    // Copied into m_httpAndHttps; true lets an http URL match an https URI and the other way
    // round.
    bool httpAndHttps;
    std::vector<std::wstring> includes;
    std::vector<std::wstring> excludes;
    std::wstring url;
    bool external;
};

TEST(ExternalRuleTest, Cases) {
    const std::wstring site = L"https://www.example-shop.tld/shop/";
    const RuleCase cases[] = {
        {"equal to the URI", site, false, {}, {}, site, false},
        {"page below the URI", site, false, {}, {}, site + L"a/b.html", false},
        {"URI without its slash", site, false, {}, {}, L"https://www.example-shop.tld/shop", true},
        {"other host", site, false, {}, {}, L"https://www.other.tld/shop/", true},
        // Browsers read scheme and host without regard to case, the path with it.
        {"host differs in case", site, false, {}, {}, L"https://WWW.example-shop.tld/shop/", false},
        {"URI typed in capitals", L"HTTP://WWW.Example-Shop.tld:8080/shop/", false, {}, {},
         L"http://www.example-shop.tld:8080/shop/a.html", false},
        // A project file of an older build may hold the default port; found links never do.
        {"URI with the http default port", L"http://Example-Shop.tld:80/shop/", false, {}, {},
         L"http://example-shop.tld/shop/a.html", false},
        {"URI with the https default port", L"https://www.example-shop.tld:443/", false, {}, {},
         L"https://www.example-shop.tld/x", false},
        {"URI with an empty port", L"https://www.example-shop.tld:/", false, {}, {},
         L"https://www.example-shop.tld/x", false},
        {"80 on https is no default port", L"https://www.example-shop.tld:80/", false, {}, {},
         L"https://www.example-shop.tld/x", true},
        {"stripped URI with its default port", L"http://www.example-shop.tld:80/", true, {}, {},
         L"https://www.example-shop.tld/x", false},
        {"path differs in case", site, false, {}, {}, L"https://www.example-shop.tld/SHOP/", true},
        {"user info compared with case", L"https://Ann@www.example-shop.tld/", false, {}, {},
         L"https://ann@www.example-shop.tld/a", true},
        {"longer host is still a prefix", site.substr(0, 28), false, {}, {},
         L"https://WWW.example-shop.tld.other.tld/", false},
        {"mailto in any case", site, false, {L"mail"}, {}, L"MailTo:info@example-shop.tld", true},
        {"ftp in any case", site, false, {L"ftp"}, {}, L"FTP://www.example-shop.tld/shop/x", true},
        {"http with protocol switching", site, true, {}, {}, L"http://www.example-shop.tld/shop/x",
         false},
        {"http without protocol switching", site, false, {}, {},
         L"http://www.example-shop.tld/shop/x", true},
        {"upper-case URI scheme stripped", L"HTTP://www.example-shop.tld/", true, {}, {},
         L"https://www.example-shop.tld/x", false},
        {"stripped host compared without case", L"HTTP://www.example-shop.tld/", true, {}, {},
         L"https://www.Example-shop.tld/x", false},
        {"stripped path compared with case", L"HTTP://www.example-shop.tld/x/", true, {}, {},
         L"https://www.example-shop.tld/X/", true},
        {"exclude in the middle", site, false, {}, {L"/private/"}, site + L"private/x.html", true},
        {"exclude wins over include", site, false, {L"shop"}, {L"shop"}, site, true},
        {"exclude compared with case", site, false, {}, {L"/PRIVATE/"}, site + L"private/", false},
        {"include anywhere", site, false, {L"example-shop"}, {},
         L"https://www.other.tld/?ref=example-shop", false},
        {"empty URI covers everything", L"", false, {}, {}, L"https://anything.tld/", false},
        {"empty exclude entry", site, false, {}, {L""}, site, true},
        {"empty include entry", site, false, {L""}, {}, L"https://www.other.tld/", false},
    };
    // Each case builds a new CAppState and resets its project, so no setting of an earlier case
    // carries over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CAppState state;
        state.ResetProject();
        state.m_project.m_uri = c.uri;
        state.m_project.m_httpAndHttps = c.httpAndHttps;
        state.m_project.m_includes = c.includes;
        state.m_project.m_excludes = c.excludes;
        EXPECT_EQ(state.IsExternalUrl(c.url), c.external);
    }
}

}  // namespace
