// The microblog's services end to end, as 张磊 at the stand-in backend whose relative routes
// answer under "api": a new microblog with two pictures through its placeholder, a both-send
// forward, read statistics raising the glances, the home summary and relation, the sign-in.
#include "weibo/core/YbQXPeopleHomePageInfo.h"
#include "weibo/model/YbQXEntpWeiboV2Friends.h"
#include "weibo/net/CurWeiboInfo.h"
#include "weibo/net/YbNetReqWeibo.h"
#include "weibo/service/MsgBoxInterface.h"
#include "weibo/service/StatsWeibo.h"
#include "weibo/service/WeiboSendManager.h"
#include "weibo/service/WeiboSourceInterface.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "user/core/CurUserInfo.h"

#include "platform/ApplicationLifecycle.h"

#include "WeiboBackendTest.h"

#include "testsupport/Wait.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Reply {
    bool done = false;
    QString text;
    bool success = false;
    QVariant result;
};

class WeiboServicesEndToEndTest : public WeiboBackendTest {
protected:
    void TearDown() override
    {
        YbNetReqWeibo::deleteHomePersonalV2Manager();
        CurWeiboInfo::instance().clearAllCache();
        EXPECT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, testsupport::kBackendPatience));
        StatsWeibo::destroySingleton();
        WeiboBackendTest::TearDown();
    }

    template<typename Start>
    Reply call(Start start)
    {
        auto reply = std::make_shared<Reply>();
        start([reply](const auto&, const QString& text, bool success, const QVariant& result) {
            *reply = {true, text, success, result};
        });
        EXPECT_TRUE(testsupport::waitUntil([&] { return reply->done; }, testsupport::kBackendPatience));
        return *reply;
    }
    YbQXEntpWeiboV2TopicPtr topic(quint64 tid)
    {
        const Reply read = call([tid](WeiboNet::OperationBlock b) { return WeiboNet::netLongTopicWithTid(tid, b); });
        EXPECT_TRUE(read.success) << read.text.toStdString();
        return YbQXEntpWeiboV2Friends::getTopicFormDic(read.result);
    }
    QList<YbQXEntpWeiboV2TopicPtr>& timeline(const QString& key)
    {
        return (*CurWeiboInfo::instance().dicAllFriendCircle)[key];
    }
};

PickAssetPtr pickedPicture(Qt::GlobalColor colour)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(colour);
    auto asset = std::make_shared<PickAsset>();
    asset->thumbImg = UIImage(image.scaled(16, 12));
    asset->fullScreenImg = UIImage(image);
    return asset;
}

} // namespace

TEST_F(WeiboServicesEndToEndTest, ANewMicroblogWithTwoPicturesReplacesItsPlaceholderInBothTimelines)
{
    auto manager = WeiboSendManager::create();
    manager->sendWeiboWithEditorState(WeiboSendManager::NewWeibo, {}, u"两张 照片"_s,
                                      {pickedPicture(Qt::red), pickedPicture(Qt::blue)}, false, nullptr, nullptr, nullptr);
    manager.reset(); // its requests keep it
    ASSERT_TRUE(WeiboSourceInterface::isSendingPlaceholder(timeline(CurWeiboInfo::kPlaza).value(0)));
    ASSERT_TRUE(testsupport::waitUntil(
        [this] { return !WeiboSourceInterface::isSendingPlaceholder(timeline(CurWeiboInfo::kPlaza).value(0)); },
        testsupport::kBackendPatience));
    const auto posted = timeline(CurWeiboInfo::kPlaza).first();
    ASSERT_NE(posted->tid, 0u) << posted->from_string.toStdString();
    EXPECT_EQ(timeline(CurWeiboInfo::kAttention).first(), posted);
    ASSERT_TRUE(posted->arrImage);
    EXPECT_EQ(posted->arrImage->size(), 2);

    const Reply refreshed =
        call([](WeiboNet::OperationBlock b) { return WeiboSourceInterface::getFriendCircleRefreshIsPlaze(true, 0, 20, b); });
    ASSERT_TRUE(refreshed.success);
    EXPECT_EQ(timeline(CurWeiboInfo::kPlaza).first()->tid, posted->tid) << "it heads the plaza's first page";
}

TEST_F(WeiboServicesEndToEndTest, ABothSendForwardRaisesBothCounts)
{
    const Reply page =
        call([](WeiboNet::OperationBlock b) { return WeiboSourceInterface::getFriendCircleRefreshIsPlaze(true, 0, 5, b); });
    ASSERT_TRUE(page.success);
    const auto root = timeline(CurWeiboInfo::kPlaza).first();
    const auto before = topic(root->tid);
    const qint64 shownForwards = root->forwards;
    const qint64 shownReplys = root->replys;

    auto sent = std::make_shared<std::optional<bool>>();
    auto manager = WeiboSendManager::create();
    manager->setSendResult([sent](bool success, const QString&) { *sent = success; });
    manager->sendWeiboWithEditorState(WeiboSendManager::Forward, {}, u"转发 也评论"_s, {}, true, root, nullptr, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return sent->has_value(); }, testsupport::kBackendPatience));
    ASSERT_TRUE(**sent);
    EXPECT_EQ(root->forwards, shownForwards + 1);
    EXPECT_EQ(root->replys, shownReplys + 1);
    const auto after = topic(root->tid);
    EXPECT_EQ(after->forwards, before->forwards + 1);
    EXPECT_EQ(after->replys, before->replys + 1);
}

TEST_F(WeiboServicesEndToEndTest, ThirtyReadsRaiseTheirTopicsGlances)
{
    const Reply page =
        call([](WeiboNet::OperationBlock b) { return WeiboSourceInterface::getFriendCircleRefreshIsPlaze(true, 0, 3, b); });
    ASSERT_TRUE(page.success);
    const auto shown = page.result.value<QList<YbQXEntpWeiboV2TopicPtr>>();
    ASSERT_EQ(shown.size(), 3);
    QList<qint64> before;
    for (const auto& each : shown)
        before.append(topic(each->tid)->glances);

    auto stats = StatsWeibo::createSingleton();
    stats->startWeiboReadingCount();
    for (int i = 0; i < 30; ++i)
        stats->addWeiboReadingCount({shown.at(i % 3)->tid});
    stats->trySaveReadingCount();
    stats->tryTriggerReadingCountCommit();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !stats->isReporting(); }, testsupport::kBackendPatience));
    for (qsizetype i = 0; i < shown.size(); ++i)
        EXPECT_EQ(topic(shown.at(i)->tid)->glances, before.at(i) + 10) << i;
}

TEST_F(WeiboServicesEndToEndTest, HomeSummariesRelationAndTheDailySignIn)
{
    const Reply own = call([](YbNetReqWeibo::OperationBlock b) {
        return YbNetReqWeibo::netReqEntpWbHomepageInfoWithUserID(kStudentUid, b);
    });
    ASSERT_TRUE(own.success) << own.text.toStdString();
    const auto mine = own.result.value<YbQXPeopleHomePageInfoPtr>();
    EXPECT_EQ(mine->_id, kStudentUid);
    EXPECT_FALSE(mine->nickName.isEmpty());
    EXPECT_GT(mine->topic_count, 0u);

    const Reply page =
        call([](WeiboNet::OperationBlock b) { return WeiboSourceInterface::getFriendCircleRefreshIsPlaze(true, 0, 20, b); });
    quint64 other = 0;
    for (const auto& each : page.result.value<QList<YbQXEntpWeiboV2TopicPtr>>()) {
        if (each->user->uid != kStudentUid)
            other = each->user->uid;
    }
    ASSERT_NE(other, 0u);
    const Reply theirs = call([other](YbNetReqWeibo::OperationBlock b) {
        return YbNetReqWeibo::netReqEntpWbHomepageInfoWithUserID(other, b);
    });
    ASSERT_TRUE(theirs.success);
    EXPECT_EQ(theirs.result.value<YbQXPeopleHomePageInfoPtr>()->_id, other);
    const Reply relation = call([other](YbNetReqWeibo::OperationBlock b) {
        return YbNetReqWeibo::netReqEntpWbStatusWithUserID(other, b);
    });
    ASSERT_TRUE(relation.success) << relation.text.toStdString();
    EXPECT_GE(relation.result.toLongLong(), 0);
    EXPECT_LE(relation.result.toLongLong(), 3);
    EXPECT_TRUE(call([other](YbNetReqWeibo::OperationBlock b) {
                    return YbNetReqWeibo::netReqEntpWbMarkVisitHomepageWithUserID(other, b);
                }).success);

    const Reply first = call([](YbNetReqWeibo::OperationBlock b) { return YbNetReqWeibo::netReqEntpWbSignWithOperationBlock(b); });
    ASSERT_TRUE(first.success) << first.text.toStdString();
    EXPECT_DOUBLE_EQ(first.result.value<YbQXPeopleSignResultPtr>()->addcoin, 5);
    const Reply second = call([](YbNetReqWeibo::OperationBlock b) { return YbNetReqWeibo::netReqEntpWbSignWithOperationBlock(b); });
    EXPECT_FALSE(second.success);
    EXPECT_EQ(second.text, u"今天已经签过到了"_s);
}

TEST_F(WeiboServicesEndToEndTest, AnotherUsersMentionIsCountedAfterATrigger)
{
    const auto box = MsgBoxInterface::create();
    box->startPollingCheckForHint(); // the session has its manager: the first check is sent
    ASSERT_TRUE(testsupport::waitUntil([&] { return box->newReceivedAtWeiboCount() > 0; }, testsupport::kBackendPatience));
    const quint64 before = box->newReceivedAtWeiboCount();
    control(u"/control/microblog/act"_s, {{u"uid"_s, qint64(testsupport::kSeedTeacherUid)},
                                          {u"action"_s, u"mention"_s},
                                          {u"to"_s, qint64(kStudentUid)},
                                          {u"content"_s, u"看看这个"_s}});
    box->triggerPollingCheck();
    EXPECT_TRUE(testsupport::waitUntil([&] { return box->newReceivedAtWeiboCount() == before + 1; },
                                       testsupport::kBackendPatience));
    box->stopPollingCheckForHint();
}

TEST_F(WeiboServicesEndToEndTest, ALogoutWhileTheReportStallsEndsAndTheFragmentReportsAtTheNextLogin)
{
    const Reply page =
        call([](WeiboNet::OperationBlock b) { return WeiboSourceInterface::getFriendCircleRefreshIsPlaze(true, 0, 1, b); });
    ASSERT_TRUE(page.success);
    const quint64 tid = page.result.value<QList<YbQXEntpWeiboV2TopicPtr>>().value(0)->tid;
    const qint64 before = topic(tid)->glances;

    auto stats = StatsWeibo::createSingleton();
    for (int i = 0; i < 4; ++i)
        stats->addWeiboReadingCount({tid});
    stats->trySaveReadingCount();
    control(u"/control/microblog"_s, {{u"latencyMs"_s, 60000}});
    stats->tryTriggerReadingCountCommit();
    ASSERT_TRUE(testsupport::waitUntil([&] { return count(u"/api/topic_api/glances"_s) + count(u"/topic_api/glances"_s) > 0; },
                                       testsupport::kBackendPatience));
    stats->stopWeiboReadingCount();
    CurWeiboInfo::instance().clearAllCache(); // the logout drops the manager
    EXPECT_TRUE(testsupport::waitUntil([&] { return pendingDispatchCount() == 0 && !stats->isReporting(); },
                                       std::chrono::seconds(20)))
        << "the logout's wait ends long before the stalled answer";
    StatsWeibo::destroySingleton();

    control(u"/control/microblog"_s, {{u"latencyMs"_s, 0}});
    const int sentBefore = count(u"/api/topic_api/glances"_s) + count(u"/topic_api/glances"_s);
    CurWeiboInfo::instance().createAllCache();
    stats = StatsWeibo::createSingleton();
    stats->startWeiboReadingCount();
    stats->tryTriggerReadingCountCommit();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !stats->isReporting(); }, testsupport::kBackendPatience));
    EXPECT_GT(count(u"/api/topic_api/glances"_s) + count(u"/topic_api/glances"_s), sentBefore)
        << "the fragment is reported at the next login";
    // The stalled report may have reached the server before its answer was cut off: the reads
    // are sent at least once.
    EXPECT_GE(topic(tid)->glances, before + 4);
}
