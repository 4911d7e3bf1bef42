// The SDK against the stand-in backend: 张磊 (the demo student) signed in, 王刚 acting through the
// backend's controls (the SDK is one per process).
#include "forum_sdk/ForumServiceManager.h"
#include "forum_sdk/sdkinner/net/ForumNetRequest.h"
#include "forum_sdk/service/ForumMessageBoxServiceProtocol.h"
#include "forum_sdk/service/ForumNewsServiceProtocol.h"
#include "forum_sdk/service/ForumPostServiceProtocol.h"
#include "forum_sdk/service/ForumTeamServiceProtocol.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation_sdk/log/ZEBLog.h"

#include "support/ForumLoopback.h"
#include "testbackend/StandInBackend.h"
#include "testbackend/StandInBackendTest.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <set>

using namespace Qt::StringLiterals;
using forumtest::eventually;

namespace {

constexpr quint64 kStudentUid = 100001;  // 张磊
constexpr quint64 kWangGangUid = 100002; // 王刚
constexpr quint64 kStudentCommunity = 102;

// Waits for one operation's blocks; the model, or the test fails.
template<typename Model>
Model await(const std::function<void(ForumSuccessBlock<Model>, ForumFailureBlock)>& issue)
{
    std::optional<Model> model;
    std::optional<platform::Error> error;
    issue([&](const Model& value) { model = value; }, [&](const platform::Error& value) { error = value; });
    EXPECT_TRUE(eventually([&] { return model || error; }));
    EXPECT_FALSE(error) << (error ? error->localizedDescription().toStdString() : std::string());
    return model.value_or(Model{});
}

class ForumEndToEndTest : public testsupport::StandInBackendTest {
protected:
    void SetUp() override
    {
        StandInBackendTest::SetUp();
        ZEBLog::init();
        // Reading the configuration trusts the backend's CA.
        (void)ZqBaseFileConfigManager::shareManager();
        const QString sid = testsupport::loginSession(server(), u"2021110101@1001"_s, u"tv100001"_s);
        ASSERT_FALSE(sid.isEmpty());
        configureAsTheSquareDoes(sid);
    }

    // What the square's wrapper does after login, from "FORUM_SDK_CONFIG".
    static void configureAsTheSquareDoes(const QString& sid)
    {
        const QVariantMap& section = ZqBaseFileConfigManager::shareManager().forumSDKConfigAttributes();
        QString baseUrl = zq_fileConfigForumSDKConfigMainURL(section).toString();
        if (!baseUrl.startsWith(u"http://") && !baseUrl.startsWith(u"https://"))
            baseUrl.prepend(u"https://"_s);
        ForumSDKConfiguration configuration;
        configuration.setUid(QString::number(kStudentUid));
        configuration.setSessionId(sid);
        configuration.setBaseUrl(baseUrl);
        configuration.setTimeout(60);
        configuration.setApiKey(zq_fileConfigForumSDKConfigApiKey(section).toString());
        configuration.setTagId(QString::number(zq_fileConfigForumSDKConfigTagIdKey(section)));
        configuration.setAppId(QString::number(zq_fileConfigForumSDKConfigAppIDKey(section)));
        configuration.setCloudId(zq_fileConfigForumSDKConfigCloudIDKey(section).toString());
        ForumServiceManager::currentManager()->setConfiguration(nullptr, configuration);
    }

    static std::shared_ptr<ForumServiceManager> manager() { return ForumServiceManager::currentManager(); }

    std::shared_ptr<ForumUnreadCounter> counters()
    {
        return await<std::shared_ptr<ForumUnreadCounter>>(
            [](auto done, auto failed) { manager()->msgBoxService()->getUnreadCountWithSuccess(done, failed); });
    }
};

TEST_F(ForumEndToEndTest, APostIsPublishedReadBackAndAnsweredByAnother)
{
    const auto posts = manager()->postService();
    const auto boxes = manager()->msgBoxService();
    // Reading the first page of a box zeroes its counter.
    await<std::shared_ptr<ForumMsgBoxCommonList<ForumMyReceiveReply>>>(
        [&](auto done, auto failed) { boxes->getMyReceiveReplyListWithPage(1, 10, done, failed); });
    await<std::shared_ptr<ForumMyReceivePraiseList>>(
        [&](auto done, auto failed) { boxes->getLatestMyReceivePraiseListWithsize(10, done, failed); });
    ASSERT_TRUE(counters());
    EXPECT_EQ(counters()->replyNum, 0u);

    ForumPublishPostInfo publish;
    publish.regionType = ForumRegionCommunity;
    publish.regionId = kStudentCommunity;
    publish.category = ForumPostCategoryPhoto;
    publish.article = u"<M 100002>@王刚</M> 周六一起去爬山吗？"_s;
    publish.atUserIds = QString::number(kWangGangUid);
    auto picture = std::make_shared<ForumFileInfo>();
    picture->fileId = 10001;
    publish.fileArr = {picture};
    const ForumPostInfoPtr published =
        await<ForumPostInfoPtr>([&](auto done, auto failed) { posts->createPost(publish, done, failed); });
    ASSERT_TRUE(published);
    ASSERT_NE(published->postId, 0u);

    const ForumPostInfoPtr read =
        await<ForumPostInfoPtr>([&](auto done, auto failed) { posts->getPostDetailInfoWithID(published->postId, done, failed); });
    ASSERT_TRUE(read);
    EXPECT_EQ(read->article, publish.article);
    EXPECT_EQ(read->category, ForumPostCategoryPhoto);
    EXPECT_EQ(read->atUserIds, publish.atUserIds);
    ASSERT_TRUE(read->files && read->files->size() == 1);
    EXPECT_EQ(read->files->constFirst()->fileId, 10001u);
    ASSERT_TRUE(read->scope);
    EXPECT_EQ(read->scope->scopeId, kStudentCommunity);
    EXPECT_EQ(read->user->uid, kStudentUid);

    // 王刚 answers with a floor, comments on it and praises the post.
    const qint64 postId = qint64(published->postId);
    control(u"/control/forum/act"_s, {{u"uid"_s, qint64(kWangGangUid)}, {u"action"_s, u"floor"_s}, {u"post_id"_s, postId},
                                      {u"article"_s, u"好啊"_s}});
    const auto floors = await<std::shared_ptr<ForumList<ForumPostInfo>>>([&](auto done, auto failed) {
        posts->getPostsReplysWithPostID(published->postId, ForumRegionPostReply, 1, 10, 2, done, failed);
    });
    ASSERT_TRUE(floors && floors->data.size() == 1);
    const ForumPostInfoPtr floor = floors->data.constFirst();
    EXPECT_EQ(floor->user->uid, kWangGangUid);
    control(u"/control/forum/act"_s, {{u"uid"_s, qint64(kWangGangUid)}, {u"action"_s, u"comment"_s},
                                      {u"region_type"_s, 256}, {u"region_id"_s, qint64(floor->postId)},
                                      {u"content"_s, u"几点出发"_s}});
    control(u"/control/forum/act"_s, {{u"uid"_s, qint64(kWangGangUid)}, {u"action"_s, u"praise"_s}, {u"post_type"_s, 2},
                                      {u"post_id"_s, postId}});

    const auto comments = await<std::shared_ptr<ForumList<ForumReplyInfo>>>(
        [&](auto done, auto failed) { posts->getReplysCommentsWithReplyID(floor->postId, 1, 20, done, failed); });
    ASSERT_TRUE(comments && comments->data.size() == 1);
    EXPECT_EQ(comments->data.constFirst()->content, u"几点出发"_s);
    const ForumPostInfoPtr answered =
        await<ForumPostInfoPtr>([&](auto done, auto failed) { posts->getPostDetailInfoWithID(published->postId, done, failed); });
    EXPECT_EQ(answered->praiseNum, 1u);
    EXPECT_EQ(answered->replyNum, 2u) << "the floor and its comment";

    // 张磊's counters and boxes tell of the floor and the praise.
    const auto counter = counters();
    EXPECT_EQ(counter->replyNum, 1u);
    EXPECT_EQ(counter->praiseNum, 1u);
    const auto replies = await<std::shared_ptr<ForumMsgBoxCommonList<ForumMyReceiveReply>>>(
        [&](auto done, auto failed) { boxes->getMyReceiveReplyListWithPage(1, 10, done, failed); });
    ASSERT_FALSE(replies->list.isEmpty());
    const auto& newestReply = replies->list.constFirst();
    ASSERT_TRUE(newestReply->postInfo);
    EXPECT_EQ(newestReply->postInfo->postId, floor->postId);
    const auto praises = await<std::shared_ptr<ForumMyReceivePraiseList>>(
        [&](auto done, auto failed) { boxes->getLatestMyReceivePraiseListWithsize(10, done, failed); });
    ASSERT_TRUE(praises->list && !praises->list->isEmpty());
    EXPECT_EQ(praises->list->constFirst()->postInfo->postId, published->postId);
    EXPECT_EQ(praises->list->constFirst()->userInfo->uid, kWangGangUid);
}

TEST_F(ForumEndToEndTest, HotPagesAreCutFromOneRanking)
{
    const auto posts = manager()->postService();
    const auto first = await<std::shared_ptr<ForumHotPostList>>(
        [&](auto done, auto failed) { posts->getHotPostsWithVersion(0, 1, 10, 2, done, failed); });
    ASSERT_TRUE(first && first->posts && first->posts->size() == 10);
    ASSERT_NE(first->ghostVersion, 0u);
    // A new ranking puts the first page's last post on top; the pages already being read keep theirs.
    control(u"/control/forum/rerank"_s,
            {{u"heat"_s, QJsonObject{{QString::number(first->posts->constLast()->postId), 1000000}}}});
    const auto second = await<std::shared_ptr<ForumHotPostList>>(
        [&](auto done, auto failed) { posts->getHotPostsWithVersion(first->ghostVersion, 2, 10, 2, done, failed); });
    ASSERT_TRUE(second && second->posts && !second->posts->isEmpty());
    EXPECT_EQ(second->ghostVersion, first->ghostVersion);
    EXPECT_GT(second->latestVersion, first->ghostVersion);
    std::set<quint64> seen;
    for (const auto& post : *first->posts)
        seen.insert(post->postId);
    for (const auto& post : *second->posts)
        EXPECT_TRUE(seen.insert(post->postId).second) << post->postId;
}

TEST_F(ForumEndToEndTest, TheNewsHomeThenTenOlder)
{
    const auto news = manager()->newsService();
    const auto home = await<std::shared_ptr<ForumList<ForumNewsInfo>>>(
        [&](auto done, auto failed) { news->getLatestNewsList(21, done, failed); });
    ASSERT_TRUE(home);
    ASSERT_EQ(home->data.size(), 21);
    const auto older = await<std::shared_ptr<ForumList<ForumNewsInfo>>>(
        [&](auto done, auto failed) { news->getMoreNewsList(10, home->minTs, done, failed); });
    ASSERT_TRUE(older);
    ASSERT_EQ(older->data.size(), 10);
    std::set<quint64> seen;
    for (const auto& item : home->data)
        seen.insert(item->newsId);
    for (const auto& item : older->data) {
        EXPECT_LT(item->time, home->minTs);
        EXPECT_TRUE(seen.insert(item->newsId).second);
        EXPECT_NE(item->newsType, 0);
    }
}

TEST_F(ForumEndToEndTest, TheWholeFollowedTeamListOverTwoPages)
{
    const auto teams = forumtest::offMainThread([] {
        platform::Error error;
        return manager()->teamService()->syncGetMyFollowTeamListByPage(1, 10, &error);
    });
    ASSERT_TRUE(teams.has_value());
    std::set<quint64> ids;
    for (const auto& team : *teams)
        ids.insert(team->teamId);
    EXPECT_EQ(ids, (std::set<quint64>{2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(count(u"/mg/api/aid/team_following"_s), 2);
}

TEST_F(ForumEndToEndTest, AStopEndsACommentListWhileTheNewsHomeStillAnswers)
{
    const auto news = manager()->newsService();
    const auto home = await<std::shared_ptr<ForumList<ForumNewsInfo>>>(
        [&](auto done, auto failed) { news->getLatestNewsList(1, done, failed); });
    ASSERT_TRUE(home && home->data.size() == 1);
    const quint64 newsId = home->data.constFirst()->newsId;

    control(u"/control/forum/latency"_s, {{u"group"_s, u"lists"_s}, {u"ms"_s, 1500}});
    const QString homePath = u"/mg/api/aid/posts_list/region_type/1/size/21"_s;
    int commentCalls = 0;
    std::shared_ptr<ForumList<ForumNewsInfo>> answered;
    news->getNewsCommentListById(newsId, 10, [&](const auto&) { ++commentCalls; }, [&](const auto&) { ++commentCalls; });
    news->getLatestNewsList(21, [&](const auto& page) { answered = page; }, nullptr);
    // Both are in flight (the backend holds its lists for 1.5 s, and no block runs before the
    // main queue turns again).
    manager()->stopForumSDK();
    ASSERT_TRUE(eventually([&] { return answered != nullptr; }));
    EXPECT_EQ(answered->data.size(), 21);
    EXPECT_EQ(count(homePath), 1);
    testsupport::spinFor(std::chrono::milliseconds(300));
    EXPECT_EQ(commentCalls, 0);
    control(u"/control/forum/latency"_s, {{u"group"_s, u"lists"_s}, {u"ms"_s, 0}});
}

} // namespace
