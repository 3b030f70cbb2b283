#pragma once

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
