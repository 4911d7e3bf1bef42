// Certificates are verified: a forum whose CA is not trusted is never asked, one whose CA is
// trusted answers.
#include "forum_sdk/ForumServiceManager.h"
#include "forum_sdk/sdkinner/net/ForumNetRequest.h"

#include "support/ForumLoopback.h"

#include <gtest/gtest.h>

namespace {

std::optional<platform::Error> askCounter()
{
    std::optional<platform::Error> error;
    bool answered = false;
    ForumNetRequest::getUnreadCountWithSuccess([&](const auto&) { answered = true; },
                                               [&](const platform::Error& e) { error = e; });
    EXPECT_TRUE(forumtest::eventually([&] { return answered || error; }));
    return error;
}

TEST(ForumTrustTest, OnlyAServerWhoseAuthorityIsTrustedIsAsked)
{
    forumtest::ForumLoopback stranger(/*trusted=*/false);
    forumtest::ForumLoopback backend;

    forumtest::configureSdk(stranger.baseUrl());
    const std::optional<platform::Error> refused = askCounter();
    ASSERT_TRUE(refused.has_value());
    EXPECT_NE(refused->domain, ForumNetErrorDomain);
    EXPECT_EQ(stranger.server().totalRequestCount(), 0);

    ForumServiceManager::currentManager()->stopForumSDK();
    forumtest::configureSdk(backend.baseUrl());
    EXPECT_FALSE(askCounter().has_value());
    EXPECT_EQ(backend.server().totalRequestCount(), 1);
}

} // namespace
