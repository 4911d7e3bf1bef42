// Every relation list the client reads (follows, fans, follow changes, the advised people of the
// first start and of later ones, the network circle, the black list, the secret loves) fails on a
// reply that is no list of its records, stores nothing of it and keeps what was stored.
#include "RelationBackendTest.h"

#include "sns/net/YbNetReqKivBlacklist.h"
#include "sns/net/YbNetReqKivSecretlove.h"
#include "sns/net/YbNetReqSNS.h"

#include "testsupport/HostileReplies.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using RelationListRepliesTest = RelationBackendTest;

TEST_F(RelationListRepliesTest, AReplyThatIsNoListOfItsRecordsFailsAndStoresNothing)
{
    // Stored before: what a failed list must leave as it was.
    std::optional<Answer> follows;
    YbNetReqSNS::netReqEntpWbFollowListWithUserID(kZhangLei, 1, 30, recordInto(follows), true);
    ASSERT_TRUE(waitFor(follows) && follows->success);
    std::optional<Answer> blocked;
    YbNetReqKivBlacklist::netReqKivBlackListWithUserID(kZhangLei, 0, 30, recordInto(blocked));
    ASSERT_TRUE(waitFor(blocked) && blocked->success);
    const QStringList storedFollows = followRows();
    const QStringList storedBlocked = blackRows();
    ASSERT_FALSE(storedFollows.isEmpty());

    const auto secretLoves = [](const QJsonValue& list) {
        return QJsonValue(QJsonObject{{u"code"_s, 200}, {u"result"_s, QJsonObject{{u"quota"_s, 3}, {u"info"_s, list}}}});
    };
    struct Route {
        QString path;
        testsupport::ListEnvelope envelope;
        std::function<void(SNSOperationBlock)> send;
    };
    const Route routes[] = {
        {u"/relation_api/idols/uid/100001/page/1/page_size/30"_s, testsupport::listUnder(u"idols"_s),
         [](SNSOperationBlock b) { YbNetReqSNS::netReqEntpWbFollowListWithUserID(kZhangLei, 1, 30, b, true); }},
        {u"/relation_api/fans/uid/100001/page/1/page_size/30"_s, testsupport::listUnder(u"fans"_s),
         [](SNSOperationBlock b) { YbNetReqSNS::netReqEntpWbFansListWithUserID(kZhangLei, 1, 30, b); }},
        {u"/relation_api/idols_change/uid/100001/ts/1708473600/page/1/page_size/30"_s, testsupport::listUnder(u"idols"_s),
         [](SNSOperationBlock b) { YbNetReqSNS::netReqEntpWbFollowChangeWithUserID(kZhangLei, u"1708473600"_s, 1, 30, b); }},
        {u"/relation_api/recommend_s"_s, testsupport::listUnder(u"users"_s),
         [](SNSOperationBlock b) { YbNetReqSNS::netReqEntpWbInitAdvisedFollowWithOperationBlock(b); }},
        {u"/relation_api/recommend"_s, testsupport::listUnder(u"users"_s),
         [](SNSOperationBlock b) { YbNetReqSNS::netReqEntpWbCurrentAdvisedFollowWithPageStart(1, 30, b); }},
        {u"/relation_api/friend_mining"_s, testsupport::listUnder(u"users"_s),
         [](SNSOperationBlock b) { YbNetReqSNS::netReqEntpWbNetworkCircleWithOperationBlock(b); }},
        // The page that replaces the stored black list (a page shown may come without "users").
        {u"/api/blacklist/list"_s, testsupport::listUnder(u"users"_s),
         [](SNSOperationBlock b) { YbNetReqKivBlacklist::requestBlackListPageForSync(0, 30, b); }},
        {u"/api/secretlove/myloverinfo"_s, secretLoves,
         [](SNSOperationBlock b) { YbNetReqKivSecretlove::netReqKivMySecretLoveDestWithOperationBlock(b); }},
    };
    for (const Route& route : routes) {
        for (const testsupport::HostileReply& reply : testsupport::hostileListReplies(route.envelope)) {
            SCOPED_TRACE(QString(route.path + u": "_s + reply.name).toStdString());
            testsupport::scriptHostileReply(server().controlUrl(), route.path, reply);
            std::optional<Answer> answer;
            route.send(recordInto(answer));
            const bool answered = waitFor(answer);
            testsupport::clearScript(server().controlUrl(), route.path);
            ASSERT_TRUE(answered);
            EXPECT_FALSE(answer->success);
            EXPECT_FALSE(answer->result.isValid()) << "no list is handed on";
            EXPECT_EQ(followRows(), storedFollows);
            EXPECT_EQ(blackRows(), storedBlocked);
        }
    }
}

} // namespace
