#pragma once

#include "SquareBackendEnvironment.h"

#include "square/service/ForumSDKWrapperService.h"
#include "square/service/PostService.h"

#include "testsupport/Wait.h"

#include <QJsonObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// The stand-in backend with the forum SDK started for the signed-in teacher, empty square
// caches and one post service, as a screen would hold it.
class PostServiceEnvironment : public SquareBackendEnvironment {
protected:
    void SetUp() override;
    void TearDown() override;

    static inline const QString kForum = QStringLiteral("/mg/api/aid/");

    static SquareCacheManager& cache() { return SquareCacheManager::instance(); }
    static QList<quint64> idsOf(const QList<std::shared_ptr<PostWithComment>>& posts);
    static QList<quint64> idsOf(const QList<std::shared_ptr<HotPostWithComment>>& posts);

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
    // Waits until the queued table work has run.
    void settle();

    // The user acts `times` times as if through the forum's routes ("publish", "floor",
    // "comment", "praise", with the action's fields in `body`): the ids acted on.
    QList<quint64> backendAct(quint64 uid, const QString& action, QJsonObject body, int times = 1);
    // The user publishes `times` posts in the scope: their ids.
    QList<quint64> publish(quint64 uid, qint64 regionType, quint64 regionId, int times);
    // The post as the forum holds it, read past the square's service; null when it is gone.
    ForumPostInfoPtr forumRecord(quint64 postId);

    void execute(const QString& sql);
    QStringList column(const QString& sql);
    // The ids in table `post`, newest first.
    QStringList storedIds() { return column(QStringLiteral("select id from post order by active desc")); }

    std::shared_ptr<ForumSDKWrapperService> m_forum;
    std::shared_ptr<PostService> m_service;
};
