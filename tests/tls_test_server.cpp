#include "tests/tls_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

SelfSignedTlsServer::SelfSignedTlsServer() {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);
    X509_sign(cert.get(), key.get(), EVP_sha256());
    m_context = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(m_context, cert.get());
    SSL_CTX_use_PrivateKey(m_context, key.get());

    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(m_listen, 4);
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { AcceptOne(); });
}

SelfSignedTlsServer::~SelfSignedTlsServer() {
    Finish();
    ::close(m_listen);
    SSL_CTX_free(m_context);
}

void SelfSignedTlsServer::Finish() {
    if (m_thread.joinable()) m_thread.join();
}

void SelfSignedTlsServer::AcceptOne() {
    pollfd entry{m_listen, POLLIN, 0};
    if (::poll(&entry, 1, 10000) <= 0) return;
    const int socket = ::accept(m_listen, nullptr, nullptr);
    if (socket < 0) return;
    m_accepted = true;
    SSL* ssl = SSL_new(m_context);
    SSL_set_fd(ssl, socket);
    m_handshakeSucceeded = SSL_accept(ssl) == 1;
    SSL_free(ssl);
    ::close(socket);
}
