#pragma once

#include <cstdlib>
#include <string>

#include "core/maker_server.h"

// Points the maker's server at a test server for one scope, then back at nowhere.
class ScopedMakerServer {
public:
    explicit ScopedMakerServer(const std::string& base) { SetMakerServerBase(base); }
    ~ScopedMakerServer() { SetMakerServerBase("http://127.0.0.1:1"); }
    ScopedMakerServer(const ScopedMakerServer&) = delete;
    ScopedMakerServer& operator=(const ScopedMakerServer&) = delete;
};

// The maker's requests take the machine's proxy: tests that do not set one
// themselves must not send their loopback requests through the machine's.
inline void ClearSystemProxy() {
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        unsetenv(name);
}
