#pragma once

#include <string>

#include "tests/test_folder.h"

// nginx serving a folder of files on 127.0.0.1 (a free port), with the
// settings of Debian's own configuration that shape how answers go out
// (sendfile, tcp_nopush) and its default kept connections. Real servers send
// large answers in ways the small test server does not.
class NginxTestServer {
public:
    // Serves the files under root; Port() is 0 when nginx did not start.
    explicit NginxTestServer(const std::wstring& root);
    ~NginxTestServer();
    NginxTestServer(const NginxTestServer&) = delete;
    NginxTestServer& operator=(const NginxTestServer&) = delete;

    int Port() const { return m_port; }
    // The full address of a path on this server, as the crawler's wide text.
    std::wstring Url(const std::string& path) const;

private:
    TestFolder m_work;
    int m_port = 0;
};
