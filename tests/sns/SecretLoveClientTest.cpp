// The secret-love client against the stand-in backend as 张磊: the envelope's codes and
// payloads, the ranking notice after a mark only, and the two session cookies.
#include "RelationBackendTest.h"

#include "sns/model/YbQXPeopleSecretLove.h"
#include "sns/net/YbNetReqKivSecretlove.h"

#include "backpack/core/RankingListInterface.h"
#include "backpack/core/RankingListRequestResultBean.h"
#include "foundation/event/NotificationObservers.h"
#include "user/core/CurUserInfo.h"

#include "platform/Bundle.h"

#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class SecretLoveClientTest : public RelationBackendTest {
protected:
    void TearDown() override
    {
        YbNetReqKivSecretlove::deleteSnsSecretloveManager();
        RelationBackendTest::TearDown();
    }
};

TEST_F(SecretLoveClientTest, TheEnvelopesCodeAndPayloadDecideTheAnswer)
{
    const QString unknown = platform::localizedString(u"YbQXCmObjAlbGetUploadStart_Msg_UnknowError"_s);
    struct Case {
        const char* name;
        QString path;
        int status;
        QJsonObject body;
        std::function<YbNetReqKivSecretlove::Operation(SNSOperationBlock)> send;
        bool success;
        QString text;
        std::function<void(const QVariant&)> check;
    };
    const Case cases[] = {
        {"quota without info", u"/api/secretlove/myloverinfo"_s, 200,
         QJsonObject{{u"code"_s, 200}, {u"result"_s, QJsonObject{{u"quota"_s, 3}}}},
         [](SNSOperationBlock b) { return YbNetReqKivSecretlove::netReqKivMySecretLoveDestWithOperationBlock(b); }, true, {},
         [](const QVariant& result) {
             const QVariantList pair = result.toList();
             ASSERT_EQ(pair.size(), 2);
             EXPECT_EQ(pair.at(0).toLongLong(), 3);
             EXPECT_TRUE(pair.at(1).value<QList<YbQXPeopleSecretLovePtr>>().isEmpty());
         }},
        {"lovers of me without result", u"/api/secretlove/lovemeinfo"_s, 200, QJsonObject{{u"code"_s, 200}},
         [](SNSOperationBlock b) { return YbNetReqKivSecretlove::netReqKivMySecretLoveSourceWithOperationBlock(b); }, true, {},
         [](const QVariant& result) { EXPECT_EQ(result.toLongLong(), 0); }},
        {"a mark without result", u"/api/secretlove/addlover"_s, 200, QJsonObject{{u"code"_s, 200}},
         [](SNSOperationBlock b) { return YbNetReqKivSecretlove::netReqKivSecretLoveRelation(true, 100004, b); }, false, unknown,
         nullptr},
        {"403 with msg", u"/api/secretlove/rank"_s, 403, QJsonObject{{u"code"_s, 403}, {u"msg"_s, u"不行"_s}},
         [](SNSOperationBlock b) { return YbNetReqKivSecretlove::netReqKivRankSecretLoveWithDeptid(0, 0, 10, 1, 10, false, b); },
         false, u"不行"_s, nullptr},
        {"code 500 in a 200 reply", u"/api/secretlove/rankad"_s, 200, QJsonObject{{u"code"_s, 500}, {u"msg"_s, u"忙"_s}},
         [](SNSOperationBlock b) { return YbNetReqKivSecretlove::netReqKivPhotoEntranceSecretWithOperationBlock(b); }, false,
         u"忙"_s, nullptr},
    };
    for (const Case& c : cases) {
        script(c.path, c.status, c.body);
        std::optional<Answer> answer;
        c.send(recordInto(answer));
        ASSERT_TRUE(waitFor(answer)) << c.name;
        EXPECT_EQ(answer->success, c.success) << c.name;
        EXPECT_EQ(answer->text, c.text) << c.name;
        if (c.check)
            c.check(answer->result);
    }
}

TEST_F(SecretLoveClientTest, AMarkIsAnnouncedToTheRankingsAndAnUnmarkIsNot)
{
    QList<quint64> announced;
    NotificationObservers observers;
    observers.addObserverExt(RankingListInterface::kSecretLoveAddedNotification, [&](const platform::Notification& note) {
        announced.append(std::any_cast<QVariant>(note.object).toULongLong());
    });
    std::optional<Answer> marked;
    YbNetReqKivSecretlove::netReqKivSecretLoveRelation(true, 100004, recordInto(marked));
    ASSERT_TRUE(waitFor(marked));
    ASSERT_TRUE(marked->success) << marked->text.toStdString();
    std::optional<Answer> unmarked;
    YbNetReqKivSecretlove::netReqKivSecretLoveRelation(false, 100003, recordInto(unmarked));
    ASSERT_TRUE(waitFor(unmarked));
    ASSERT_TRUE(unmarked->success) << unmarked->text.toStdString();
    EXPECT_EQ(announced, QList<quint64>{100004});

    std::optional<Answer> mine;
    YbNetReqKivSecretlove::netReqKivMySecretLoveDestWithOperationBlock(recordInto(mine));
    ASSERT_TRUE(waitFor(mine));
    ASSERT_TRUE(mine->success);
    QList<quint64> loved;
    for (const auto& love : mine->result.toList().at(1).value<QList<YbQXPeopleSecretLovePtr>>())
        loved.append(love->_id);
    std::sort(loved.begin(), loved.end());
    EXPECT_EQ(loved, (QList<quint64>{100004, 100005}));
    const QByteArray sid = CurUserInfo::instance().strSid().toUtf8();
    EXPECT_EQ(lastHeader(u"/api/secretlove/myloverinfo"_s, "Cookie"), "KIVSID=" + sid + "; PHPSESSID=" + sid);

    std::optional<Answer> ranking;
    YbNetReqKivSecretlove::netReqKivRankSecretLoveWithDeptid(0, 0, 10, 1, 10, true, recordInto(ranking));
    ASSERT_TRUE(waitFor(ranking));
    ASSERT_TRUE(ranking->success) << ranking->text.toStdString();
    EXPECT_FALSE(ranking->result.value<QList<RankingListRankBean>>().isEmpty());
}

} // namespace
