// Opening an address goes to the opener installed; a stand-in gets the exact text, and without any
// the address is only logged.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/OpenAddress.h"

TEST(OpenAddress, TheStandInGetsTheExactAddressAndWithoutAnOpenerItIsOnlyLogged) {
    {
        engine::ScopedAddressOpener opener;
        EXPECT_TRUE(engine::OpenAddress("https://store.example/app?id=a b&hl=ru"));
        EXPECT_TRUE(engine::OpenAddress("https://example.org/privacy"));
        EXPECT_EQ(opener.opened, (std::vector<std::string>{"https://store.example/app?id=a b&hl=ru",
                                                           "https://example.org/privacy"}));
    }
    engine::Debug::Capture log;
    EXPECT_FALSE(engine::OpenAddress("https://example.org/privacy"));
    EXPECT_TRUE(log.Contains("the address was https://example.org/privacy"));
}
