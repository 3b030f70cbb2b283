#pragma once

#include <openssl/ssl.h>

#include <thread>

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
