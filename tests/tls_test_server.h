#pragma once

#include <openssl/ssl.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A TLS server on 127.0.0.1 (a free port) with a self-signed certificate made on
// the spot, which no client trusts; it accepts one connection and notes how the
// handshake ended.
class SelfSignedTlsServer {
public:
    SelfSignedTlsServer();
    ~SelfSignedTlsServer();
    SelfSignedTlsServer(const SelfSignedTlsServer&) = delete;
    SelfSignedTlsServer& operator=(const SelfSignedTlsServer&) = delete;

    int Port() const { return m_port; }
    // Waits for the connection's end; call after the client is done.
    void Finish();
    bool Accepted() const { return m_accepted; }
    bool HandshakeSucceeded() const { return m_handshakeSucceeded; }

private:
    void AcceptOne();

    SSL_CTX* m_context = nullptr;
    int m_listen = -1;
    int m_port = 0;
    bool m_accepted = false;
    bool m_handshakeSucceeded = false;
    std::thread m_thread;
};

// An HTTPS server on 127.0.0.1 (a free port) whose certificate, for the address
// 127.0.0.1 only, is signed by a test CA made on the spot. It answers every
// request "200 ok" and closes the connection, and notes which handshakes
// resumed an earlier session.
class TlsTestServer {
public:
    TlsTestServer();
    ~TlsTestServer();
    TlsTestServer(const TlsTestServer&) = delete;
    TlsTestServer& operator=(const TlsTestServer&) = delete;

    int Port() const { return m_port; }
    // "https://127.0.0.1:port"
    std::string Base() const;
    // The test CA's certificate in PEM form.
    const std::string& CaPem() const { return m_caPem; }
    int Connections() const { return m_accepted; }
    int Handshakes() const { return m_handshakes; }
    // Requests read in full.
    int Requests() const { return m_requests; }
    int ResumedHandshakes() const { return m_resumed; }

private:
    void AcceptLoop();
    void Serve(int socket);

    SSL_CTX* m_context = nullptr;
    std::string m_caPem;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_accepted{0};
    std::atomic<int> m_handshakes{0};
    std::atomic<int> m_resumed{0};
    std::atomic<int> m_requests{0};
    std::mutex m_mutex;
    std::vector<std::thread> m_connections;
    std::thread m_acceptThread;
};
