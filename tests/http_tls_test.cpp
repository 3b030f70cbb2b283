#include <gtest/gtest.h>

#include <thread>

#include "platform/http_client.h"
#include "platform/unicode.h"
#include "tests/test_folder.h"
#include "tests/tls_test_server.h"

namespace {

// Clients that trust only the test CA (the system's store is not touched) and
// share cookies and TLS sessions.
class HttpTlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::wstring path = m_folder.Path() + L"ca.pem";
        WriteBytes(path, m_server.CaPem());
        ASSERT_TRUE(m_trust.AddFile(WideToUtf8(path)));
    }

    CHttpOptions Options(bool shared = true) {
        CHttpOptions options;
        options.m_userAgent = "QuillmereTest/1.0";
        options.m_timeoutSeconds = 5;
        options.m_trustStore = &m_trust;
        if (shared) options.m_share = &m_share;
        return options;
    }

    TestFolder m_folder;
    TlsTestServer m_server;
    CTrustStore m_trust;
    CHttpShare m_share;
};

bool IsOk(const std::optional<CHttpResponse>& response) {
    return response && response->m_statusCode == 200 && response->m_body == "ok";
}

TEST_F(HttpTlsTest, ManySequentialAndParallelFetchesOverOneTrustStore) {
    for (int i = 0; i < 10; ++i) {
        CHttpClient client(Options());
        EXPECT_TRUE(IsOk(client.Get(m_server.Base() + "/s" + std::to_string(i))));
        EXPECT_TRUE(client.Head(m_server.Base() + "/h"));
    }
    std::atomic<int> good{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 5; ++i) {
                CHttpClient client(Options());
                if (IsOk(client.Get(m_server.Base() + "/p" + std::to_string(t)))) ++good;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(good, 40);
    // Each GET and HEAD above came on a connection of its own (the server
    // closes them), and later connections resumed an earlier session.
    EXPECT_EQ(m_server.Handshakes(), 60);
    EXPECT_GT(m_server.ResumedHandshakes(), 30);
}

TEST_F(HttpTlsTest, WithoutTheShareEveryConnectionStartsAfresh) {
    for (int i = 0; i < 3; ++i) {
        CHttpClient client(Options(false));
        EXPECT_TRUE(IsOk(client.Get(m_server.Base() + "/")));
    }
    EXPECT_EQ(m_server.ResumedHandshakes(), 0);
}

TEST_F(HttpTlsTest, CertificateTheStoreDoesNotHoldIsRefused) {
    // Signed by a CA the store does not hold.
    SelfSignedTlsServer stranger;
    CHttpClient client(Options());
    EXPECT_FALSE(client.Get("https://127.0.0.1:" + std::to_string(stranger.Port()) + "/"));
    stranger.Finish();
    EXPECT_TRUE(stranger.Accepted());
    EXPECT_FALSE(stranger.HandshakeSucceeded());
    // The system's store does not hold the test CA.
    CHttpOptions system = Options();
    system.m_trustStore = nullptr;
    CHttpClient systemClient(system);
    EXPECT_FALSE(systemClient.Get(m_server.Base() + "/"));
    // The same store still trusts its own CA afterwards.
    EXPECT_TRUE(IsOk(client.Get(m_server.Base() + "/")));
}

TEST_F(HttpTlsTest, ResumedSessionStillChecksTheHostName) {
    CHttpClient client(Options());
    ASSERT_TRUE(IsOk(client.Get(m_server.Base() + "/first")));
    // The certificate names 127.0.0.1 only: the same server as localhost is refused,
    // though a session with it is at hand.
    // The name is checked by the client once the handshake is through: no request follows.
    const int connectionsBefore = m_server.Connections();
    const int requestsBefore = m_server.Requests();
    CHttpClient other(Options());
    EXPECT_FALSE(other.Get("https://localhost:" + std::to_string(m_server.Port()) + "/"));
    EXPECT_EQ(m_server.Connections(), connectionsBefore + 1) << "the server was reached";
    EXPECT_EQ(m_server.Requests(), requestsBefore) << "the client sent no request";
    const int resumedBefore = m_server.ResumedHandshakes();
    CHttpClient again(Options());
    EXPECT_TRUE(IsOk(again.Get(m_server.Base() + "/again")));
    EXPECT_EQ(m_server.ResumedHandshakes(), resumedBefore + 1) << "the session was resumed";
}

}  // namespace
