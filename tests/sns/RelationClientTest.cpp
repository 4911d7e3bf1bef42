// The relation service's client against the stand-in backend as 张磊: his own pages stored and
// announced, another user's not; follow and unfollow writing the row before their events; the
// refusals' texts; a cancelled request; the relation headers as the backend saw them.
#include "RelationBackendTest.h"

#include "UserStoreEnvironment.h"

#include "sns/core/SNSInterfaceInstance.h"
#include "sns/db/SNSDao.h"
#include "sns/model/YbQXPeopleFollowChange.h"
#include "sns/net/YbNetReqSNS.h"
#include "sns/net/detail/RequestFamily.h"

#include "foundation/event/NotificationObservers.h"
#include "foundation/event/UiNotification.h"
#include "user/core/CurUserInfo.h"

#include "testsupport/LogRecorder.h"
#include "testsupport/Wait.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kFirstPage = u"/relation_api/idols/uid/100001/page/1/page_size/30"_s;

class RelationClientTest : public RelationBackendTest {
protected:
    // Counts the follow-list updates and records each single change's event with whether the
    // store already showed it.
    void listen()
    {
        observers.addObserverExt(SNSInterfaceInstance::notifyNameForFollowListUpdated(),
                                 [this](const platform::Notification&) { ++listUpdates; });
        for (std::uint32_t code : {2207u, 2208u})
            observers.addObserverExt(QString::number(code), [this](const platform::Notification& note) {
                const quint64 uid = UiNotification::from(note)->exData().toULongLong();
                events.append({UiNotification::from(note)->dwTypeCode(), SNSDao::instance().isFollowingIt(uid)});
            });
    }
    int listUpdates = 0;
    QList<std::pair<std::uint32_t, bool>> events;
    NotificationObservers observers; // last: removed before the rest goes
};

TEST_F(RelationClientTest, TheLoginUsersPageIsStoredWithItsTimesAndAnotherUsersIsNot)
{
    listen();
    std::optional<Answer> own;
    YbNetReqSNS::netReqEntpWbFollowListWithUserID(kZhangLei, 1, 10, recordInto(own), true);
    ASSERT_TRUE(waitFor(own));
    ASSERT_TRUE(own->success) << own->text.toStdString();
    const auto follows = own->result.value<QList<YbQXPeopleFollowPtr>>();
    EXPECT_EQ(follows.size(), 30) << "30 a page, whatever the caller asks";
    EXPECT_EQ(followRows().size(), 30);
    EXPECT_EQ(SNSDao::instance().getMaxTimeStampOfFollowChange(), static_cast<std::uint64_t>(follows.first()->followTime));
    EXPECT_EQ(listUpdates, 1);

    std::optional<Answer> again;
    YbNetReqSNS::netReqEntpWbFollowListWithUserID(kZhangLei, 1, 30, recordInto(again), true);
    ASSERT_TRUE(waitFor(again));
    EXPECT_TRUE(again->success);
    EXPECT_EQ(listUpdates, 1) << "a page already stored posts nothing";

    std::optional<Answer> other;
    YbNetReqSNS::netReqEntpWbFollowListWithUserID(100002, 1, 30, recordInto(other), true);
    ASSERT_TRUE(waitFor(other));
    ASSERT_TRUE(other->success);
    EXPECT_FALSE(other->result.value<QList<YbQXPeopleFollowPtr>>().isEmpty());
    EXPECT_EQ(followRows().size(), 30) << "another user's page is not stored";
    EXPECT_EQ(listUpdates, 1);
}

TEST_F(RelationClientTest, FollowAndUnfollowWriteTheRowBeforeTheirEvents)
{
    listen();
    std::optional<Answer> followed;
    EXPECT_TRUE(YbNetReqSNS::netReqEntpWbShiftFollowRelation(true, {100124, 100125}, recordInto(followed)));
    ASSERT_TRUE(waitFor(followed));
    ASSERT_TRUE(followed->success) << followed->text.toStdString();
    EXPECT_EQ(followed->result.value<QList<quint64>>(), QList<quint64>{100124});
    EXPECT_FALSE(SNSDao::instance().isFollowingIt(100125)) << "only the first of the list";

    std::optional<Answer> unfollowed;
    YbNetReqSNS::netReqEntpWbShiftFollowRelation(false, {100124}, recordInto(unfollowed));
    ASSERT_TRUE(waitFor(unfollowed));
    ASSERT_TRUE(unfollowed->success) << unfollowed->text.toStdString();
    EXPECT_EQ(events, (QList<std::pair<std::uint32_t, bool>>{{2208, true}, {2207, false}}));
}

TEST_F(RelationClientTest, AnEmptyListIsRefusedAtOnceWithNoOperation)
{
    std::optional<Answer> refused;
    EXPECT_EQ(YbNetReqSNS::netReqEntpWbShiftFollowRelation(true, {}, recordInto(refused)), nullptr);
    ASSERT_TRUE(refused.has_value()) << "on the caller's thread, at once";
    EXPECT_FALSE(refused->success);
    EXPECT_FALSE(refused->hadOperation);
    EXPECT_FALSE(refused->text.isEmpty());
}

TEST_F(RelationClientTest, ABatchFollowsAllThreeAndStoresThemBeforeOneListUpdate)
{
    listen();
    std::optional<Answer> batch;
    YbNetReqSNS::netReqEntpWbAddFollowWithArrUserID({100117, 100123, 100124}, recordInto(batch));
    ASSERT_TRUE(waitFor(batch));
    ASSERT_TRUE(batch->success) << batch->text.toStdString();
    EXPECT_EQ(batch->result.value<QList<quint64>>(), (QList<quint64>{100117, 100123, 100124}));
    EXPECT_EQ(followRows(), (QStringList{u"100117"_s, u"100123"_s, u"100124"_s}));
    EXPECT_EQ(listUpdates, 1);
    EXPECT_EQ(count(u"/relation_api/idol_batch/idol_uid_str/100117,100123,100124"_s), 1);
}

TEST_F(RelationClientTest, FollowChangesAreAppliedAndHandedBackOnce)
{
    std::optional<Answer> changes;
    int calls = 0;
    YbNetReqSNS::netReqEntpWbFollowChangeWithUserID(kZhangLei, u"1708473600"_s, 1, 30, recordInto(changes, &calls));
    ASSERT_TRUE(waitFor(changes));
    ASSERT_TRUE(changes->success) << changes->text.toStdString();
    const auto list = changes->result.value<QList<YbQXPeopleFollowChangePtr>>();
    ASSERT_EQ(list.size(), 12);
    EXPECT_GT(list.first()->_id, 0xFFFFFFFFULL) << "change ids above 2^32 come out whole";
    int follows = 0;
    for (const auto& change : list)
        follows += change->changeType == 1 && SNSDao::instance().isFollowingIt(change->user->uid) ? 1 : 0;
    EXPECT_EQ(follows, 10);
    testsupport::spinFor(std::chrono::milliseconds(50));
    EXPECT_EQ(calls, 1);
}

TEST_F(RelationClientTest, RefusedRepliesGiveTheServersOrTheStatusText)
{
    struct Case {
        const char* name;
        int status;
        QJsonValue body;
        QString text;
    };
    const QString connectionError = YbNetReqSNS::getErrMsgFromCode(201, {});
    const Case cases[] = {
        {"201 without a text", 201, QJsonObject{}, connectionError},
        {"201 with msg", 201, QJsonObject{{u"msg"_s, u"稍后再试"_s}}, u"稍后再试"_s},
        {"201 with message", 201, QJsonObject{{u"message"_s, u"换个时间"_s}}, u"换个时间"_s},
        {"404 with msg", 404, QJsonObject{{u"msg"_s, u"没有这个人"_s}}, u"没有这个人"_s},
        {"500 with msg", 500, QJsonObject{{u"msg"_s, u"坏了"_s}}, u"坏了"_s},
    };
    for (const Case& c : cases) {
        script(kFirstPage, c.status, c.body);
        std::optional<Answer> refused;
        YbNetReqSNS::netReqEntpWbFollowListWithUserID(kZhangLei, 1, 30, recordInto(refused), true);
        ASSERT_TRUE(waitFor(refused)) << c.name;
        EXPECT_FALSE(refused->success) << c.name;
        EXPECT_EQ(refused->text, c.text) << c.name;
    }
    EXPECT_TRUE(followRows().isEmpty()) << "a refused page stores nothing";

    // The status texts of a refusal without a text of its own.
    EXPECT_EQ(YbNetReqSNS::getErrMsgFromCode(500, "{}"), u"服务端错误"_s);
    EXPECT_EQ(YbNetReqSNS::getErrMsgFromCode(405, "{}"), u"请求的方法不存在 "_s);
    EXPECT_EQ(YbNetReqSNS::getErrMsgFromCode(405, R"({"message":"","msg":"m"})"), u"请求的方法不存在 "_s);
    EXPECT_FALSE(connectionError.isEmpty());
}

TEST_F(RelationClientTest, AListWithAnElementThatIsNoObjectFailsWithTheBuildingEvent)
{
    script(kFirstPage, 200, QJsonObject{{u"idols"_s, QJsonArray{QJsonObject{}, 5}}});
    std::optional<Answer> broken;
    YbNetReqSNS::netReqEntpWbFollowListWithUserID(kZhangLei, 1, 30, recordInto(broken), true);
    ASSERT_TRUE(waitFor(broken));
    EXPECT_FALSE(broken->success);
    EXPECT_TRUE(broken->text.isEmpty());
    ASSERT_EQ(services.analytics->errors().size(), 1u);
    EXPECT_TRUE(services.analytics->errors().front().identifier.startsWith(u"YbNetReqSNS.cpp_netReqEntpWbFollowListWithUserID_"_s));
}

TEST_F(RelationClientTest, ACancelledRequestCallsNothingAndStoresNothing)
{
    control(u"/control/relations"_s, QJsonObject{{u"latencyMs"_s, 300}});
    int calls = 0;
    std::optional<Answer> never;
    const auto operation = YbNetReqSNS::netReqEntpWbFollowListWithUserID(kZhangLei, 1, 30, recordInto(never, &calls), true);
    ASSERT_TRUE(operation);
    operation->cancel();
    testsupport::spinFor(std::chrono::milliseconds(800));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(followRows().isEmpty());
}

TEST_F(RelationClientTest, TheRelationHeadersGoWithEveryRequestAndStayMaskedInTheLog)
{
    std::optional<Answer> page;
    YbNetReqSNS::netReqEntpWbFollowListWithUserID(kZhangLei, 1, 30, recordInto(page), true);
    ASSERT_TRUE(waitFor(page));
    const QByteArray sid = CurUserInfo::instance().strSid().toUtf8();
    EXPECT_EQ(lastHeader(kFirstPage, "WEIBO-API-KEY"), "local-weibo-key");
    EXPECT_EQ(lastHeader(kFirstPage, "WEIBO-API-SECRET"), "local-weibo-secret");
    EXPECT_EQ(lastHeader(kFirstPage, "CLOUD-ID"), "1");
    EXPECT_EQ(lastHeader(kFirstPage, "WEM-SID"), sid);

    testsupport::LogRecorder log;
    script(kFirstPage, 404, QJsonObject{{u"msg"_s, u"没有"_s}});
    std::optional<Answer> refused;
    YbNetReqSNS::netReqEntpWbFollowListWithUserID(kZhangLei, 1, 30, recordInto(refused), true);
    ASSERT_TRUE(waitFor(refused));
    EXPECT_TRUE(log.contains(u"idols/uid/100001"_s)) << "the failure is logged";
    for (const QString& secret : {QString::fromUtf8(sid), u"local-weibo-secret"_s, u"local-weibo-key"_s})
        EXPECT_FALSE(log.contains(secret)) << secret.toStdString();
}

TEST(RelationHostsTest, AHostNamingItsSchemeIsNotGivenASecondOne)
{
    EXPECT_EQ(sns_net::baseURLOfHost(u"https://127.0.0.1:8443"_s).toString(), u"https://127.0.0.1:8443"_s);
    EXPECT_EQ(sns_net::baseURLOfHost(u"127.0.0.1:8443"_s).toString(), u"https://127.0.0.1:8443"_s);
    EXPECT_EQ(sns_net::baseURLOfHost(u"http://127.0.0.1:8080"_s).toString(), u"http://127.0.0.1:8080"_s);
}

} // namespace
