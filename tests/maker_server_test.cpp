#include "core/maker_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/http_client.h"
#include "tests/http_test_server.h"
#include "tests/maker_server_test_support.h"
#include "tests/scoped_environment.h"

namespace {

using namespace std::chrono_literals;

// A name that resolves nowhere: only a proxy can answer for it.
constexpr char kUnresolvable[] = "http://maker.invalid";

// The proxy is a test server: a request through a proxy names the whole
// address in its request line, which the server logs as the path.
TEST(MakerServerTest, RequestsTakeTheSystemProxy) {
    struct Case {
        const char* name;
        const char* variable;
    };
    const Case cases[] = {
        {"http_proxy", "http_proxy"},
        {"all_proxy", "all_proxy"},
    };
    const std::string target = std::string(kUnresolvable) + "/download/online-update-VYNQ.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpTestServer proxy({{target, 200, {}, "<V>3</V>"}});
        ScopedEnvironment environment;
        environment.Set("no_proxy", nullptr);
        environment.Set("NO_PROXY", nullptr);
        environment.Set(c.variable, proxy.Base().c_str());
        ScopedMakerServer maker(kUnresolvable);
        const auto response = DownloadFromMaker("/download/online-update-VYNQ.txt");
        ASSERT_TRUE(response.has_value());
        EXPECT_EQ(response->m_body, "<V>3</V>");
        ASSERT_EQ(proxy.Requests().size(), 1u);
        EXPECT_EQ(proxy.Requests()[0].method, "GET");
        EXPECT_EQ(proxy.Requests()[0].path, target);
    }
}

TEST(MakerServerTest, NoProxyHostsAreReachedDirectly) {
    HttpTestServer proxy({});
    HttpTestServer maker({{"/install/VYNQ-DE", 200, {}, "OK"}});
    ScopedEnvironment environment;
    environment.Set("http_proxy", proxy.Base().c_str());
    environment.Set("no_proxy", "127.0.0.1");
    ScopedMakerServer scoped(maker.Base());
    const auto response = DownloadFromMaker("/install/VYNQ-DE");
    ASSERT_TRUE(response.has_value());
    EXPECT_EQ(response->m_body, "OK");
    EXPECT_TRUE(proxy.Requests().empty());
}

// The crawler's requests go straight to the site whatever the environment says.
TEST(MakerServerTest, OtherClientsIgnoreTheSystemProxy) {
    HttpTestServer proxy({});
    HttpTestServer site({{"/", 200, {}, "site"}});
    ScopedEnvironment environment;
    environment.Set("no_proxy", nullptr);
    environment.Set("NO_PROXY", nullptr);
    environment.Set("http_proxy", proxy.Base().c_str());
    CHttpClient client{CHttpOptions{}};
    const auto response = client.Get(site.Base() + "/");
    ASSERT_TRUE(response.has_value());
    EXPECT_EQ(response->m_body, "site");
    EXPECT_TRUE(proxy.Requests().empty());
}

}  // namespace
