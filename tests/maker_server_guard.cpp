#include <gtest/gtest.h>

#include "core/maker_server.h"
#include "tests/maker_server_test_support.h"

namespace {

// No test reaches the maker's real server: by default its requests go to a
// loopback port on which nothing listens; tests that need an answer start a
// server and point the maker's address at it. A proxy of the machine's is
// not used either.
class MakerServerGuard : public ::testing::Environment {
public:
    void SetUp() override {
        SetMakerServerBase(kNowhere);
        ClearSystemProxy();
    }
    static constexpr const char* kNowhere = "http://127.0.0.1:1";
};

[[maybe_unused]] ::testing::Environment* const g_guard =
    ::testing::AddGlobalTestEnvironment(new MakerServerGuard);

}  // namespace
