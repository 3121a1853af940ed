/*
 * Holds `isSafeForSecrets` to accepting https for an outside host, and clear text just for
 * loopback hosts.
 */
#include "contract/address.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(Address, ClearTextIsSafeOnlyOnThisMachine) {
    for (const char* url : {"http://127.0.0.1:80/", "http://localhost", "ws://[::1]:9/rooms", "https://example.org"}) {
        EXPECT_TRUE(isSafeForSecrets(url)) << url;
    }
    // Several of these carry a loopback name in front of the "@", in the fragment or as the start
    // of a longer name, so the host must be parsed out, not searched for.
    for (const char* url : {"http://example.org", "http://127.0.0.1.example.org", "http://127.0.0.1@example.org/",
                            "http://localhost:80@example.org/", "http://example.org#@localhost", "http://0.0.0.0",
                            "http://127.0.0.1:99999", "file://localhost/etc", "localhost"}) {
        EXPECT_FALSE(isSafeForSecrets(url)) << url;
    }
}

}  // namespace
}  // namespace vx
