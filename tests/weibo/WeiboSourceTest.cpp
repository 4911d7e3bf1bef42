// The microblog's list data source against a recording server and the user's social database:
// the timelines' merge with a sending placeholder, stored first pages, personal and detail
// pages reaching the page they belong to, and praise and deletions in every list.
#include "weibo/WeiboInterfaceInstance.h"
#include "weibo/db/WeiboDao.h"
#include "weibo/model/YbQXEntpWeiboV2Friends.h"
#include "weibo/net/CurWeiboInfo.h"
#include "weibo/service/WeiboSourceInterface.h"

#include "WeiboTestConfig.h"

#include "foundation/category/JsonExt.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "loopback_http/LoopbackHttpServer.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"

#include "platform/NotificationCenter.h"

#include "WeiboStoreServerTest.h"

#include "testsupport/Wait.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

using TopicList = QList<YbQXEntpWeiboV2TopicPtr>;
using Source = WeiboSourceInterface;

constexpr quint64 kMe = 100001;

QJsonObject topicJson(quint64 tid, quint64 uid = 7)
{
    return {{u"tid"_s, qint64(tid)},       {u"content"_s, u"topic %1"_s.arg(tid)},
            {u"type"_s, u"first"_s},       {u"category"_s, u"text"_s},
            {u"praises"_s, 3},             {u"replys"_s, 4},
            {u"forwards"_s, 5},            {u"user"_s, QJsonObject{{u"uid"_s, qint64(uid)}, {u"nickname"_s, u"u"_s}}}};
}

// {"topics": [{"id", "topic"}]} of the ids, newest first.
QJsonObject topicPage(const QList<quint64>& tids)
{
    QJsonArray entries;
    for (quint64 tid : tids)
        entries.append(QJsonObject{{u"id"_s, qint64(tid)}, {u"topic"_s, topicJson(tid)}});
    return {{u"topics"_s, entries}};
}

QList<quint64> tidsOf(const TopicList& topics)
{
    QList<quint64> tids;
    for (const auto& topic : topics)
        tids.append(topic->tid);
    return tids;
}

YbQXEntpWeiboV2TopicPtr topicWith(quint64 tid)
{
    return YbQXEntpWeiboV2Topic::initWithDictionary(topicJson(tid).toVariantMap());
}

YbQXEntpWeiboV2TopicPtr placeholder()
{
    auto topic = topicWith(0);
    topic->from_string = Source::kSendingPlaceholder;
    return topic;
}

struct SourceAnswer {
    bool done = false;
    QString errorText;
    bool success = false;
    QVariant result;
};

class WeiboSourceTest : public WeiboStoreServerTest {
protected:
    WeiboSourceTest() : WeiboStoreServerTest(kMe) {}
    void SetUp() override
    {
        WeiboStoreServerTest::SetUp();
        reloads = platform::NotificationCenter::defaultCenter().addObserver(
            Source::kReloadWeiboNotification, [this](const platform::Notification& note) {
                reloadObjects.append(note.object.has_value() ? QVariant(std::any_cast<bool>(note.object)) : QVariant());
            });
    }
    void TearDown() override
    {
        reloads.reset();
        WeiboStoreServerTest::TearDown();
    }

    void serve(const QByteArray& method, const QString& path, const QJsonObject& reply, int status = 200)
    {
        recorder.route(method, path, [reply, status](const HttpRequest&) { return HttpResponse::json(reply, status); });
    }

    template<typename Start>
    SourceAnswer call(Start start)
    {
        auto answer = std::make_shared<SourceAnswer>();
        start([answer](const WeiboNet::OperationPtr&, const QString& errorText, bool success, const QVariant& result) {
            EXPECT_FALSE(answer->done) << "a block runs once";
            *answer = {true, errorText, success, result};
        });
        EXPECT_TRUE(testsupport::waitUntil([&] { return answer->done; }));
        return *answer;
    }

    QStringList storedRows(quint64 type)
    {
        EXPECT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
        return WeiboDao::getCacheWithUid(kMe, type).value_or(QStringList());
    }

    TopicList& timeline(const QString& key) { return (*CurWeiboInfo::instance().dicAllFriendCircle)[key]; }

    QVariantList reloadObjects;
    platform::ObserverToken reloads;
};

using Block = WeiboNet::OperationBlock;

} // namespace

TEST_F(WeiboSourceTest, TimelinePagesKeepOneSendingPlaceholderAtTheHead)
{
    const auto sending = placeholder();
    timeline(CurWeiboInfo::kPlaza) = {sending, topicWith(1)};
    serve("GET", u"/topic_api/square/page_size/2"_s, topicPage({9, 8}));
    serve("GET", u"/topic_api/square/page_size/2/id_max/8"_s, topicPage({7, 6}));
    serve("GET", u"/topic_api/timeline/page_size/2"_s, topicPage({9, 7}));

    struct Step {
        const char* name;
        bool isPlaza;
        quint64 idMax;
        QList<quint64> page;
        QList<quint64> plaza;     // 0 is the placeholder
        QList<quint64> attention;
    } const steps[] = {
        {"plaza, first page", true, 0, {9, 8}, {0, 9, 8}, {}},
        {"plaza, second page", true, 8, {7, 6}, {0, 9, 8, 7, 6}, {}},
        {"followed users take the plaza's placeholder", false, 0, {9, 7}, {0, 9, 8, 7, 6}, {0, 9, 7}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const SourceAnswer answer = call([&](Block b) {
            return Source::getFriendCircleRefreshIsPlaze(step.isPlaza, step.idMax, 2, b);
        });
        ASSERT_TRUE(answer.success);
        EXPECT_EQ(tidsOf(answer.result.value<TopicList>()), step.page) << "the block gets the page only";
        EXPECT_EQ(tidsOf(timeline(CurWeiboInfo::kPlaza)), step.plaza);
        EXPECT_EQ(tidsOf(timeline(CurWeiboInfo::kAttention)), step.attention);
    }
    EXPECT_EQ(timeline(CurWeiboInfo::kPlaza).first(), sending);
    EXPECT_EQ(timeline(CurWeiboInfo::kAttention).first(), sending) << "the same placeholder in both";

    // The first pages are stored; the second is not.
    EXPECT_EQ(JSONValueExt(storedRows(1).value(0)).toMap(), topicPage({9, 8}).toVariantMap());
    EXPECT_EQ(JSONValueExt(storedRows(2).value(0)).toMap(), topicPage({9, 7}).toVariantMap());

    // The stored plaza comes back by Default, replacing the session's list.
    const SourceAnswer stored = call([](Block b) { Source::getFriendCircleDefaultIsPlaze(true, b); });
    EXPECT_TRUE(stored.success);
    EXPECT_EQ(tidsOf(timeline(CurWeiboInfo::kPlaza)), (QList<quint64>{9, 8}));
    EXPECT_EQ(tidsOf(stored.result.value<TopicList>()), (QList<quint64>{9, 8}));
}

TEST_F(WeiboSourceTest, AFailedPageChangesNothing)
{
    timeline(CurWeiboInfo::kPlaza) = {topicWith(1)};
    serve("GET", u"/topic_api/square/page_size/2"_s, {{u"msg"_s, u"busy"_s}}, 500);
    const SourceAnswer answer = call([](Block b) { return Source::getFriendCircleRefreshIsPlaze(true, 0, 2, b); });
    EXPECT_FALSE(answer.success);
    EXPECT_EQ(answer.errorText, u"busy"_s);
    EXPECT_EQ(tidsOf(timeline(CurWeiboInfo::kPlaza)), QList<quint64>{1});
    EXPECT_TRUE(storedRows(1).isEmpty());
}

TEST_F(WeiboSourceTest, PersonalPagesReachTheirUsersEntryAndOnlyTheOwnIsStored)
{
    auto& stack = *CurWeiboInfo::instance().arrAllPeopleHome;
    serve("GET", u"/topic_api/user/uid/7/page_size/2"_s, topicPage({5, 4}));
    serve("GET", u"/topic_api/user/uid/7/page_size/2/id_max/4"_s, topicPage({3}));
    serve("GET", u"/topic_api/user/uid/%1/page_size/2"_s.arg(kMe), topicPage({8}));

    // The own list stored by an earlier session.
    ASSERT_TRUE(WeiboDao::updateCacheWithUid(kMe, 3, {JSONRepresentationExt(topicPage({2, 1}).toVariantMap())}));

    // The store is read after each page has come, so that only the own first page replaces it.
    struct Step {
        const char* name;
        quint64 uid;
        quint64 idMax;
        bool opensEntry; // the user's page is pushed as the page is asked for
        QList<quint64> page;
        QList<quint64> stored; // the own list's topics
    } const steps[] = {
        {"another user's first page", 7, 0, true, {5, 4}, {2, 1}},
        {"the own first page, on top", kMe, 0, true, {8}, {8}},
        {"another user's later page", 7, 4, false, {3}, {8}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.opensEntry)
            stack.append(PeopleHomeTopicList());
        const SourceAnswer answer =
            call([&](Block b) { return Source::getPeopleHomeRefreshWithUid(step.uid, step.idMax, 2, b); });
        ASSERT_TRUE(answer.success);
        EXPECT_EQ(tidsOf(answer.result.value<TopicList>()), step.page);
        const QVariantMap stored = JSONValueExt(storedRows(3).value(0)).toMap();
        EXPECT_EQ(tidsOf(YbQXEntpWeiboV2Friends::getTopicArrayFormDic(stored)), step.stored);
    }

    EXPECT_EQ(stack.at(0).uid, 7u);
    EXPECT_EQ(tidsOf(stack.at(0).topics), (QList<quint64>{5, 4, 3})) << "the late page reaches the lower entry";
    EXPECT_EQ(stack.at(1).uid, kMe);
    EXPECT_EQ(tidsOf(stack.at(1).topics), QList<quint64>{8});
    EXPECT_EQ(JSONValueExt(storedRows(3).value(0)).toMap(), topicPage({8}).toVariantMap()) << "stored as it came";

    bool answeredAtOnce = false;
    Source::getSelfPeopleHomeDefaultWithUid(7, [&](auto&&, auto&&, bool success, const QVariant& result) {
        answeredAtOnce = success && result.value<TopicList>().isEmpty();
    });
    EXPECT_TRUE(answeredAtOnce) << "another user's stored list is empty, at once";

    stack[1].topics.clear();
    const SourceAnswer own = call([](Block b) { Source::getSelfPeopleHomeDefaultWithUid(kMe, b); });
    EXPECT_EQ(tidsOf(own.result.value<PeopleHomeTopicList>().topics), QList<quint64>{8});
    EXPECT_EQ(tidsOf(stack.at(1).topics), QList<quint64>{8});
}

TEST_F(WeiboSourceTest, DetailPagesFillTheCacheOfTheirTopic)
{
    const QJsonObject firstComments{
        {u"replylist"_s, QJsonArray{QJsonObject{{u"id"_s, 31}, {u"reply"_s, QJsonObject{{u"rid"_s, 31}}}},
                                    QJsonObject{{u"id"_s, 30}, {u"reply"_s, QJsonObject{{u"rid"_s, 30}}}}}},
        {u"total"_s, 3}};
    serve("GET", u"/reply_api/replylist/tid/10/page_size/2"_s, firstComments);
    serve("GET", u"/reply_api/replylist/tid/10/page_size/2/id_max/30"_s,
          {{u"replylist"_s, QJsonArray{QJsonObject{{u"id"_s, 29}, {u"reply"_s, QJsonObject{{u"rid"_s, 29}}}}}},
           {u"total"_s, 4}});
    Source::setWeiboDetail(topicWith(10));
    Source::setWeiboDetail(topicWith(20)); // another topic's page pushed meanwhile
    const auto& stack = *CurWeiboInfo::instance().arrAllTopicDetail;

    const auto rids = [](const QVariant& result) {
        QList<qint64> ids;
        for (const auto& reply : result.value<QList<YbQXEntpWeiboV2ReplyPtr>>())
            ids.append(reply->rid);
        return ids;
    };
    const SourceAnswer first = call([](Block b) { return Source::getCommentListWithTid(10, 0, 2, b); });
    EXPECT_EQ(rids(first.result), (QList<qint64>{31, 30}));
    EXPECT_EQ(stack.at(0)->topicDetail->replys, 3);
    const SourceAnswer next = call([](Block b) { return Source::getCommentListWithTid(10, 30, 2, b); });
    EXPECT_EQ(rids(next.result), (QList<qint64>{31, 30, 29}));
    EXPECT_EQ(stack.at(0)->topicDetail->replys, 4) << "the count is the reply's total";
    EXPECT_TRUE(stack.at(1)->arrWeiboReply.isEmpty()) << "the upper page shows another topic";
    EXPECT_EQ(stack.at(1)->topicDetail->replys, 4) << "its count stays";

    Source::setWeiboDetail(topicWith(10));
    EXPECT_EQ(rids(call([](Block b) { return Source::getCommentListWithTid(10, 0, 2, b); }).result),
              (QList<qint64>{31, 30}));
    EXPECT_EQ(stack.at(2)->arrWeiboReply.size(), 2) << "the top-most page of the topic";
    EXPECT_EQ(stack.at(0)->arrWeiboReply.size(), 3);

    Source::cleanWeiboDetail();
    Source::cleanWeiboDetail();
    Source::cleanWeiboDetail();
    const SourceAnswer closed = call([](Block b) { return Source::getCommentListWithTid(10, 0, 2, b); });
    EXPECT_TRUE(closed.success);
    EXPECT_FALSE(closed.result.isValid()) << "no page shows the topic";
}

TEST_F(WeiboSourceTest, APraiseReachesEveryListAndOnlyTheDetailCacheOfItsTopic)
{
    auto& info = CurWeiboInfo::instance();
    const auto inPlaza = topicWith(10);
    const auto inAttention = topicWith(10);
    const auto inSearch = topicWith(10);
    timeline(CurWeiboInfo::kPlaza) = {inPlaza};
    timeline(CurWeiboInfo::kAttention) = {inAttention, inPlaza}; // one object in two lists counts once
    info.arrTheme = TopicList{inSearch};
    info.arrAllPeopleHome->append(PeopleHomeTopicList{7, {inPlaza}});
    Source::setWeiboDetail(topicWith(10));
    Source::setWeiboDetail(topicWith(20));
    const auto& stack = *info.arrAllTopicDetail;

    struct Step {
        const char* name;
        bool isAdd;
        qint64 praises;
        qint64 praised;
        qsizetype praisers;
    } const steps[] = {
        {"praise", true, 4, 1, 1},
        {"withdraw", false, 3, 0, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        reloadObjects.clear();
        EXPECT_TRUE(call([&](Block b) { return Source::setPraiseAddOrDelWithTid(10, step.isAdd, b); }).success);
        for (const auto& topic : {inPlaza, inAttention, inSearch, stack.at(0)->topicDetail}) {
            EXPECT_EQ(topic->praises, step.praises);
            EXPECT_EQ(topic->praised, step.praised);
        }
        EXPECT_EQ(stack.at(0)->arrWeiboUser.size(), step.praisers);
        EXPECT_EQ(stack.at(1)->topicDetail->praises, 3) << "another topic's page changes nothing";
        EXPECT_TRUE(stack.at(1)->arrWeiboUser.isEmpty());
        EXPECT_EQ(reloadObjects, QVariantList{QVariant()});
    }
    EXPECT_EQ(recorder.requests().constLast().method(), "DELETE");
}

TEST_F(WeiboSourceTest, ADeleteRemovesTheTopicEverywhereAndAFailedOneChangesNothing)
{
    auto& info = CurWeiboInfo::instance();
    info.arrTheme = TopicList{topicWith(10), topicWith(11)};
    serve("DELETE", u"/topic_api/topic/tid/11"_s, {{u"msg"_s, u"不能删除"_s}}, 403);

    const SourceAnswer refused = call([](Block b) { return Source::deleteTopicWithTid(11, b); });
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.errorText, u"不能删除"_s);
    EXPECT_EQ(tidsOf(*info.arrTheme), (QList<quint64>{10, 11}));
    EXPECT_TRUE(reloadObjects.isEmpty());

    EXPECT_TRUE(call([](Block b) { return Source::deleteTopicWithTid(10, b); }).success);
    EXPECT_EQ(tidsOf(*info.arrTheme), QList<quint64>{11});
    EXPECT_EQ(reloadObjects, QVariantList{QVariant(true)});
}

TEST_F(WeiboSourceTest, ACommentDeleteAndFreshCountsReachTheTopicsPages)
{
    auto& info = CurWeiboInfo::instance();
    const auto inPlaza = topicWith(10);
    timeline(CurWeiboInfo::kPlaza) = {inPlaza};
    Source::setWeiboDetail(topicWith(10));
    auto cache = info.arrAllTopicDetail->last();
    cache->arrWeiboReply = {YbQXEntpWeiboV2Reply::initWithDictionary(QVariantMap{{u"rid"_s, 31}})};

    EXPECT_TRUE(call([](Block b) { return Source::deleteCommentWithTid(10, 31, b); }).success);
    EXPECT_TRUE(cache->arrWeiboReply.isEmpty());
    EXPECT_EQ(cache->topicDetail->replys, 3);
    EXPECT_EQ(inPlaza->replys, 3);
    EXPECT_EQ(reloadObjects, QVariantList{QVariant()});

    QJsonObject fresh = topicJson(10);
    fresh.insert(u"content"_s, u"edited"_s);
    fresh.insert(u"forwards"_s, 50);
    fresh.insert(u"praised"_s, 1);
    serve("GET", u"/topic_api/topic/tid/10"_s, fresh);
    const SourceAnswer detail = call([](Block b) { return Source::getDetailTopicWithTid(10, b); });
    EXPECT_EQ(detail.result.value<YbQXEntpWeiboV2TopicPtr>(), cache->topicDetail);
    for (const auto& topic : {inPlaza, cache->topicDetail}) {
        EXPECT_EQ(topic->forwards, 50);
        EXPECT_EQ(topic->replys, 4);
        EXPECT_EQ(topic->praised, 1);
        EXPECT_EQ(topic->content, u"topic 10"_s) << "the text stays";
    }
}
