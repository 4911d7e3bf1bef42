#include "PostServiceEnvironment.h"

#include "square/db/SquareDao.h"

#include "forum_sdk/ForumServiceManager.h"
#include "forum_sdk/service/ForumPostServiceProtocol.h"
#include "foundation/db/DbQueue.h"
#include "foundation/dispatch/CountedDispatch.h"

#include "testsupport/BackendControl.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

void PostServiceEnvironment::SetUp()
{
    SquareBackendEnvironment::SetUp();
    cache().clearAllObjects();
    m_forum = std::make_shared<ForumSDKWrapperService>();
    m_forum->startForumSDKService();
    m_service = ZqBaseService::create<PostService>();
}

void PostServiceEnvironment::TearDown()
{
    m_service.reset();
    cache().clearAllObjects();
    m_forum->stopForumSDK();
    SquareBackendEnvironment::TearDown();
}

QList<quint64> PostServiceEnvironment::idsOf(const QList<std::shared_ptr<PostWithComment>>& posts)
{
    QList<quint64> ids;
    for (const auto& post : posts)
        ids << post->postInfo->postId;
    return ids;
}

QList<quint64> PostServiceEnvironment::idsOf(const QList<std::shared_ptr<HotPostWithComment>>& posts)
{
    QList<quint64> ids;
    for (const auto& post : posts)
        ids << post->post->postId;
    return ids;
}

void PostServiceEnvironment::settle()
{
    EXPECT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
}

QList<quint64> PostServiceEnvironment::backendAct(quint64 uid, const QString& action, QJsonObject body, int times)
{
    body.insert(u"uid"_s, qint64(uid));
    body.insert(u"action"_s, action);
    body.insert(u"times"_s, times);
    const QJsonObject answer = testsupport::BackendControl(server().controlUrl()).post(u"/control/forum/act"_s, body);
    QList<quint64> ids;
    for (const QJsonValue& id : answer.value(u"ids"_s).toArray())
        ids << quint64(id.toInteger());
    EXPECT_EQ(ids.size(), times) << action.toStdString();
    return ids;
}

QList<quint64> PostServiceEnvironment::publish(quint64 uid, qint64 regionType, quint64 regionId, int times)
{
    return backendAct(uid, u"publish"_s,
                      {{u"region_type"_s, regionType}, {u"region_id"_s, qint64(regionId)}, {u"article"_s, u"新帖"_s}},
                      times);
}

ForumPostInfoPtr PostServiceEnvironment::forumRecord(quint64 postId)
{
    ForumPostInfoPtr record;
    bool done = false;
    ForumServiceManager::currentManager()->postService()->getPostDetailInfoWithID(
        postId,
        [&](const ForumPostInfoPtr& post) {
            record = post;
            done = true;
        },
        [&](const platform::Error&) { done = true; });
    EXPECT_TRUE(testsupport::waitUntil([&] { return done; }, testsupport::kBackendPatience));
    return record;
}

void PostServiceEnvironment::execute(const QString& sql)
{
    bool done = false;
    SquareDao::snsDatabaseQueue()->inDatabase([&](DbConnection& db) { done = db.executeUpdate(sql).ok(); });
    EXPECT_TRUE(done) << sql.toStdString();
}

QStringList PostServiceEnvironment::column(const QString& sql)
{
    QStringList texts;
    SquareDao::snsDatabaseQueue()->inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(sql);
        ASSERT_TRUE(rows) << sql.toStdString();
        while (rows.value().next())
            texts << rows.value().text(0);
    });
    return texts;
}
