#include <gtest/gtest.h>

#include "core/maker_server.h"

namespace {

// No test reaches the maker's real server: by default its requests go to a
// loopback port on which nothing listens; tests that need an answer start a
// server and point the maker's address at it.
class MakerServerGuard : public ::testing::Environment {
public:
    void SetUp() override { SetMakerServerBase(kNowhere); }
    static constexpr const char* kNowhere = "http://127.0.0.1:1";
};

[[maybe_unused]] ::testing::Environment* const g_guard =
    ::testing::AddGlobalTestEnvironment(new MakerServerGuard);

}  // namespace
