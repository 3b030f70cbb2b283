/*
 * Builds the certificate store that TLS connections verify against and the libcurl share object
 * through which clients exchange cookies and TLS sessions. CTrustStore wraps an OpenSSL X509
 * store, and AddSystemCertificates fills it by asking a temporary easy handle which CA bundle and
 * folder libcurl is configured with. SystemTrustStore builds one such store on its first call and
 * keeps it for the rest of the run. CHttpShare registers static lock callbacks with itself as user
 * data, so libcurl takes one mutex per kind of shared data.
 */
#include "platform/http_share.h"

#include <openssl/x509_vfy.h>

#include "platform/http_client.h"

namespace {

// Owns one easy handle, for the settings and calls that need one.
class CEasyHandle {
public:
    CEasyHandle() : m_handle(curl_easy_init()) {}
    ~CEasyHandle() {
        if (m_handle) curl_easy_cleanup(m_handle);
    }
    CEasyHandle(const CEasyHandle&) = delete;
    CEasyHandle& operator=(const CEasyHandle&) = delete;
    CURL* Get() const { return m_handle; }

private:
    CURL* m_handle;
};

}  // namespace

CTrustStore::CTrustStore() : m_store(X509_STORE_new()) {}

CTrustStore::~CTrustStore() { X509_STORE_free(m_store); }

bool CTrustStore::AddSystemCertificates() {
    InitializeHttp();
    CEasyHandle easy;
    if (!m_store || !easy.Get()) return false;
    // The bundle and folder libcurl was built to use, as a client of its own would.
    char* bundle = nullptr;
    char* folder = nullptr;
    curl_easy_getinfo(easy.Get(), CURLINFO_CAINFO, &bundle);
    curl_easy_getinfo(easy.Get(), CURLINFO_CAPATH, &folder);
    bool added = false;
    // An empty path counts as none; a load returns 1 on success, so the result is true when either
    // source loaded.
    if (bundle && *bundle) added |= X509_STORE_load_file(m_store, bundle) == 1;
    // A folder is searched by hash when a certificate is looked for, not read now.
    if (folder && *folder) added |= X509_STORE_load_path(m_store, folder) == 1;
    return added;
}

bool CTrustStore::AddFile(const std::string& path) {
    return m_store && X509_STORE_load_file(m_store, path.c_str()) == 1;
}

CTrustStore& SystemTrustStore() {
    // The lambda runs once under thread-safe static initialization, so concurrent first callers
    // all get the same store; if loading fails, the store still exists but trusts nothing.
    static CTrustStore* store = [] {
        auto* s = new CTrustStore;
        s->AddSystemCertificates();
        return s;
    }();
    return *store;
}

CHttpShare::CHttpShare() {
    InitializeHttp();
    m_share = curl_share_init();
    if (!m_share) return;
    curl_share_setopt(m_share, CURLSHOPT_LOCKFUNC, &CHttpShare::Lock);
    curl_share_setopt(m_share, CURLSHOPT_UNLOCKFUNC, &CHttpShare::Unlock);
    // The callbacks get this object back, so it must outlive every easy handle attached to the
    // share.
    curl_share_setopt(m_share, CURLSHOPT_USERDATA, this);
    curl_share_setopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    curl_share_setopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
}

CHttpShare::~CHttpShare() {
    if (m_share) curl_share_cleanup(m_share);
}

void CHttpShare::ClearCookies() {
    CEasyHandle easy;
    if (!m_share || !easy.Get()) return;
    // Attaching the share makes the "ALL" command clear the shared jar, under the cookie lock,
    // rather than the empty jar of this handle.
    curl_easy_setopt(easy.Get(), CURLOPT_SHARE, m_share);
    curl_easy_setopt(easy.Get(), CURLOPT_COOKIELIST, "ALL");
}

void CHttpShare::Lock(CURL*, curl_lock_data data, curl_lock_access, void* share) {
    // The mutex is indexed directly by the data kind, and the access kind is ignored, so shared
    // reads also exclude each other.
    static_cast<CHttpShare*>(share)->m_locks[data].lock();
}

void CHttpShare::Unlock(CURL*, curl_lock_data data, void* share) {
    static_cast<CHttpShare*>(share)->m_locks[data].unlock();
}
