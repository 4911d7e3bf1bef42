#pragma once

#include "SquareBackendEnvironment.h"

#include "square/service/ForumSDKWrapperService.h"
#include "square/service/PostService.h"

#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// The stand-in backend with the forum SDK started, a fresh post service and empty square lists.
class PostServiceEnvironment : public SquareBackendEnvironment {
protected:
    // Where the forum's routes are.
    static inline const QString kForum = QStringLiteral("/mg/api/aid/");

    void SetUp() override
    {
        SquareBackendEnvironment::SetUp();
        cache().clearAllObjects();
        m_forum = std::make_shared<ForumSDKWrapperService>();
        m_forum->startForumSDKService();
        m_service = ZqBaseService::create<PostService>();
    }
    void TearDown() override
    {
        m_service.reset();
        cache().clearAllObjects();
        m_forum->stopForumSDK();
        SquareBackendEnvironment::TearDown();
    }

    static SquareCacheManager& cache() { return SquareCacheManager::instance(); }

    // Runs one operation and waits for its block: the failure text, if any.
    template<typename Start>
    std::optional<QString> await(Start start)
    {
        bool done = false;
        std::optional<QString> failure;
        start([&] { done = true; }, [&](const QString& text) { failure = text; done = true; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return done; }, testsupport::kBackendPatience));
        return failure;
    }
    // A next-page operation: has-more, or nothing on failure.
    template<typename Start>
    std::optional<bool> awaitMore(Start start)
    {
        bool done = false;
        std::optional<bool> more;
        start([&](bool hasMore) { more = hasMore; done = true; }, [&](const QString&) { done = true; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return done; }, testsupport::kBackendPatience));
        return more;
    }

    std::shared_ptr<ForumSDKWrapperService> m_forum;
    std::shared_ptr<PostService> m_service;
};
