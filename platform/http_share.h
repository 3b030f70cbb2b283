#pragma once

#include <curl/curl.h>
#include <openssl/types.h>

#include <array>
#include <mutex>
#include <string>

// The certificates that TLS connections are verified against, loaded once and
// shared by every connection that uses it: loading a trust store costs tens of
// milliseconds of processor time, too much to pay per connection.
class CTrustStore {
public:
    // An empty store: it trusts nothing until certificates are added.
    CTrustStore();
    ~CTrustStore();
    CTrustStore(const CTrustStore&) = delete;
    CTrustStore& operator=(const CTrustStore&) = delete;

    // Adds the system's trust store: the CA bundle and folder libcurl would load.
    bool AddSystemCertificates();
    // Adds the certificates of a PEM file; false when none could be read.
    bool AddFile(const std::string& path);
    // Null only when OpenSSL could not make a store.
    X509_STORE* Get() const { return m_store; }

private:
    X509_STORE* m_store = nullptr;
};

// The system's trust store, loaded on first use, once per program run.
CTrustStore& SystemTrustStore();

// What the clients of one run share whatever thread they run on: cookies, kept
// in memory only, and TLS sessions, so that a new connection to a host resumes
// the session of an earlier one instead of a full handshake.
class CHttpShare {
public:
    CHttpShare();
    ~CHttpShare();
    CHttpShare(const CHttpShare&) = delete;
    CHttpShare& operator=(const CHttpShare&) = delete;

    // Forgets every cookie; requests of other threads may go on meanwhile.
    void ClearCookies();
    CURLSH* Get() const { return m_share; }

private:
    static void Lock(CURL* handle, curl_lock_data data, curl_lock_access access, void* share);
    static void Unlock(CURL* handle, curl_lock_data data, void* share);

    CURLSH* m_share = nullptr;
    std::array<std::mutex, CURL_LOCK_DATA_LAST> m_locks;
};
