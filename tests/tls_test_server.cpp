/*
 * Builds two loopback TLS servers for tests. The first presents a freshly made self-signed
 * certificate, takes a single connection on a background thread, and records whether a client
 * connected and whether the handshake completed. The second makes a throwaway CA and a leaf
 * certificate for 127.0.0.1. It serves each accepted connection on its own thread with a fixed
 * HTTP reply and counts events in atomics. Both constructors build the SSL_CTX and the listening
 * socket before starting a thread that uses them. Both destructors join their threads before
 * closing that socket and freeing that context.
 */
#include "tests/tls_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

#include "tests/http_test_server.h"

SelfSignedTlsServer::SelfSignedTlsServer() {
    // The key and certificate live only in this constructor; the unique_ptrs free them at its end,
    // after SSL_CTX_use_certificate and SSL_CTX_use_PrivateKey have taken their own references.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
    // The version field is zero-based, so 2 marks an X.509 v3 certificate.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Valid from one minute ago until one hour ahead, so the certificate is already valid when the
    // handshake runs.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer name equals subject name and the certificate is signed with its own key, so nothing
    // but itself vouches for it.
    X509_set_issuer_name(cert.get(), name);
    X509_sign(cert.get(), key.get(), EVP_sha256());
    m_context = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(m_context, cert.get());
    SSL_CTX_use_PrivateKey(m_context, key.get());

    // The socket must exist before the thread starts, because AcceptOne polls m_listen at once.
    m_listen = ListenOnLoopback(4, m_port);
    m_thread = std::thread([this] { AcceptOne(); });
}

SelfSignedTlsServer::~SelfSignedTlsServer() {
    // The accept thread is joined first, because AcceptOne reads m_listen and m_context, which are
    // released only after it ends.
    Finish();
    ::close(m_listen);
    SSL_CTX_free(m_context);
}

void SelfSignedTlsServer::Finish() {
    // The joinable check lets a test call Finish and the destructor call it again; the second call
    // does nothing.
    if (m_thread.joinable()) m_thread.join();
}

void SelfSignedTlsServer::AcceptOne() {
    pollfd entry{m_listen, POLLIN, 0};
    // Waits at most 10000 ms for a client; on timeout or a poll error the thread ends with both
    // flags false, so a test whose client never connects still finishes.
    if (::poll(&entry, 1, 10000) <= 0) return;
    const int socket = ::accept(m_listen, nullptr, nullptr);
    if (socket < 0) return;
    // Set before the handshake, so Accepted can be true while HandshakeSucceeded stays false,
    // which is what a client that rejects the certificate produces.
    m_accepted = true;
    SSL* ssl = SSL_new(m_context);
    SSL_set_fd(ssl, socket);
    // Only a return of 1 is a completed handshake; 0 and negative results both count as failure,
    // and no data is exchanged afterwards.
    m_handshakeSucceeded = SSL_accept(ssl) == 1;
    SSL_free(ssl);
    ::close(socket);
}

namespace {

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using CertPtr = std::unique_ptr<X509, decltype(&X509_free)>;

// Builds one v3 extension from its text form, with issuer and subject set in the context so the
// value can refer to either, and appends it at the end (-1); X509_add_ext stores its own copy, so
// this one is freed here.
void AddExtension(X509* cert, X509* issuer, int id, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, id, value);
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
}

// A certificate for the key, named commonName, signed by the issuer (itself when null).
CertPtr MakeCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey,
                        int serial) {
    CertPtr cert(X509_new(), X509_free);
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // A root has no issuer and signs itself, so its issuer name becomes its own subject name.
    X509* signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    if (issuer) {
        AddExtension(cert.get(), signer, NID_basic_constraints, "CA:FALSE");
        AddExtension(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1");
    } else {
        // The root is a critical CA allowed to sign certificates, so a client that trusts it
        // accepts the leaf it signed.
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    // Signing comes after every field and extension is set, because the signature covers them; the
    // issuer key is used when given, otherwise the certificate's own key.
    X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256());
    return cert;
}

std::string ToPem(X509* cert) {
    // BIO_get_mem_data only lends a pointer into the BIO's buffer, so the text is copied into a
    // string before BIO_free releases it.
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    std::string pem(data, size_t(size));
    BIO_free(bio);
    return pem;
}

}  // namespace

TlsTestServer::TlsTestServer() {
    // A client that refuses the certificate closes at once; OpenSSL's alert to it
    // must not end the test process.
    ::signal(SIGPIPE, SIG_IGN);
    KeyPtr caKey(EVP_EC_gen("P-256"), EVP_PKEY_free);
    CertPtr ca = MakeCertificate(caKey.get(), "Quillmere test CA", nullptr, nullptr, 1);
    KeyPtr key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    // The leaf gets serial 2 so it never shares a serial with the CA's 1.
    CertPtr cert = MakeCertificate(key.get(), "127.0.0.1", ca.get(), caKey.get(), 2);
    // Only the CA's PEM is kept for clients; the CA key is freed when the constructor ends, so no
    // further certificates can be signed.
    m_caPem = ToPem(ca.get());
    m_context = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(m_context, cert.get());
    SSL_CTX_use_PrivateKey(m_context, key.get());
    static const unsigned char kSessionContext[] = "quillmere-test";
    // The length is sizeof minus one, which leaves the array's terminating zero out of the session
    // id context.
    SSL_CTX_set_session_id_context(m_context, kSessionContext, sizeof kSessionContext - 1);

    m_listen = ListenOnLoopback(64, m_port);
    m_acceptThread = std::thread([this] { AcceptLoop(); });
}

TlsTestServer::~TlsTestServer() {
    // AcceptLoop checks this flag after each poll of at most 20 ms, so the join below waits no
    // longer than about that.
    m_stopping = true;
    // The accept thread is joined before walking m_connections, so no thread is added while the
    // vector is iterated without the lock.
    m_acceptThread.join();
    for (std::thread& connection : m_connections) connection.join();
    ::close(m_listen);
    SSL_CTX_free(m_context);
}

std::string TlsTestServer::Base() const { return "https://127.0.0.1:" + std::to_string(m_port); }

void TlsTestServer::AcceptLoop() {
    while (!m_stopping) {
        pollfd entry{m_listen, POLLIN, 0};
        if (::poll(&entry, 1, 20) <= 0) continue;
        const int socket = ::accept(m_listen, nullptr, nullptr);
        if (socket < 0) continue;
        // Counted before any handshake, so Connections also includes clients that drop out during
        // the handshake.
        ++m_accepted;
        std::lock_guard lock(m_mutex);
        // Each connection gets its own thread, which captures the socket by value and closes it
        // when it is done.
        m_connections.emplace_back([this, socket] { Serve(socket); });
    }
}

void TlsTestServer::Serve(int socket) {
    // A 5-second receive timeout makes a silent client's handshake or read fail instead of
    // blocking, which would otherwise hang the destructor's join.
    timeval timeout{5, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    SSL* ssl = SSL_new(m_context);
    SSL_set_fd(ssl, socket);
    if (SSL_accept(ssl) == 1) {
        ++m_handshakes;
        // Counted only after a successful handshake, so ResumedHandshakes never exceeds
        // Handshakes.
        if (SSL_session_reused(ssl)) ++m_resumed;
        std::string request;
        char buffer[4096];
        // Reads until the blank line that ends the headers, and any body is ignored; an error, a
        // close or the timeout stops the loop early.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const int got = SSL_read(ssl, buffer, sizeof buffer);
            if (got <= 0) break;
            request.append(buffer, size_t(got));
        }
        // A connection that never sent complete headers is not counted as a request and gets no
        // answer.
        if (request.find("\r\n\r\n") != std::string::npos) {
            ++m_requests;
            // A HEAD answer keeps Content-Length 2 but sends no body.
            const bool head = request.starts_with("HEAD ");
            const std::string response =
                std::string("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 2\r\n"
                            "Connection: close\r\n\r\n") +
                (head ? "" : "ok");
            SSL_write(ssl, response.data(), int(response.size()));
            // Sends the TLS close notice before the socket is closed below.
            SSL_shutdown(ssl);
        }
    }
    SSL_free(ssl);
    ::close(socket);
}
